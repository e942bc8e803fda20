// The windows this process holds: every top-level window, its descendants
// and the message-only windows. Used to prove that a call left nothing behind.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zphost {

std::vector<HWND> ProcessWindows();

// Windows the system makes for a thread on its own (input method windows);
// they are not the plug-in's.
bool IsSystemWindow(HWND window);

// "zpxgForm, Button" for a report.
std::string DescribeWindows(const std::vector<HWND>& windows);

}  // namespace zphost
