// soak_check PATH-TO-zpxg.dll [CALLS]: many entry-point calls that open and
// close every dialog (the effect type dialog from generation and from
// editing, the choice dialog, the numeric dialog), each with OK and with
// Cancel or the close box, driven from a second thread as a person would.
// After a first round that lets the system set up what it keeps (window
// classes, the common controls, fonts), the process must hold as many
// windows, GDI objects and USER objects at the end as at the start.
// Prints one line of figures; exit status 1 on any difference or failed call.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/loader/window_census_win32.h"
#include "host/user/dialog_driver_win32.h"
#include "host/user/win32_thread.h"
#include "tests/wine/plugin_dialog.h"
#include "tests/wine/plugin_path.h"

namespace {

using Generate = int32_t(__stdcall*)(void*, uint32_t, uint8_t*, int32_t);
using EditRecord = int32_t(__stdcall*)(void*, uint8_t*, int32_t);

Generate generate = nullptr;
EditRecord edit = nullptr;
HWND host = nullptr;
int failures = 0;

void Fail(const std::string& what) {
    std::printf("FAIL %s\n", what.c_str());
    ++failures;
}

// Runs `call` on this thread while `act` answers the dialog it shows; a
// dialog that never comes is a failure (and the call would not return, so
// the run ends here).
int32_t WithDialog(const std::function<int32_t()>& call, const std::function<void(zphost::Win32DialogDriver&)>& act) {
    return WithPluginDialog(call, [&](HWND dialog) {
        zphost::Win32DialogDriver driver(dialog);
        act(driver);
    });
}

// ---- what the process holds -------------------------------------------

bool UnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Wine answers GetGuiResources with 0 (not implemented). Its GDI and USER
// tables accept a handle by its index alone, so there the objects are
// counted by probing every index: GDI objects by GetObjectType, USER
// objects as this process's windows and its menus.
struct Objects {
    long gdi = 0, user = 0;
    const char* how = "GetGuiResources";
};

Objects CountObjects() {
    Objects o;
    SetLastError(0);
    const DWORD gdi = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    const bool implemented = !(gdi == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED);
    if (implemented || !UnderWine()) {
        o.gdi = static_cast<long>(gdi);
        o.user = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
        return o;
    }
    o.how = "Wine handle tables";
    for (ULONG_PTR index = 1; index < 0x10000; ++index) {
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++o.gdi;
    }
    constexpr ULONG_PTR kFirstUserHandle = 0x0020, kLastUserHandle = 0xFFEF;
    for (ULONG_PTR h = kFirstUserHandle; h <= kLastUserHandle; h += 2) {
        HWND window = reinterpret_cast<HWND>(h);
        DWORD process = 0;
        if (IsWindow(window) && GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId()) {
            ++o.user;
        } else if (IsMenu(reinterpret_cast<HMENU>(h))) {
            ++o.user;
        }
    }
    return o;
}

long CountWindows() {
    long n = 0;
    for (HWND w : zphost::ProcessWindows()) {
        if (!zphost::IsSystemWindow(w)) ++n;
    }
    return n;
}

// ---- the calls ----------------------------------------------------------

// The Reverb list the edits work on: its effect type record, "Reverb Time"
// (a value table: the choice dialog) and "Diffusion" (numeric).
std::vector<uint8_t> list(4096, 0xCD);
uint8_t* typeRecord = nullptr;
uint8_t* reverbTime = nullptr;
uint8_t* diffusion = nullptr;

bool MakeList() {
    const int32_t r = WithDialog([] { return generate(host, 0x0200, list.data(), 0); },
                                 [](zphost::Win32DialogDriver& d) { d.Click("OK"); });
    if (r != 1) return false;
    uint8_t* records[3] = {};
    for (std::size_t at = 0, k = 0; k < 3; ++k) {
        const std::size_t size = list[at] | (list[at + 1] << 8);
        if (size == 0) return false;
        records[k] = list.data() + at + 2;
        at += 2 + size;
    }
    typeRecord = records[0];
    reverbTime = records[1];
    diffusion = records[2];
    return true;
}

void Expect(int call, const char* what, int32_t got, int32_t expected) {
    if (got != expected) Fail("call " + std::to_string(call) + " (" + what + "): " + std::to_string(got) +
                              ", expected " + std::to_string(expected));
}

// Call number `n`: the dialogs and their answers in turn.
void Call(int n) {
    std::vector<uint8_t> buffer(4096, 0xCD);
    const int line = n % 63;
    switch (n % 8) {
        case 0:
            Expect(n, "generate, OK", WithDialog([&] { return generate(host, 0x0210, buffer.data(), 0); },
                                                 [&](zphost::Win32DialogDriver& d) {
                                                     d.SelectLine("ListBox1", line);
                                                     d.Click("OK");
                                                 }),
                   1);
            break;
        case 1:
            Expect(n, "generate, Cancel", WithDialog([&] { return generate(host, 0x0221, buffer.data(), 0); },
                                                     [](zphost::Win32DialogDriver& d) { d.Click("Cancel"); }),
                   0);
            break;
        case 2:
            Expect(n, "effect type, OK", WithDialog([] { return edit(host, typeRecord, 7); },
                                                    [&](zphost::Win32DialogDriver& d) {
                                                        d.SelectLine("ListBox1", line % 12);  // a reverb type
                                                        d.Click("OK");
                                                    }),
                   7);
            break;
        case 3:
            Expect(n, "effect type, close box", WithDialog([] { return edit(host, typeRecord, 7); },
                                                           [](zphost::Win32DialogDriver& d) { d.CloseBox(); }),
                   0);
            break;
        case 4:
            Expect(n, "choice, OK", WithDialog([] { return edit(host, reverbTime, 7); },
                                               [&](zphost::Win32DialogDriver& d) {
                                                   d.SelectLine("ComboBox1", line);
                                                   d.ClickArrow("UpDown1", true);
                                                   d.Click("Button1");
                                               }),
                   7);
            break;
        case 5:
            Expect(n, "choice, Cancel", WithDialog([] { return edit(host, reverbTime, 7); },
                                                   [](zphost::Win32DialogDriver& d) { d.Click("Button2"); }),
                   0);
            break;
        case 6:
            Expect(n, "numeric, OK", WithDialog([] { return edit(host, diffusion, 7); },
                                                [&](zphost::Win32DialogDriver& d) {
                                                    d.ClickArrow("UpDown1", n % 16 < 8);
                                                    d.Click("Button4");
                                                    d.Type("Edit2", std::to_string(60 + line));
                                                    d.SelectLine("ListBox1", line % 15);
                                                    d.Click("Button5");
                                                    d.Click("Button1");
                                                }),
                   7);
            break;
        default:
            Expect(n, "numeric, Cancel", WithDialog([] { return edit(host, diffusion, 7); },
                                                    [](zphost::Win32DialogDriver& d) {
                                                        d.Click("Button3");
                                                        d.Click("Button2");
                                                    }),
                   0);
            break;
    }
}

}  // namespace

// soak_check [zpxg.dll], making ZPXG_SOAK_CALLS calls (100 by default).
int main(int argc, char** argv) {
    const char* callsText = std::getenv("ZPXG_SOAK_CALLS");
    const int calls = callsText && std::atoi(callsText) > 0 ? std::atoi(callsText) : 100;
    HMODULE dll = LoadPluginOrExit(argc, argv, "soak_check");
    generate = reinterpret_cast<Generate>(reinterpret_cast<void*>(GetProcAddress(dll, "zpGeneratePluginData")));
    edit = reinterpret_cast<EditRecord>(reinterpret_cast<void*>(GetProcAddress(dll, "zpEditPluginData")));
    host = CreateWindowExW(0, L"STATIC", L"soak_check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                           nullptr, nullptr, nullptr);
    if (!generate || !edit || !host || !MakeList()) {
        std::printf("FAIL setting up\n");
        return 1;
    }
    for (int n = 0; n < 8; ++n) Call(n);  // the first round sets up what the system keeps

    const long windowsBefore = CountWindows();
    const Objects before = CountObjects();
    for (int n = 0; n < calls; ++n) Call(n);
    const long windowsAfter = CountWindows();
    const Objects after = CountObjects();

    std::printf("soak: %d calls; windows %ld -> %ld, GDI objects %ld -> %ld, USER objects %ld -> %ld (%s)\n", calls,
                windowsBefore, windowsAfter, before.gdi, after.gdi, before.user, after.user, before.how);
    if (windowsAfter != windowsBefore) Fail("windows left behind");
    if (after.gdi != before.gdi) Fail("GDI objects left behind");
    if (after.user != before.user) Fail("USER objects left behind");

    DestroyWindow(host);
    FreeLibrary(dll);
    return failures == 0 ? 0 : 1;
}
