// dpi_check [PATH-TO-zpxg.dll]: the three dialogs on a screen of 96 and of
// 144 pixels per inch. Every place, size and the font height of the
// layouts, stored at 96 pixels per inch, must grow by the screen's pixels
// per inch over 96, rounded as MulDiv rounds, and the client area with
// them. The system reads its pixels per inch when a program starts, so for
// each setting this program writes it where the system keeps it, runs
// itself again with "--at DPI" to look at the dialogs, and puts the setting
// back at the end. Each case names itself on failure; exit status 1 on any.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

struct Box {
    int left, top, width, height;
};

// A control's window in the form's client coordinates, or the client area
// itself (control null). Children of a group box stand at the box's offset
// plus their own, each scaled on its own: Edit2 at 144 is 24 + 24, 108 + 48.
struct Case {
    const char* dialog;
    const char* control;
    Box at96;   // the layout
    Box at144;  // each value times 1.5, halves rounded up
};

//                                           dialog          control      at 96                  at 144
constexpr Case kCases[] = {
    {"Effecter",    nullptr,     {  0,   0, 336, 273}, {  0,   0, 504, 410}},
    {"Effecter",    "ListBox1",  { 16,   8, 201, 257}, { 24,  12, 302, 386}},
    {"Effecter",    "OK",        {232,  16,  75,  25}, {348,  24, 113,  38}},
    {"Effecter",    "Cancel",    {232,  56,  75,  25}, {348,  84, 113,  38}},
    {"Reverb Time", nullptr,     {  0,   0, 369,  76}, {  0,   0, 554, 114}},
    {"Reverb Time", "Button1",   {280,   8,  75,  25}, {420,  12, 113,  38}},
    {"Reverb Time", "Button2",   {280,  40,  75,  25}, {420,  60, 113,  38}},
    {"Diffusion",   nullptr,     {  0,   0, 384, 199}, {  0,   0, 576, 299}},
    {"Diffusion",   "Edit1",     { 16,  24, 177,  20}, { 24,  36, 266,  30}},
    {"Diffusion",   "Button3",   {208,  24,  33,  25}, {312,  36,  50,  38}},
    {"Diffusion",   "GroupBox1", { 16,  72, 273, 105}, { 24, 108, 410, 158}},
    {"Diffusion",   "Edit2",     { 32, 104,  65,  20}, { 48, 156,  98,  30}},
    {"Diffusion",   "ListBox1",  {112,  88, 121,  81}, {168, 132, 182, 122}},
    {"Diffusion",   "Button5",   {240,  88,  41,  25}, {360, 132,  62,  38}},
};
static_assert(sizeof kCases / sizeof kCases[0] == 14);

// The dialogs' font: 12 pixels at 96 pixels per inch, 18 at 144.
constexpr int kFontHeight96 = -12, kFontHeight144 = -18;

int failures = 0;

void Check(const std::string& what, bool ok, const std::string& detail = {}) {
    if (!ok) {
        std::printf("FAIL %s: %s\n", what.c_str(), detail.c_str());
        ++failures;
    }
}

std::string Show(const Box& b) {
    return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width) + "x" +
           std::to_string(b.height);
}

HWND FindControl(HWND dialog, const char* name) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const char* tag = static_cast<const char*>(GetPropW(child, zpxg::forms::win32::kNameTag));
        if (tag && std::strcmp(tag, name) == 0) return child;
    }
    return nullptr;
}

Box Measure(HWND dialog, const char* control) {
    RECT r{};
    if (!control) {
        GetClientRect(dialog, &r);
    } else if (HWND window = FindControl(dialog, control)) {
        GetWindowRect(window, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    }
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

int FontHeight(HWND window) {
    LOGFONTW font{};
    HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (!handle || !GetObjectW(handle, sizeof font, &font)) return 0;
    return font.lfHeight;
}

// Checks the dialog captioned `caption` while it is open, then closes it
// with `closer`.
void CheckDialog(HWND dialog, const std::string& caption, int dpi, const char* closer) {
    const bool at144 = dpi == 144;
    bool known = false;
    for (const Case& c : kCases) {
        if (caption != c.dialog) continue;
        known = true;
        const Box expected = at144 ? c.at144 : c.at96;
        const Box got = Measure(dialog, c.control);
        const std::string name = caption + " " + (c.control ? c.control : "client area") + " at " +
                                 std::to_string(dpi);
        Check(name, std::memcmp(&got, &expected, sizeof got) == 0, Show(got) + ", expected " + Show(expected));
    }
    Check("dialog \"" + caption + "\"", known, "not one of the table's");
    const int expectedFont = at144 ? kFontHeight144 : kFontHeight96;
    int fonts = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const char* tag = static_cast<const char*>(GetPropW(child, zpxg::forms::win32::kNameTag));
        const int font = FontHeight(child);
        if (tag && font != 0) {  // an up-down keeps no font
            ++fonts;
            Check(caption + " " + tag + " font height at " + std::to_string(dpi), font == expectedFont,
                  std::to_string(font) + ", expected " + std::to_string(expectedFont));
        }
    }
    Check(caption + " controls with the dialog's font", fonts > 0, "none");
    zphost::Win32DialogDriver(dialog).Click(closer);
}

int32_t WithDialog(const std::function<int32_t()>& call, int dpi, const char* closer) {
    return WithPluginDialog(call, [&](HWND dialog) {
        CheckDialog(dialog, zphost::Win32DialogDriver(dialog).Caption(), dpi, closer);
    });
}


// The two places the system reads its pixels per inch from.
struct Setting {
    HKEY root;
    const wchar_t* key;
};
const Setting kSettings[] = {
    {HKEY_CURRENT_USER, L"Control Panel\\Desktop"},
    {HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"},
};
constexpr const wchar_t* kLogPixels = L"LogPixels";

struct Saved {
    bool present = false;
    DWORD value = 0;
};

bool Write(const Setting& s, DWORD dpi) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(s.root, s.key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok = RegSetValueExW(key, kLogPixels, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
                    ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

Saved Read(const Setting& s) {
    Saved saved;
    DWORD size = sizeof saved.value;
    saved.present = RegGetValueW(s.root, s.key, kLogPixels, RRF_RT_REG_DWORD, nullptr, &saved.value, &size) ==
                    ERROR_SUCCESS;
    return saved;
}

void Restore(const Setting& s, const Saved& saved) {
    if (saved.present) {
        Write(s, saved.value);
    } else {
        RegDeleteKeyValueW(s.root, s.key, kLogPixels);
    }
}

// This program again, at `dpi`, with its output; its exit status.
DWORD RunAt(int dpi, const std::string& plugin) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t path[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, plugin.c_str(), -1, path, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(self) + L"\" --at " + std::to_wstring(dpi) + L" \"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return 1;
    DWORD status = 1;
    if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &status);
    else TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

int CheckAt(int dpi, const std::string& plugin) {
    HDC screen = GetDC(nullptr);
    const int reported = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (reported != dpi) {
        std::printf("FAIL the screen reports %d pixels per inch, not %d\n", reported, dpi);
        return 1;
    }
    HMODULE dll = LoadLibraryA(plugin.c_str());
    if (!dll) {
        std::printf("FAIL load %s\n", plugin.c_str());
        return 1;
    }
    auto generate = reinterpret_cast<Generate>(reinterpret_cast<void*>(GetProcAddress(dll, "zpGeneratePluginData")));
    auto edit = reinterpret_cast<EditRecord>(reinterpret_cast<void*>(GetProcAddress(dll, "zpEditPluginData")));
    HWND host = CreateWindowExW(0, L"STATIC", L"dpi_check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
    std::vector<uint8_t> list(4096, 0xCD);
    // The Reverb list: its type record, then Reverb Time (the choice
    // dialog) and Diffusion (the numeric dialog).
    if (WithDialog([&] { return generate(host, 0x0200, list.data(), 0); }, dpi, "OK") != 1) {
        std::printf("FAIL generating the Reverb list\n");
        return 1;
    }
    uint8_t* records[3] = {};
    for (std::size_t at = 0, k = 0; k < 3; ++k) {
        records[k] = list.data() + at + 2;
        at += 2 + (list[at] | (list[at + 1] << 8));
    }
    WithDialog([&] { return edit(host, records[1], 7); }, dpi, "Button2");
    WithDialog([&] { return edit(host, records[2], 7); }, dpi, "Button2");

    DestroyWindow(host);
    FreeLibrary(dll);
    std::printf("%s dialogs at %d pixels per inch\n", failures == 0 ? "ok" : "FAIL", dpi);
    std::fflush(stdout);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--at") == 0) {
        return CheckAt(std::atoi(argv[2]), PluginPath(argc - 2, argv + 2));
    }
    if (argc > 2) {
        std::fprintf(stderr, "usage: dpi_check [zpxg.dll]\n");
        return 2;
    }
    const std::string plugin = PluginPath(argc, argv);
    Saved saved[2];
    for (int k = 0; k < 2; ++k) saved[k] = Read(kSettings[k]);
    int failed = 0;
    for (const int dpi : {96, 144}) {
        bool written = true;
        for (const Setting& s : kSettings) written = Write(s, static_cast<DWORD>(dpi)) && written;
        if (!written) {
            std::printf("FAIL setting %d pixels per inch\n", dpi);
            ++failed;
        } else if (RunAt(dpi, plugin) != 0) {
            ++failed;
        }
    }
    for (int k = 0; k < 2; ++k) Restore(kSettings[k], saved[k]);
    return failed == 0 ? 0 : 1;
}
