// A scripted user for the in-memory forms that runs whatever the test gives
// it, and a fixture that installs it and checks that nothing is left behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "forms/form.h"
#include "forms/headless/headless_backend.h"

namespace zpxg::testing {

class LambdaUser final : public forms::headless::FormDriver {
public:
    std::function<void(forms::Form&)> act;
    int dialogsSeen = 0;
    void Drive(forms::Form& form) override {
        ++dialogsSeen;
        if (act) act(form);
    }
};

// Installs a user for each test; afterwards no owner and no form may live.
class WithScriptedUser : public ::testing::Test {
protected:
    void SetUp() override {
        before_ = forms::headless::CurrentCensus();
        forms::headless::SetFormDriver(&user_);
    }
    void TearDown() override {
        forms::headless::SetFormDriver(nullptr);
        const forms::headless::Census after = forms::headless::CurrentCensus();
        EXPECT_EQ(after.liveOwners, before_.liveOwners) << "an owner control was left behind";
        EXPECT_EQ(after.liveForms, before_.liveForms) << "a form was left behind";
    }
    void Answer(std::function<void(forms::Form&)> act) { user_.act = std::move(act); }
    int DialogsShown() const { return forms::headless::CurrentCensus().formsShown - before_.formsShown; }

    template <class T>
    static T& Get(forms::Form& form, const char* name) {
        auto* control = dynamic_cast<T*>(form.FindControl(name));
        EXPECT_NE(control, nullptr) << "no control " << name;
        return *control;
    }

    LambdaUser user_;
    forms::headless::Census before_;
};

}  // namespace zpxg::testing
