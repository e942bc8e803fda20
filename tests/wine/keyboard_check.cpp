// keyboard_check PATH-TO-zpxg.dll: what a person does with the keyboard and
// the close box in the real dialogs. A second thread finds each dialog and
// posts keys to the focused control, as the keyboard would deliver them;
// each case names itself on failure. Exit status 1 on any failure.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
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

DWORD uiThread = 0;
int failures = 0;

void Check(const std::string& what, bool ok, const std::string& detail = {}) {
    std::printf("%s %s%s%s\n", ok ? "ok" : "FAIL", what.c_str(), ok || detail.empty() ? "" : ": ", ok ? "" : detail.c_str());
    if (!ok) ++failures;
}

HWND Focused() {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(uiThread, &info);
    return info.hwndFocus;
}

std::string NameOf(HWND window) {
    const char* name = window ? static_cast<const char*>(GetPropW(window, zpxg::forms::win32::kNameTag)) : nullptr;
    return name ? name : "(none)";
}

// A key pressed and released on the focused control, then time for the
// dialog to handle it.
void Press(UINT key) {
    HWND target = Focused();
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
    zphost::SleepMs(150);
}

std::string Text(zphost::Win32DialogDriver& d, const std::string& name) {
    for (const zphost::ControlView& c : d.Controls())
        if (c.name == name) return c.text;
    return "(missing)";
}

// Runs `call` on this thread while `act` works on the dialog it shows.
int32_t WithDialog(const std::function<int32_t()>& call, const std::function<void(HWND)>& act) {
    return WithPluginDialog(call, act);
}

// Starts once the dialog has taken the focus, as a person would.
std::string Sequence(int tabs) {
    for (int i = 0; i < 200 && !Focused(); ++i) zphost::SleepMs(5);
    std::string seen = NameOf(Focused());
    for (int i = 0; i < tabs; ++i) {
        Press(VK_TAB);
        seen += " " + NameOf(Focused());
    }
    return seen;
}

}  // namespace

int main(int argc, char** argv) {
    HMODULE dll = LoadPluginOrExit(argc, argv, "keyboard_check");
    auto generate = reinterpret_cast<Generate>(reinterpret_cast<void*>(GetProcAddress(dll, "zpGeneratePluginData")));
    auto edit = reinterpret_cast<EditRecord>(reinterpret_cast<void*>(GetProcAddress(dll, "zpEditPluginData")));
    uiThread = GetCurrentThreadId();
    HWND host = CreateWindowExW(0, L"STATIC", L"keyboard_check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
    std::vector<uint8_t> buffer(4096, 0xCD);

    {  // The effect type dialog: no button is bound to Esc.
        bool open = false;
        std::string order;
        const int32_t r = WithDialog([&] { return generate(host, 0x0200, buffer.data(), 0); },
                                     [&](HWND dialog) {
                                         order = Sequence(3);
                                         Press(VK_ESCAPE);
                                         open = IsWindowVisible(dialog) != FALSE;
                                         zphost::Win32DialogDriver(dialog).Click("OK");
                                     });
        Check("effect type dialog: Tab order ListBox1 OK Cancel", order == "ListBox1 OK Cancel ListBox1", order);
        Check("effect type dialog: Esc leaves it open", open);
        Check("effect type dialog: OK after Esc generates", r == 1, std::to_string(r));
        Check("host window enabled again", IsWindowEnabled(host) != FALSE);
    }
    {  // The close box gives Cancel.
        std::vector<uint8_t> other(4096, 0xCD);
        const int32_t r = WithDialog([&] { return generate(host, 0x0201, other.data(), 0); },
                                     [](HWND dialog) { zphost::Win32DialogDriver(dialog).CloseBox(); });
        Check("effect type dialog: the close box cancels", r == 0 && other[0] == 0xCD, std::to_string(r));
    }
    uint8_t* reverbTime = buffer.data() + 2 + 78 + 2;  // record 1, behind the type record (78) and its size words
    uint8_t* highDamp = nullptr;
    for (std::size_t at = 0, k = 0; at + 2 < buffer.size(); ++k) {
        const std::size_t size = buffer[at] | (buffer[at + 1] << 8);
        if (size == 0) break;
        if (k == 10) highDamp = buffer.data() + at + 2;
        at += 2 + size;
    }
    {  // The choice dialog: Esc clicks Cancel.
        const std::vector<uint8_t> before(reverbTime, reverbTime + 77);
        std::string order;
        const int32_t r = WithDialog([&] { return edit(host, reverbTime, 7); },
                                     [&](HWND) {
                                         order = Sequence(3);
                                         Press(VK_ESCAPE);
                                     });
        Check("choice dialog: Tab order ComboBox1 Button1 Button2", order == "ComboBox1 Button1 Button2 ComboBox1",
              order);
        Check("choice dialog: Esc cancels", r == 0 && std::vector<uint8_t>(reverbTime, reverbTime + 77) == before,
              std::to_string(r));
    }
    if (highDamp) {  // The numeric dialog: tab order, arrow keys in the tempo field, Esc.
        std::string order, tempo, time;
        const int32_t r = WithDialog([&] { return edit(host, highDamp, 7); },
                                     [&](HWND dialog) {
                                         order = Sequence(8);
                                         zphost::Win32DialogDriver d(dialog);
                                         while (NameOf(Focused()) != "Edit2") Press(VK_TAB);
                                         Press(VK_UP);
                                         tempo = Text(d, "Edit2");
                                         time = Text(d, "Label4");
                                         Press(VK_ESCAPE);
                                     });
        Check("numeric dialog: Tab order by the layout, the group box's controls at its place",
              order == "Edit1 Button1 Button2 Button3 Button4 ListBox1 Edit2 Button5 Edit1", order);
        // 48 ticks at 121: 48 * 1250 / 121 = 495.87 ms.
        Check("numeric dialog: Up in the tempo field steps it to 121", tempo == "121", tempo);
        Check("numeric dialog: and the time follows", time == "495.9ms", time);
        Check("numeric dialog: Esc cancels", r == 0, std::to_string(r));
    } else {
        Check("reverb list has a High Damp record", false);
    }

    DestroyWindow(host);
    FreeLibrary(dll);
    return failures == 0 ? 0 : 1;
}
