// A console of its own on Windows: GetConsoleProcessList counts the
// processes attached to the console, and a shell that started zphost is one
// of them. It answers 0 where it cannot tell, and then zphost never waits.
// Nor does it under Wine: a terminal's shell there is no Windows process, so
// a console made for a terminal counts zphost alone, as a double click would.
#include <windows.h>

#include "host/loader/own_console.h"

namespace zphost {

namespace {

bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

bool StartedOnAConsoleOfItsOwn() {
    if (UnderWine()) return false;
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (in == nullptr || in == INVALID_HANDLE_VALUE || GetFileType(in) != FILE_TYPE_CHAR || !GetConsoleMode(in, &mode))
        return false;
    DWORD processes[2] = {};
    return GetConsoleProcessList(processes, 2) == 1;
}

bool StandardOutputIsATerminal() {
    // The NUL device is a character device too; only a console has a mode.
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    return out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) == FILE_TYPE_CHAR &&
           GetConsoleMode(out, &mode);
}

void WaitForEnter() {
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(in);
    wchar_t typed[64];
    DWORD read = 0;
    // The console reads a line: ReadConsoleW returns once Enter is pressed.
    while (ReadConsoleW(in, typed, 64, &read, nullptr) && read > 0) {
        if (typed[read - 1] == L'\n' || typed[read - 1] == L'\r') return;
    }
}

}  // namespace zphost
