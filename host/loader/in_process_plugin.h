// The plug-in linked into the program itself (the benchmarks, the web
// page's core), seen through zphost's interface to a loaded plug-in: each
// call goes straight to the entry point. Whoever includes this links the
// plug-in's objects (zpxg_plugin).
#pragma once

#include <cstring>

#include "host/loader/plugin_library.h"
#include "plugin/abi.h"

namespace zphost {

class InProcessPlugin final : public PluginLibrary {
public:
    const char* GetPluginName() override { return zpGetPluginName(); }
    const char* GetCopyright() override { return zpGetCopyright(); }
    void ConfigDialog(int32_t arg) override { zpConfigDialog(arg); }
    void GetID(uint16_t* first, uint16_t* second) override { zpGetID(first, second); }
    int32_t GetGroupIDs() override { return zpGetGroupIDs(); }
    const char* GetDisplayNameOfGroupID(int32_t index, uint16_t* id) override {
        return zpGetDisplayNameOfGroupID(index, id);
    }
    int32_t GeneratePluginData(void* parent, uint32_t groupId, uint8_t* buffer, int32_t extra) override {
        return zpGeneratePluginData(parent, groupId, buffer, extra);
    }
    int32_t EditPluginData(void* parent, uint8_t* record, int32_t resultCode) override {
        return zpEditPluginData(parent, record, resultCode);
    }
    int32_t SetValue(uint8_t* record, int32_t resultCode, uint32_t value) override {
        return zpSetValue(record, resultCode, value);
    }
    int32_t SetString(uint8_t* record, int32_t resultCode, const char* text) override {
        return zpSetString(record, resultCode, text);
    }
    void* FindSymbol(const char* name) override {
        return std::strcmp(name, "zpInstallScriptedUser") == 0 ? reinterpret_cast<void*>(&zpInstallScriptedUser)
                                                               : nullptr;
    }
    void* ParentWindow() override { return nullptr; }
};

}  // namespace zphost
