// What a person can see and do in a dialog that the plug-in shows. One
// driver works on the in-memory forms, another on real windows.
#pragma once

#include <string>
#include <vector>

namespace zphost {

struct ControlView {
    std::string name;  // "ListBox1", "Button1", ...
    std::string kind;  // "label", "edit", "combobox", "listbox", "updown", "button", "groupbox"
    std::string text;  // caption or text
    std::vector<std::string> lines;  // lists only
    int selected = -1;               // lists: the selected line, -1 for none
    int position = 0, min = 0, max = 0;  // up-downs
};

class DialogDriver {
public:
    virtual ~DialogDriver() = default;
    virtual std::string Caption() = 0;
    virtual std::vector<ControlView> Controls() = 0;
    // Each returns false when the control is missing or does not take the action.
    virtual bool SelectLine(const std::string& control, int line) = 0;  // as a click on the line
    virtual bool Type(const std::string& control, const std::string& text) = 0;  // replaces the text
    virtual bool ClickArrow(const std::string& control, bool up) = 0;
    virtual bool Click(const std::string& control) = 0;
    virtual void CloseBox() = 0;
};

}  // namespace zphost
