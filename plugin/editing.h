// Changing one record through the dialog its parameter calls for.
#pragma once

#include <cstdint>

namespace zpxg {

// Shows the effect type chooser, the numeric dialog or the list of value
// texts, owned by a control under `parentWindow`, and on OK assigns the new
// value. Returns `resultCode` after OK; 0 with the record untouched after
// Cancel, when nothing governs the record, or when no window could be made.
int32_t EditPluginData(void* parentWindow, uint8_t* record, int32_t resultCode);

}  // namespace zpxg
