// The plug-in a Windows test program loads: the path given on its command
// line, or zpxg.dll beside the program, where the build puts both.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string PluginPath(int argc, char** argv) {
    if (argc >= 2) return argv[1];
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path, n);
    return program.substr(0, program.find_last_of("\\/") + 1) + "zpxg.dll";
}

// The plug-in of PluginPath, loaded. A wrong command line ends the run with
// status 2, a plug-in that does not load with status 1.
inline HMODULE LoadPluginOrExit(int argc, char** argv, const char* program) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [zpxg.dll]\n", program);
        std::exit(2);
    }
    const std::string plugin = PluginPath(argc, argv);
    HMODULE dll = LoadLibraryA(plugin.c_str());
    if (!dll) {
        std::printf("FAIL load %s\n", plugin.c_str());
        std::exit(1);
    }
    return dll;
}
