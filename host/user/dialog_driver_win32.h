// Drives a dialog of the plug-in through its real windows from another
// thread, as a person would: every action is a message the control would
// get or send for a click or a key, sent so that it has been handled when
// the call returns.
#pragma once

#include <windows.h>

#include "host/user/dialog_driver.h"

namespace zphost {

// The visible dialog of this process that the plug-in shows, or null.
HWND FindPluginDialog();

class Win32DialogDriver final : public DialogDriver {
public:
    explicit Win32DialogDriver(HWND dialog) : dialog_(dialog) {}

    std::string Caption() override;
    std::vector<ControlView> Controls() override;
    bool SelectLine(const std::string& control, int line) override;
    bool Type(const std::string& control, const std::string& text) override;
    bool ClickArrow(const std::string& control, bool up) override;
    bool Click(const std::string& control) override;
    void CloseBox() override;

private:
    HWND Find(const std::string& name) const;

    HWND dialog_;
};

}  // namespace zphost
