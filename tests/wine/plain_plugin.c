/* A plug-in written in plain C, with no C++ runtime: the load-cycle check's
 * control. Whatever the process heap does across its loads and unloads is
 * the system's own doing, which the plug-in's figures are compared with. */
#include <stdint.h>

const char* __stdcall zpGetPluginName(void) { return "plain plug-in"; }

/* Writes an empty record list: the end word alone. */
int32_t __stdcall zpGeneratePluginData(void* parent, uint32_t groupId, uint8_t* buffer, int32_t extraArg) {
    (void)parent;
    (void)groupId;
    (void)extraArg;
    if (!buffer) return 0;
    buffer[0] = 0;
    buffer[1] = 0;
    return 0;
}
