// Loading the plug-in with dlopen in a native build.
#include <dlfcn.h>

#include "host/loader/plugin_library.h"
#include "plugin/abi.h"

namespace zphost {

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

std::unique_ptr<PluginLibrary> PluginLibrary::Load(const std::string& path, std::string& error) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot load " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    auto plugin = std::make_unique<PosixPlugin>(handle);
    if (!plugin->Bind(error)) return nullptr;
    return plugin;
}

std::string PluginLibrary::DefaultPath(const char* argv0) {
    std::string dir = argv0 ? argv0 : "";
    const std::size_t slash = dir.find_last_of('/');
    dir = slash == std::string::npos ? "." : dir.substr(0, slash);
    return dir + "/zpxg.so";
}

}  // namespace zphost
