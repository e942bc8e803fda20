// A plug-in with two faults the host must catch: zpGetID is a cdecl
// function (it leaves its 8 argument bytes on the stack), and
// zpGeneratePluginData leaves a window behind. Everything else is harmless.
#include <windows.h>

#include <cstdint>

extern "C" {

const char* __stdcall zpGetPluginName() { return "bad plug-in"; }
const char* __stdcall zpGetCopyright() { return "none"; }
void __stdcall zpConfigDialog(int32_t) {}

// The fault: cdecl, so the caller's 8 bytes stay.
void __cdecl zpGetID(uint16_t* first, uint16_t* second) {
    if (first) *first = 1;
    if (second) *second = 0;
}

int32_t __stdcall zpGetGroupIDs() { return 1; }

const char* __stdcall zpGetDisplayNameOfGroupID(int32_t index, uint16_t* id) {
    if (index != 0 || !id) return nullptr;
    *id = 0x0004;
    return "Master Volume";
}

// The fault: a window that outlives the call.
int32_t __stdcall zpGeneratePluginData(void* parent, uint32_t, uint8_t*, int32_t) {
    CreateWindowExW(0, L"STATIC", L"left behind", WS_CHILD, 0, 0, 10, 10, static_cast<HWND>(parent), nullptr,
                    nullptr, nullptr);
    return 0;
}

int32_t __stdcall zpEditPluginData(void*, uint8_t*, int32_t) { return 0; }
int32_t __stdcall zpSetValue(uint8_t*, int32_t, uint32_t) { return 0; }
int32_t __stdcall zpSetString(uint8_t*, int32_t, const char*) { return 0; }

}
