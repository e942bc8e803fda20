// tempo_field_check [PATH-TO-zpxg.dll]: the numeric dialog's tempo field in
// the real windows. After an arrow step, by a click on the spin button or
// the Up and Down keys in the field, the caret stands behind the number, so
// that what is typed next follows it; full-width digits and signs typed by
// an input method count as their ASCII forms for the field, its spin button
// and the delay time alike. Each case names itself on failure; exit status
// 1 on any failure.
#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "forms/win32/window_tags.h"
#include "host/user/dialog_driver_win32.h"
#include "host/user/win32_thread.h"
#include "tests/wine/plugin_dialog.h"
#include "tests/wine/plugin_path.h"

namespace {

using Generate = int32_t(__stdcall*)(void*, uint32_t, uint8_t*, int32_t);
using EditRecord = int32_t(__stdcall*)(void*, uint8_t*, int32_t);

// "１４０" and "＋９０" in UTF-8.
constexpr const char* kFullWidth140 = "\xEF\xBC\x91\xEF\xBC\x94\xEF\xBC\x90";
constexpr const char* kFullWidthPlus90 = "\xEF\xBC\x8B\xEF\xBC\x99\xEF\xBC\x90";

enum class Step { None, ClickUp, ClickDown, KeyUp, KeyDown };

struct Case {
    const char* name;
    const char* typed;  // into the tempo field first; null: the text it opens with, "120"
    Step step;
    const char* after;  // typed at the caret after the step
    const char* tempo;  // the field then
    int position;       // the spin button's position after the step
    const char* time;   // the delay time for L4: 48 * 1250 / tempo ms
};

const Case kCases[] = {
    // name                      typed             step             after  tempo     pos  time
    {"click up, then typing",    nullptr,          Step::ClickUp,   "abc", "121abc", 121, "495.9ms"},  // 495.87
    {"click down, then typing",  "140",            Step::ClickDown, "5",   "1395",   139, " 43.0ms"},  // 43.01
    {"Up key, then typing",      "99",             Step::KeyUp,     "0",   "1000",   100, " 60.0ms"},
    {"Down key, then typing",    "200",            Step::KeyDown,   "x",   "199x",   199, "301.5ms"},  // 301.51
    {"full-width digits",        kFullWidth140,    Step::None,      "",    kFullWidth140, 120, "428.6ms"},  // 428.57
    {"full-width digits step",   kFullWidth140,    Step::ClickUp,   "",    "141",    141, "425.5ms"},  // 425.53
    {"full-width sign step",     kFullWidthPlus90, Step::KeyDown,   "",    "89",     89,  "674.2ms"},  // 674.16
};

int failures = 0;

void Check(const std::string& what, bool ok, const std::string& detail) {
    std::printf("%s %s%s%s\n", ok ? "ok" : "FAIL", what.c_str(), ok ? "" : ": ", ok ? "" : detail.c_str());
    if (!ok) ++failures;
}

HWND FindControl(HWND dialog, const char* name) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const char* tag = static_cast<const char*>(GetPropW(child, zpxg::forms::win32::kNameTag));
        if (tag && std::strcmp(tag, name) == 0) return child;
    }
    return nullptr;
}

std::string Text(zphost::Win32DialogDriver& d, const std::string& name) {
    for (const zphost::ControlView& c : d.Controls())
        if (c.name == name) return c.text;
    return "(missing)";
}

int Position(zphost::Win32DialogDriver& d, const std::string& name) {
    for (const zphost::ControlView& c : d.Controls())
        if (c.name == name) return c.position;
    return -1;
}

void RunCase(HWND dialog, const Case& c) {
    zphost::Win32DialogDriver d(dialog);
    HWND field = FindControl(dialog, "Edit2");
    if (c.typed) d.Type("Edit2", c.typed);
    switch (c.step) {
        case Step::None: break;
        case Step::ClickUp: d.ClickArrow("UpDown2", true); break;
        case Step::ClickDown: d.ClickArrow("UpDown2", false); break;
        // The spin button takes the arrow keys in its field.
        case Step::KeyUp:
        case Step::KeyDown: {
            const WPARAM key = c.step == Step::KeyUp ? VK_UP : VK_DOWN;
            SendMessageW(field, WM_KEYDOWN, key, 1);
            SendMessageW(field, WM_KEYUP, key, 0xC0000001);
            break;
        }
    }
    if (c.step != Step::None) {
        DWORD start = 0, end = 0;
        SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const DWORD length = static_cast<DWORD>(GetWindowTextLengthW(field));
        Check(std::string(c.name) + ": caret behind the number", start == length && end == length,
              "selection " + std::to_string(start) + ".." + std::to_string(end) + " in " + std::to_string(length));
    }
    if (c.step != Step::None) {
        const int position = Position(d, "UpDown2");
        Check(std::string(c.name) + ": spin button", position == c.position, std::to_string(position));
    }
    for (const char* k = c.after; *k; ++k) SendMessageW(field, WM_CHAR, static_cast<WPARAM>(*k), 1);
    const std::string tempo = Text(d, "Edit2");
    const std::string time = Text(d, "Label4");
    Check(std::string(c.name) + ": field", tempo == c.tempo, tempo);
    Check(std::string(c.name) + ": delay time", time == c.time, time);
}

}  // namespace

int main(int argc, char** argv) {
    HMODULE dll = LoadPluginOrExit(argc, argv, "tempo_field_check");
    auto generate = reinterpret_cast<Generate>(reinterpret_cast<void*>(GetProcAddress(dll, "zpGeneratePluginData")));
    auto edit = reinterpret_cast<EditRecord>(reinterpret_cast<void*>(GetProcAddress(dll, "zpEditPluginData")));
    HWND host = CreateWindowExW(0, L"STATIC", L"tempo_field_check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
    std::vector<uint8_t> list(4096, 0xCD);

    // Each case in a fresh numeric dialog, that of the Reverb list's
    // Diffusion (record 2), after the list is generated with OK.
    if (WithPluginDialog([&] { return generate(host, 0x0200, list.data(), 0); },
                   [](HWND dialog) { zphost::Win32DialogDriver(dialog).Click("OK"); }) != 1) {
        std::printf("FAIL generating the Reverb list\n");
        return 1;
    }
    uint8_t* diffusion = list.data() + 2;
    for (int k = 0; k < 2; ++k) diffusion += (diffusion[-2] | (diffusion[-1] << 8)) + 2;
    for (const Case& c : kCases) {
        WithPluginDialog([&] { return edit(host, diffusion, 7); },
                   [&](HWND dialog) {
                       RunCase(dialog, c);
                       // The next dialog opens with the tempo typed here: back to 120.
                       zphost::Win32DialogDriver(dialog).Type("Edit2", "120");
                       zphost::Win32DialogDriver(dialog).Click("Button2");
                   });
    }

    DestroyWindow(host);
    FreeLibrary(dll);
    return failures == 0 ? 0 : 1;
}
