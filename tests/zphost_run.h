// Runs zphost as a separate program against the built plug-in and gives back
// its exit status and what it printed on each stream.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zpxg::testing {

struct HostRun {
    int status;
    std::string out, err;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline HostRun Zphost(const std::string& args) {
    // ctest runs tests side by side: each process keeps its own file.
    const std::string err = ::testing::TempDir() + "zphost_err_" + std::to_string(getpid()) + ".txt";
    const std::string command = std::string(ZPHOST_PATH) + " --plugin " + ZPXG_PLUGIN_PATH + " " + args + " 2>" + err;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char chunk[4096];
    std::size_t n;
    while (pipe && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
    const int raw = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out, Slurp(err)};
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) lines.push_back(line);
    return lines;
}

}  // namespace zpxg::testing
