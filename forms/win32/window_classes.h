// The window classes of the backend, registered while any of its windows
// exists and unregistered with the last one, so that nothing stays behind
// in the host when the plug-in is unloaded.
#pragma once

#include <windows.h>

namespace zpxg::forms::win32 {

inline constexpr wchar_t kFormClass[] = L"zpxgForm";
inline constexpr wchar_t kOwnerClass[] = L"zpxgOwner";

// The plug-in's own module, whose classes these are.
HINSTANCE ModuleInstance();

// Registers the classes on first use; false when that failed. Each true
// result is matched by one ReleaseClasses.
bool AcquireClasses();
void ReleaseClasses();

}  // namespace zpxg::forms::win32
