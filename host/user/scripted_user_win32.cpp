// The scripted user on Windows: a second thread that waits for the plug-in's
// dialog to appear on screen and answers it through its windows, while the
// calling thread runs the dialog's modal loop.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <cstdlib>
#include <memory>

#include "host/text/number_text.h"
#include "host/user/dialog_driver_win32.h"
#include "host/user/scripted_user.h"
#include "host/user/win32_thread.h"

namespace zphost {

namespace {

// A dialog that takes longer than this to appear is left to the call's
// own end (a test's time limit).
constexpr auto kDialogWait = std::chrono::seconds(30);
constexpr auto kPoll = std::chrono::milliseconds(5);

// ZPHOST_DIALOG_PAUSE_MS: how long the user looks at a dialog before acting,
// so that a screenshot can be taken of it; 0 when unset.
std::chrono::milliseconds Pause() {
    const char* text = std::getenv("ZPHOST_DIALOG_PAUSE_MS");
    const std::optional<int64_t> ms = text ? ReadSignedWhole(text) : std::nullopt;
    return std::chrono::milliseconds(ms && *ms > 0 ? *ms : 0);
}

class Win32ScriptedUser final : public ScriptedUser {
public:
    explicit Win32ScriptedUser(std::ostream& show) : show_(show) {}
    ~Win32ScriptedUser() override { Stop(); }

    void Arm(const DialogAnswer& answer) override {
        Stop();
        answer_ = answer;
        error_.clear();
        stop_ = false;
        thread_ = std::make_unique<Win32Thread>([this] { Run(); });
    }

    bool Disarm(std::string& error) override {
        Stop();
        error = error_;
        return error_.empty();
    }

private:
    void Stop() {
        stop_ = true;
        thread_.reset();  // joins
    }

    void Run() {
        HWND dialog = nullptr;
        try {
            const auto deadline = std::chrono::steady_clock::now() + kDialogWait;
            while (!stop_ && std::chrono::steady_clock::now() < deadline) {
                dialog = FindPluginDialog();
                if (dialog) {
                    SleepMs(static_cast<unsigned>(Pause().count()));
                    Win32DialogDriver driver(dialog);
                    AnswerDialog(driver, answer_, show_, error_);
                    return;  // one dialog per call
                }
                SleepMs(static_cast<unsigned>(kPoll.count()));
            }
        } catch (const std::exception& e) {
            Fail(dialog, e.what());
        } catch (...) {
            Fail(dialog, "an unknown exception");
        }
    }

    // The user gave up: the failure is reported, and the dialog closed as by
    // its close box, so that the call returns at once instead of waiting out
    // a dialog nobody answers.
    void Fail(HWND dialog, const char* what) {
        error_ = std::string("the scripted user failed: ") + what;
        if (dialog) PostMessageW(dialog, WM_CLOSE, 0, 0);
    }

    std::ostream& show_;
    DialogAnswer answer_;
    std::string error_;
    std::atomic<bool> stop_{false};
    std::unique_ptr<Win32Thread> thread_;
};

}  // namespace

std::unique_ptr<ScriptedUser> ScriptedUser::Create(PluginLibrary&, std::ostream& show, std::string&) {
    return std::make_unique<Win32ScriptedUser>(show);
}

bool PeopleCanAnswer() { return true; }

bool WindowsCanOpen() {
    // A hidden popup, as a dialog's owner is, opened and closed at once.
    HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    if (!probe) return false;
    DestroyWindow(probe);
    return true;
}

}  // namespace zphost
