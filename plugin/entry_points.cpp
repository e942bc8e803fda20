// The exported entry points. Each one runs its body through HostCall: under
// the plug-in's own floating-point state, with the host's put back after,
// and with every exception caught, since an exception must never unwind
// into the host.
#include <type_traits>

#include "plugin/abi.h"
#include "catalogue/group_table.h"
#include "plugin/editing.h"
#include "plugin/floating_point_guard.h"
#include "plugin/generation.h"
#include "plugin/identity.h"
#include "plugin/value_assignment.h"

namespace {

// The body's result; on an exception 0 (or null), which tells the host that
// nothing was done. A body that cannot throw needs no handler.
template <class Body>
auto HostCall(Body&& body) noexcept -> decltype(body()) {
    const zpxg::FloatingPointGuard hostState;
    if constexpr (noexcept(body())) {
        return body();
    } else {
        try {
            return body();
        } catch (...) {
            if constexpr (!std::is_void_v<decltype(body())>) return {};
        }
    }
}

}  // namespace

extern "C" {

ZP_EXPORT const char* ZP_CALL zpGetPluginName(void) {
    return HostCall([]() noexcept { return zpxg::kPluginName; });
}

ZP_EXPORT const char* ZP_CALL zpGetCopyright(void) {
    return HostCall([]() noexcept { return zpxg::kCopyright; });
}

ZP_EXPORT void ZP_CALL zpConfigDialog(int32_t) {
    HostCall([]() noexcept {});
}

ZP_EXPORT void ZP_CALL zpGetID(uint16_t* first, uint16_t* second) {
    HostCall([&]() noexcept {
        if (first) *first = 1;
        if (second) *second = 0;
    });
}

ZP_EXPORT int32_t ZP_CALL zpGetGroupIDs(void) {
    return HostCall([]() noexcept { return zpxg::CountGroups(); });
}

ZP_EXPORT const char* ZP_CALL zpGetDisplayNameOfGroupID(int32_t index, uint16_t* groupId) {
    return HostCall([&]() noexcept { return zpxg::GroupDisplayName(index, groupId); });
}

ZP_EXPORT int32_t ZP_CALL zpGeneratePluginData(void* parentWindow, uint32_t groupId, uint8_t* buffer,
                                                int32_t /*extraArg*/) {
    return HostCall([&] { return zpxg::GeneratePluginData(parentWindow, groupId, buffer); });
}

ZP_EXPORT int32_t ZP_CALL zpEditPluginData(void* parentWindow, uint8_t* record, int32_t resultCode) {
    return HostCall([&] { return zpxg::EditPluginData(parentWindow, record, resultCode); });
}

ZP_EXPORT int32_t ZP_CALL zpSetValue(uint8_t* record, int32_t resultCode, uint32_t value) {
    return HostCall([&] { return zpxg::SetValue(record, resultCode, value); });
}

ZP_EXPORT int32_t ZP_CALL zpSetString(uint8_t* record, int32_t resultCode, const char* text) {
    return HostCall([&] { return zpxg::SetString(record, resultCode, text); });
}

}  // extern "C"
