// The statically linked C++ runtime sets aside an arena at load (18,944
// bytes here) for exceptions thrown once the heap is exhausted, and hands it
// back only when asked through __gnu_cxx::__freeres, the hook that leak
// checkers call. A host that loads and frees the plug-in again and again
// would lose the arena every time, so the plug-in asks when it is freed. At
// process exit the memory goes with the process and nothing is asked.
#include <windows.h>

namespace __gnu_cxx {
void __freeres();
}  // namespace __gnu_cxx

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // Nothing can throw any more: the last reference is gone.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) __gnu_cxx::__freeres();
    return TRUE;
}
