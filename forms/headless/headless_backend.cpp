#include "forms/backend.h"
#include "forms/headless/scripted_user.h"

namespace forms {

namespace {

class HeadlessBackend final : public Backend {
public:
    bool CreateOwner(OwnerControl&) override {
        if (failNextOwner_) {
            failNextOwner_ = false;
            return false;
        }
        ++census_.liveOwners;
        return true;
    }
    void DestroyOwner(OwnerControl&) override { --census_.liveOwners; }

    int RunModal(Form& form) override {
        ++census_.formsShown;
        if (user_) user_->Drive(form);
        return form.ModalResult() == kModalOk ? kModalOk : kModalCancel;
    }

    void ControlChanged(Control&) override {}
    void FormCreated(Form&) override { ++census_.liveForms; }
    void FormDestroyed(Form&) override { --census_.liveForms; }

    headless::ScriptedUser* user_ = nullptr;
    headless::Census census_;
    bool failNextOwner_ = false;
};

HeadlessBackend& Instance() {
    static HeadlessBackend backend;
    return backend;
}

}  // namespace

Backend& ActiveBackend() { return Instance(); }

namespace headless {

void SetScriptedUser(ScriptedUser* user) { Instance().user_ = user; }
Census CurrentCensus() { return Instance().census_; }
void FailNextOwnerCreation() { Instance().failNextOwner_ = true; }

}  // namespace headless

}  // namespace forms
