// load_cycle_check [PATH-TO-zpxg.dll]: a host that loads the plug-in, asks
// its name, generates an effect block (its dialog answered with OK from a
// second thread) and frees it again, ZPXG_LOAD_CYCLES times (500 unless
// told), alternating with the plain C plug-in beside this program, which
// does the same without a dialog. The busy bytes of the process heaps are
// summed before and after every cycle: after the first cycle of each, the
// plug-in may keep no more than the plain one does. After every unload no
// window class the plug-in registered may remain. Prints the figures; exit
// status 1 on any failure.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/loader/window_census_win32.h"
#include "host/user/dialog_driver_win32.h"
#include "host/user/win32_thread.h"
#include "tests/wine/plugin_dialog.h"
#include "tests/wine/plugin_path.h"

namespace {

using GetName = const char*(__stdcall*)();
using Generate = int32_t(__stdcall*)(void*, uint32_t, uint8_t*, int32_t);

// What the system may keep over all cycles of one plug-in beyond what it
// keeps for the plain one: far below a single block per cycle.
constexpr long long kSlackBytes = 4096;

int failures = 0;
HWND host = nullptr;

void Fail(const std::string& what) {
    std::printf("FAIL %s\n", what.c_str());
    std::fflush(stdout);
    ++failures;
}

// The bytes in use in every heap of the process.
long long BusyHeapBytes() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    long long busy = 0;
    for (DWORD k = 0; k < count && k < 64; ++k) {
        if (!HeapLock(heaps[k])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[k], &entry)) {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
        }
        HeapUnlock(heaps[k]);
    }
    return busy;
}

// The classes of the plug-in's own windows, seen while its dialog is open.
std::vector<std::wstring> ClassesOf(HMODULE module) {
    std::vector<std::wstring> names;
    for (HWND w : zphost::ProcessWindows()) {
        if (reinterpret_cast<HMODULE>(GetClassLongPtrW(w, GCLP_HMODULE)) != module) continue;
        wchar_t name[256] = {};
        GetClassNameW(w, name, 255);
        bool known = false;
        for (const std::wstring& n : names) known = known || n == name;
        if (!known) names.emplace_back(name);
    }
    return names;
}

// A file beside this program, where the build puts the plain plug-in.
std::string BesideProgram(const char* file) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path, n);
    return program.substr(0, program.find_last_of("\\/") + 1) + file;
}

struct Plugin {
    const char* label;
    std::wstring path;
    bool showsDialog;
    long long keptAfterFirst = 0;  // busy bytes, summed over the cycles after the first
    long long firstCycle = 0;
};

// One cycle; returns false when the plug-in failed to load or call.
bool Cycle(Plugin& plugin, int n) {
    HMODULE dll = LoadLibraryW(plugin.path.c_str());
    if (!dll) {
        Fail(std::string(plugin.label) + ": LoadLibrary failed in cycle " + std::to_string(n));
        return false;
    }
    auto name = reinterpret_cast<GetName>(reinterpret_cast<void*>(GetProcAddress(dll, "zpGetPluginName")));
    auto generate = reinterpret_cast<Generate>(reinterpret_cast<void*>(GetProcAddress(dll, "zpGeneratePluginData")));
    bool ok = name && generate && name() != nullptr;
    std::vector<std::wstring> classes;
    if (ok) {
        std::vector<uint8_t> buffer(4096, 0xCD);
        if (plugin.showsDialog) {
            ok = WithPluginDialog([&] { return generate(host, 0x0200, buffer.data(), 0); },
                                  [&](HWND dialog) {
                                      classes = ClassesOf(dll);
                                      zphost::Win32DialogDriver(dialog).Click("OK");
                                  }) == 1;
            if (ok && classes.empty()) Fail(std::string(plugin.label) + ": no window of its own class");
        } else {
            generate(host, 0x0004, buffer.data(), 0);
        }
    }
    if (!ok) Fail(std::string(plugin.label) + ": a call failed in cycle " + std::to_string(n));
    FreeLibrary(dll);
    if (GetModuleHandleW(plugin.path.c_str())) Fail(std::string(plugin.label) + ": still loaded after FreeLibrary");
    for (const std::wstring& c : classes) {
        WNDCLASSEXW info{};
        info.cbSize = sizeof info;
        if (GetClassInfoExW(dll, c.c_str(), &info)) {
            Fail(std::string(plugin.label) + ": a window class stays registered after cycle " + std::to_string(n));
        }
    }
    return ok;
}

void Measure(Plugin& plugin, int n) {
    const long long before = BusyHeapBytes();
    Cycle(plugin, n);
    const long long kept = BusyHeapBytes() - before;
    if (n == 0) plugin.firstCycle = kept;
    else plugin.keptAfterFirst += kept;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: load_cycle_check [zpxg.dll]\n");
        return 2;
    }
    const char* cyclesText = std::getenv("ZPXG_LOAD_CYCLES");
    const int cycles = cyclesText ? std::atoi(cyclesText) : 500;
    auto wide = [](const std::string& s) {
        std::wstring w(MAX_PATH, L'\0');
        w.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), MAX_PATH) - 1));
        return w;
    };
    const std::string plugin = PluginPath(argc, argv);
    const std::string plain = BesideProgram("plain_plugin.dll");
    Plugin plugins[] = {{"zpxg", wide(plugin), true}, {"plain", wide(plain), false}};
    host = CreateWindowExW(0, L"STATIC", L"load_cycle_check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                           nullptr, nullptr, nullptr, nullptr);
    if (!host) {
        std::printf("FAIL no host window\n");
        return 1;
    }
    for (int n = 0; n < cycles && failures == 0; ++n) {
        for (Plugin& p : plugins) Measure(p, n);
    }
    for (const Plugin& p : plugins) {
        std::printf("heap: %s, %d cycles: first cycle kept %lld bytes, the other %d kept %lld (%lld per cycle)\n",
                    p.label, cycles, p.firstCycle, cycles - 1, p.keptAfterFirst,
                    cycles > 1 ? p.keptAfterFirst / (cycles - 1) : 0);
    }
    const long long excess = plugins[0].keptAfterFirst - plugins[1].keptAfterFirst;
    if (excess > kSlackBytes) {
        Fail("zpxg kept " + std::to_string(excess) + " bytes more than the plain plug-in after the first cycle");
    }
    DestroyWindow(host);
    return failures == 0 ? 0 : 1;
}
