// Loading the plug-in with dlopen in a native build.
#include <dlfcn.h>

#include <filesystem>

#include "host/loader/plugin_library.h"
#include "plugin/abi.h"

namespace zphost {

namespace fs = std::filesystem;

namespace {

class PosixPlugin final : public PluginLibrary {
public:
    explicit PosixPlugin(void* handle) : handle_(handle) {}
    ~PosixPlugin() override { dlclose(handle_); }

    // Every entry point of the C header's list, found by its name.
    bool Bind(std::string& error) {
#define ZPHOST_FIND(name, argumentBytes) && Find(name##_, #name, error)
        return true ZP_ENTRY_POINTS(ZPHOST_FIND);
#undef ZPHOST_FIND
    }

    const char* GetPluginName() override { return zpGetPluginName_(); }
    const char* GetCopyright() override { return zpGetCopyright_(); }
    void ConfigDialog(int32_t arg) override { zpConfigDialog_(arg); }
    void GetID(uint16_t* a, uint16_t* b) override { zpGetID_(a, b); }
    int32_t GetGroupIDs() override { return zpGetGroupIDs_(); }
    const char* GetDisplayNameOfGroupID(int32_t i, uint16_t* id) override { return zpGetDisplayNameOfGroupID_(i, id); }
    int32_t GeneratePluginData(void* p, uint32_t g, uint8_t* b, int32_t x) override {
        return zpGeneratePluginData_(p, g, b, x);
    }
    int32_t EditPluginData(void* p, uint8_t* r, int32_t c) override { return zpEditPluginData_(p, r, c); }
    int32_t SetValue(uint8_t* r, int32_t c, uint32_t v) override { return zpSetValue_(r, c, v); }
    int32_t SetString(uint8_t* r, int32_t c, const char* t) override { return zpSetString_(r, c, t); }
    void* FindSymbol(const char* name) override { return dlsym(handle_, name); }
    void* ParentWindow() override { return nullptr; }

private:
    template <class F>
    bool Find(F*& fn, const char* name, std::string& error) {
        fn = reinterpret_cast<F*>(dlsym(handle_, name));
        if (!fn) error = std::string("the plug-in has no entry point ") + name;
        return fn != nullptr;
    }

    void* handle_;
#define ZPHOST_POINTER(name, argumentBytes) decltype(name)* name##_ = nullptr;
    ZP_ENTRY_POINTS(ZPHOST_POINTER)
#undef ZPHOST_POINTER
};

}  // namespace

bool PluginLibrary::FileExists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::unique_ptr<PluginLibrary> PluginLibrary::Load(const std::string& path, std::string& error) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot load " + path + ": " +
                (!FileExists(path) ? "there is no such file" : why ? why : "unknown error");
        return nullptr;
    }
    auto plugin = std::make_unique<PosixPlugin>(handle);
    if (!plugin->Bind(error)) return nullptr;
    return plugin;
}

// zpxg.so beside the program's real file (a link or PATH may have started
// it from anywhere), or in ../lib/zpxg/plugin/ of an installed layout.
std::string PluginLibrary::DefaultPath(const char* argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) self = fs::weakly_canonical(argv0 ? argv0 : "", error);
    const fs::path dir = self.has_parent_path() ? self.parent_path() : fs::path(".");
    const fs::path beside = dir / "zpxg.so";
    const fs::path installed = dir.parent_path() / "lib" / "zpxg" / "plugin" / "zpxg.so";
    if (!fs::exists(beside, error) && fs::exists(installed, error)) return installed.string();
    return beside.string();
}

}  // namespace zphost
