// Loading the plug-in with LoadLibrary on Windows. Every entry point is
// called through the stdcall thunk, which proves that it removed exactly its
// own argument bytes, and every call is followed by a count of the process's
// windows, which proves that it left none of its own behind.
#include <windows.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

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

std::wstring Wide(const std::string& utf8) {
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// This program's file as the system finds it: GetModuleFileNameW gives the
// path it was started by, GetFinalPathNameByHandleW the file a link leads to.
std::wstring SelfPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L".\\zphost.exe";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return path;
    std::wstring real(GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED), L'\0');
    const DWORD n = real.empty() ? 0 : GetFinalPathNameByHandleW(file, real.data(), static_cast<DWORD>(real.size()),
                                                                FILE_NAME_NORMALIZED);
    CloseHandle(file);
    if (n == 0 || n >= real.size()) return path;
    real.resize(n);
    // The final path comes as \\?\C:\... or \\?\UNC\server\...
    if (real.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + real.substr(7);
    if (real.rfind(L"\\\\?\\", 0) == 0) return real.substr(4);
    return real;
}

// The system's words for an error, with its number: "The specified module
// could not be found. (error 126)", where a library the plug-in needs is missing.
std::string SystemMessage(DWORD code) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string words = n > 0 && text ? std::string(text, n) : std::string();
    if (text) LocalFree(text);
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ')) words.pop_back();
    return (words.empty() ? "" : words + " ") + "(error " + std::to_string(code) + ")";
}

}  // namespace

bool PluginLibrary::FileExists(const std::string& path) {
    const std::wstring wide = Wide(path);
    return (!wide.empty() ? GetFileAttributesW(wide.c_str()) : GetFileAttributesA(path.c_str())) !=
           INVALID_FILE_ATTRIBUTES;
}

// A path is taken as UTF-8 where it reads as such (ASCII, and the default
// path), else in the system's code page, as the command line gives it.
std::unique_ptr<PluginLibrary> PluginLibrary::Load(const std::string& path, std::string& error) {
    const std::wstring wide = Wide(path);
    HMODULE module = !wide.empty() ? LoadLibraryW(wide.c_str()) : LoadLibraryA(path.c_str());
    if (!module) {
        const DWORD code = GetLastError();
        error = "cannot load " + path + ": " +
                (PluginLibrary::FileExists(path) ? SystemMessage(code) : std::string("there is no such file"));
        return nullptr;
    }
    auto plugin = std::make_unique<Win32Plugin>(module);
    if (!plugin->Bind(error)) return nullptr;
    return plugin;
}

// zpxg.dll beside this program's real file, or in ..\lib\zpxg\plugin\ of an
// installed layout, or one folder up, where the build puts the test programs.
std::string PluginLibrary::DefaultPath(const char*) {
    const std::wstring self = SelfPath();
    const std::size_t slash = self.find_last_of(L"\\/");
    const std::wstring dir = slash == std::wstring::npos ? L"." : self.substr(0, slash);
    const std::size_t up = dir.find_last_of(L"\\/");
    const std::wstring parent = up == std::wstring::npos ? L".." : dir.substr(0, up);
    const std::wstring beside = dir + L"\\zpxg.dll";
    for (const std::wstring& candidate : {beside, parent + L"\\lib\\zpxg\\plugin\\zpxg.dll", parent + L"\\zpxg.dll"}) {
        if (Exists(candidate)) return Utf8(candidate);
    }
    return Utf8(beside);
}

}  // namespace zphost
