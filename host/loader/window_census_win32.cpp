#include "host/loader/window_census_win32.h"

#include <algorithm>
#include <cwchar>

namespace zphost {

namespace {

BOOL CALLBACK AddChild(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

bool Ours(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

BOOL CALLBACK AddTopLevel(HWND window, LPARAM list) {
    if (!Ours(window)) return TRUE;
    auto* windows = reinterpret_cast<std::vector<HWND>*>(list);
    windows->push_back(window);
    EnumChildWindows(window, AddChild, list);  // all descendants
    return TRUE;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    GetClassNameW(window, name, 127);
    return name;
}

}  // namespace

std::vector<HWND> ProcessWindows() {
    std::vector<HWND> windows;
    EnumWindows(AddTopLevel, reinterpret_cast<LPARAM>(&windows));
    for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w;
         w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr)) {
        if (Ours(w)) {
            windows.push_back(w);
            EnumChildWindows(w, AddChild, reinterpret_cast<LPARAM>(&windows));
        }
    }
    std::sort(windows.begin(), windows.end());
    windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
    return windows;
}

bool IsSystemWindow(HWND window) {
    const std::wstring cls = ClassOf(window);
    return cls == L"IME" || cls == L"MSCTFIME UI";
}

std::string DescribeWindows(const std::vector<HWND>& windows) {
    std::string out;
    for (HWND w : windows) {
        if (!out.empty()) out += ", ";
        const std::wstring cls = ClassOf(w);
        for (wchar_t c : cls) out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

}  // namespace zphost
