// Loading the plug-in with LoadLibrary on Windows. Every entry point is
// called through the stdcall thunk, which proves that it removed exactly its
// own argument bytes, and every call is followed by a count of the process's
// windows, which proves that it left none of its own behind.
#include <windows.h>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "host/loader/plugin_library.h"
#include "host/loader/stdcall_thunk_win32.h"
#include "host/loader/window_census_win32.h"
#include "plugin/abi.h"

namespace zphost {

namespace {

// The entry points in the order of the C header's list.
enum Entry {
#define ZPHOST_ENTRY(name, argumentBytes) k_##name,
    ZP_ENTRY_POINTS(ZPHOST_ENTRY)
#undef ZPHOST_ENTRY
    kEntryCount
};

struct EntryPoint {
    const char* name;
    uint32_t arguments;  // 32-bit slots the callee removes
};

constexpr std::array<EntryPoint, kEntryCount> kEntryPoints = {{
#define ZPHOST_ENTRY(name, argumentBytes) {#name, (argumentBytes) / 4},
    ZP_ENTRY_POINTS(ZPHOST_ENTRY)
#undef ZPHOST_ENTRY
}};
static_assert(kEntryPoints.size() == 10);

constexpr wchar_t kHostClass[] = L"zphostWindow";

uint32_t Slot(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

class Win32Plugin final : public PluginLibrary {
public:
    explicit Win32Plugin(HMODULE module) : module_(module) {}

    ~Win32Plugin() override {
        if (host_) DestroyWindow(host_);
        if (hostClass_) UnregisterClassW(kHostClass, GetModuleHandleW(nullptr));
        FreeLibrary(module_);
    }

    bool Bind(std::string& error) {
        for (std::size_t i = 0; i < kEntryPoints.size(); ++i) {
            entries_[i] = reinterpret_cast<const void*>(GetProcAddress(module_, kEntryPoints[i].name));
            if (!entries_[i]) {
                error = std::string("the plug-in has no entry point ") + kEntryPoints[i].name;
                return false;
            }
        }
        return true;
    }

    const char* GetPluginName() override { return Text(Call(k_zpGetPluginName, {})); }
    const char* GetCopyright() override { return Text(Call(k_zpGetCopyright, {})); }
    void ConfigDialog(int32_t arg) override { Call(k_zpConfigDialog, {static_cast<uint32_t>(arg)}); }
    void GetID(uint16_t* a, uint16_t* b) override { Call(k_zpGetID, {Slot(a), Slot(b)}); }
    int32_t GetGroupIDs() override { return static_cast<int32_t>(Call(k_zpGetGroupIDs, {})); }
    const char* GetDisplayNameOfGroupID(int32_t i, uint16_t* id) override {
        return Text(Call(k_zpGetDisplayNameOfGroupID, {static_cast<uint32_t>(i), Slot(id)}));
    }
    int32_t GeneratePluginData(void* p, uint32_t g, uint8_t* b, int32_t x) override {
        return static_cast<int32_t>(Call(k_zpGeneratePluginData, {Slot(p), g, Slot(b), static_cast<uint32_t>(x)}));
    }
    int32_t EditPluginData(void* p, uint8_t* r, int32_t c) override {
        return static_cast<int32_t>(Call(k_zpEditPluginData, {Slot(p), Slot(r), static_cast<uint32_t>(c)}));
    }
    int32_t SetValue(uint8_t* r, int32_t c, uint32_t v) override {
        return static_cast<int32_t>(Call(k_zpSetValue, {Slot(r), static_cast<uint32_t>(c), v}));
    }
    int32_t SetString(uint8_t* r, int32_t c, const char* t) override {
        return static_cast<int32_t>(Call(k_zpSetString, {Slot(r), static_cast<uint32_t>(c), Slot(t)}));
    }

    void* FindSymbol(const char* name) override {
        return reinterpret_cast<void*>(GetProcAddress(module_, name));
    }

    // A plain top-level window, made once, as a host's main window.
    void* ParentWindow() override {
        if (host_) return host_;
        HINSTANCE instance = GetModuleHandleW(nullptr);
        if (!hostClass_) {
            WNDCLASSEXW cls{};
            cls.cbSize = sizeof cls;
            cls.lpfnWndProc = DefWindowProcW;
            cls.hInstance = instance;
            cls.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
            cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
            cls.lpszClassName = kHostClass;
            hostClass_ = RegisterClassExW(&cls) != 0;
        }
        host_ = CreateWindowExW(0, kHostClass, L"zphost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 240, 120, nullptr,
                                nullptr, instance, nullptr);
        return host_;
    }

    bool CallsBalanced() const override { return fault_.empty(); }
    std::string CallFault() const override { return fault_; }

private:
    static const char* Text(uint32_t eax) { return reinterpret_cast<const char*>(static_cast<uintptr_t>(eax)); }

    uint32_t Call(Entry entry, std::initializer_list<uint32_t> args) {
        const EntryPoint& e = kEntryPoints[entry];
        const std::vector<HWND> before = ProcessWindows();
        int32_t delta = 0;
        const uint32_t result = zphostCallStdcall(entries_[entry], args.begin(), e.arguments, &delta);
        if (delta != 0) {
            Fault(std::string(e.name) + " left the stack unbalanced: it removed " +
                  std::to_string(static_cast<int32_t>(e.arguments * 4) + delta) + " argument bytes, " +
                  std::to_string(e.arguments * 4) + " expected");
        }
        std::vector<HWND> left;
        for (HWND w : ProcessWindows()) {
            if (!std::binary_search(before.begin(), before.end(), w) && !IsSystemWindow(w)) left.push_back(w);
        }
        if (!left.empty()) {
            Fault(std::string(e.name) + " left " + std::to_string(left.size()) +
                  " window(s) behind: " + DescribeWindows(left));
        }
        return result;
    }

    void Fault(const std::string& what) {
        if (fault_.empty()) fault_ = what;
    }

    HMODULE module_;
    std::array<const void*, 10> entries_ = {};
    HWND host_ = nullptr;
    bool hostClass_ = false;
    std::string fault_;
};

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::Load(const std::string& path, std::string& error) {
    HMODULE module = LoadLibraryA(path.c_str());
    if (!module) {
        error = "cannot load " + path + ": error " + std::to_string(GetLastError());
        return nullptr;
    }
    auto plugin = std::make_unique<Win32Plugin>(module);
    if (!plugin->Bind(error)) return nullptr;
    return plugin;
}

// zpxg.dll beside this program, or one folder up, where the build puts it.
std::string PluginLibrary::DefaultPath(const char*) {
    char self[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dir(self, n);
    const std::size_t slash = dir.find_last_of("\\/");
    dir = slash == std::string::npos ? "." : dir.substr(0, slash);
    const std::string beside = dir + "\\zpxg.dll";
    if (Exists(beside)) return beside;
    const std::size_t up = dir.find_last_of("\\/");
    if (up != std::string::npos && Exists(dir.substr(0, up) + "\\zpxg.dll")) return dir.substr(0, up) + "\\zpxg.dll";
    return beside;
}

}  // namespace zphost
