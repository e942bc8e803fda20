// The plug-in a Windows test program loads: the path given on its command
// line, or zpxg.dll beside the program, where the build puts both.
#pragma once

#include <windows.h>

#include <string>

inline std::string PluginPath(int argc, char** argv) {
    if (argc >= 2) return argv[1];
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path, n);
    return program.substr(0, program.find_last_of("\\/") + 1) + "zpxg.dll";
}
