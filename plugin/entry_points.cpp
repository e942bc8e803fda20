// The exported entry points. Each one catches everything: an exception must
// never unwind into the host.
#include "plugin/abi.h"
#include "catalogue/group_table.h"
#include "plugin/editing.h"
#include "plugin/generation.h"
#include "plugin/identity.h"
#include "plugin/value_assignment.h"

extern "C" {

ZP_EXPORT const char* ZP_CALL zpGetPluginName(void) { return zpxg::kPluginName; }

ZP_EXPORT const char* ZP_CALL zpGetCopyright(void) { return zpxg::kCopyright; }

ZP_EXPORT void ZP_CALL zpConfigDialog(int32_t) {}

ZP_EXPORT void ZP_CALL zpGetID(uint16_t* first, uint16_t* second) {
    if (first) *first = 1;
    if (second) *second = 0;
}

ZP_EXPORT int32_t ZP_CALL zpGetGroupIDs(void) { return zpxg::CountGroups(); }

ZP_EXPORT const char* ZP_CALL zpGetDisplayNameOfGroupID(int32_t index, uint16_t* groupId) {
    return zpxg::GroupDisplayName(index, groupId);
}

ZP_EXPORT int32_t ZP_CALL zpGeneratePluginData(void* parentWindow, uint32_t groupId, uint8_t* buffer,
                                                int32_t /*extraArg*/) {
    try {
        return zpxg::GeneratePluginData(parentWindow, groupId, buffer);
    } catch (...) {
        return 0;
    }
}

ZP_EXPORT int32_t ZP_CALL zpEditPluginData(void* parentWindow, uint8_t* record, int32_t resultCode) {
    try {
        return zpxg::EditPluginData(parentWindow, record, resultCode);
    } catch (...) {
        return 0;
    }
}

ZP_EXPORT int32_t ZP_CALL zpSetValue(uint8_t* record, int32_t resultCode, uint32_t value) {
    try {
        return zpxg::SetValue(record, resultCode, value);
    } catch (...) {
        return 0;
    }
}

ZP_EXPORT int32_t ZP_CALL zpSetString(uint8_t* record, int32_t resultCode, const char* text) {
    try {
        return zpxg::SetString(record, resultCode, text);
    } catch (...) {
        return 0;
    }
}

}  // extern "C"
