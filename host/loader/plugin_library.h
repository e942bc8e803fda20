// The plug-in as zphost sees it: a library loaded at run time whose ten
// entry points are found by name and called through pointers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zphost {

class PluginLibrary {
public:
    virtual ~PluginLibrary() = default;

    // Loads the library and finds every entry point; null with `error` set
    // when the file or an entry point is missing.
    static std::unique_ptr<PluginLibrary> Load(const std::string& path, std::string& error);

    // The library that stands beside this program.
    static std::string DefaultPath(const char* argv0);

    // Whether a file (or anything) is at `path`: a library that fails to load
    // may be missing, or there and broken.
    static bool FileExists(const std::string& path);

    virtual const char* GetPluginName() = 0;
    virtual const char* GetCopyright() = 0;
    virtual void ConfigDialog(int32_t arg) = 0;
    virtual void GetID(uint16_t* first, uint16_t* second) = 0;
    virtual int32_t GetGroupIDs() = 0;
    virtual const char* GetDisplayNameOfGroupID(int32_t index, uint16_t* id) = 0;
    virtual int32_t GeneratePluginData(void* parent, uint32_t groupId, uint8_t* buffer, int32_t extra) = 0;
    virtual int32_t EditPluginData(void* parent, uint8_t* record, int32_t resultCode) = 0;
    virtual int32_t SetValue(uint8_t* record, int32_t resultCode, uint32_t value) = 0;
    virtual int32_t SetString(uint8_t* record, int32_t resultCode, const char* text) = 0;

    // An extra export by name, for the test hooks of a native build; null if absent.
    virtual void* FindSymbol(const char* name) = 0;

    // The window the host hands the plug-in as its parent; null if it has none.
    virtual void* ParentWindow() = 0;

    // False once a call has left the stack unbalanced (a calling-convention
    // fault); `CallFault` says which call.
    virtual bool CallsBalanced() const { return true; }
    virtual std::string CallFault() const { return {}; }
};

}  // namespace zphost
