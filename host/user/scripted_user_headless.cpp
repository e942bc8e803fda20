// The scripted user of a native build: installed into the plug-in through
// its test export, it answers each in-memory dialog as it is shown.
#include <cstddef>
#include <exception>
#include <string>

#include "host/user/scripted_user.h"
#include "plugin/abi.h"

namespace zphost {

namespace {

// Translates the control names AnswerDialog uses into the row numbers the plug-in's function table
// takes. OnDialog builds one on its stack for each dialog, as the table is held by reference and
// the dialog by a bare pointer.
class HeadlessDriver final : public DialogDriver {
public:
    HeadlessDriver(const ZpDialogApi& api, ZpDialog* dialog) : api_(api), dialog_(dialog) {}

    std::string Caption() override { return api_.caption(dialog_); }

    std::vector<ControlView> Controls() override {
        std::vector<ControlView> views;
        for (int32_t row = 0; row < api_.controlCount(dialog_); ++row) {
            ControlView v;
            v.name = api_.controlName(dialog_, row);
            v.kind = api_.controlKind(dialog_, row);
            v.text = api_.controlText(dialog_, row);
            for (int32_t k = 0; k < api_.lineCount(dialog_, row); ++k) v.lines.emplace_back(api_.line(dialog_, row, k));
            v.selected = api_.itemIndex(dialog_, row);
            v.position = api_.spin(dialog_, row, &v.min, &v.max);
            views.push_back(std::move(v));
        }
        return views;
    }

    // An unknown name gives row -1, and the && then keeps the call from reaching the plug-in; the
    // same holds for the three methods below.
    bool SelectLine(const std::string& control, int line) override {
        const int32_t row = Row(control);
        return row >= 0 && api_.selectLine(dialog_, row, line) != 0;
    }
    bool Type(const std::string& control, const std::string& text) override {
        const int32_t row = Row(control);
        return row >= 0 && api_.typeText(dialog_, row, text.c_str()) != 0;
    }
    bool ClickArrow(const std::string& control, bool up) override {
        const int32_t row = Row(control);
        return row >= 0 && api_.clickArrow(dialog_, row, up ? 1 : 0) != 0;
    }
    bool Click(const std::string& control) override {
        const int32_t row = Row(control);
        return row >= 0 && api_.click(dialog_, row) != 0;
    }
    void CloseBox() override { api_.closeBox(dialog_); }

private:
    // Searched afresh on each call, so no row number is kept while the dialog changes; of equal
    // names the first row wins.
    int32_t Row(const std::string& name) const {
        for (int32_t row = 0; row < api_.controlCount(dialog_); ++row) {
            if (name == api_.controlName(dialog_, row)) return row;
        }
        return -1;
    }

    const ZpDialogApi& api_;
    ZpDialog* dialog_;
};

class HeadlessScriptedUser final : public ScriptedUser {
public:
    HeadlessScriptedUser(decltype(zpInstallScriptedUser)* install, std::ostream& show)
        : install_(install), show_(show) {
        install_(&HeadlessScriptedUser::OnDialog, this);
    }
    // Takes back the callback and its context, since a later dialog would otherwise reach OnDialog
    // with a dangling `this`. The plug-in must still be loaded here, as install_ points into it.
    ~HeadlessScriptedUser() override { install_(nullptr, nullptr); }

    void Arm(const DialogAnswer& answer) override {
        // Copies the answer, but not what its `lines`, `reading` and `answered` pointers refer to:
        // those targets must outlive the call that shows the dialog.
        answer_ = answer;
        armed_ = true;
        error_.clear();
    }

    bool Disarm(std::string& error) override {
        // If no dialog came, the answer is still armed; dropping it keeps it from a later,
        // unrelated dialog, and the empty error_ counts as success.
        armed_ = false;
        error = error_;
        return error_.empty();
    }

private:
    static void OnDialog(const ZpDialogApi* api, ZpDialog* dialog, void* context) {
        auto* self = static_cast<HeadlessScriptedUser*>(context);
        HeadlessDriver driver(*api, dialog);
        if (!self->armed_) {
            driver.CloseBox();  // a dialog nobody expected
            return;
        }
        // Cleared before acting, so that a further dialog, even one opened while this answer runs,
        // is closed instead of getting the same answer.
        self->armed_ = false;  // one dialog per call
        // Nothing may unwind into the plug-in: a user that fails reports it
        // and closes the dialog, so the call returns at once.
        try {
            // The result can be ignored: a misfit sets error_, which Disarm turns into its own
            // false.
            AnswerDialog(driver, self->answer_, self->show_, self->error_);
        } catch (const std::exception& e) {
            self->error_ = std::string("the scripted user failed: ") + e.what();
            driver.CloseBox();
        } catch (...) {
            self->error_ = "the scripted user failed: an unknown exception";
            driver.CloseBox();
        }
    }

    decltype(zpInstallScriptedUser)* install_;
    std::ostream& show_;
    DialogAnswer answer_;
    bool armed_ = false;
    std::string error_;
};

}  // namespace

std::unique_ptr<ScriptedUser> ScriptedUser::Create(PluginLibrary& plugin, std::ostream& show, std::string& error) {
    auto* install = reinterpret_cast<decltype(zpInstallScriptedUser)*>(plugin.FindSymbol("zpInstallScriptedUser"));
    if (!install) {
        error = "the plug-in has no scripted-user hook (zpInstallScriptedUser): dialogs cannot be answered";
        return nullptr;
    }
    return std::make_unique<HeadlessScriptedUser>(install, show);
}

bool PeopleCanAnswer() { return false; }

// The in-memory forms need no display.
bool WindowsCanOpen() { return true; }

}  // namespace zphost
