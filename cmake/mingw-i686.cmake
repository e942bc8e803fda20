# Cross build of the 32-bit Windows plug-in with Debian's MinGW-w64.
# The win32 thread model: the C++ runtime then needs no thread library, which
# keeps the plug-in small (the host's scripted users start their threads with
# the Win32 API). -static links the runtime in, so the DLL imports only
# system DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ZPXG_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ZPXG_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${ZPXG_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${ZPXG_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZPXG_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The project sets SSE2 arithmetic for every 32-bit Windows build itself
# (CMakeLists.txt), whichever toolchain file made it.

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Test commands of Windows programs run under Wine.
find_program(ZPXG_WINE wine)
if(ZPXG_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZPXG_WINE})
endif()
