// Without --plugin, zphost loads the plug-in beside its own real file, or in
// ../lib/zpxg/plugin/ of an installed layout, however it was started: by a
// path, a symbolic link from another folder, or a name found through PATH.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/host_run.h"

namespace zpxg::testing {
namespace {

namespace fs = std::filesystem;

struct Started {
    const char* name;
    const char* plugin;   // where the plug-in lies, under the scratch folder
    const char* command;  // run in the scratch folder's "elsewhere"
};

const Started kStarted[] = {
    // name                   plugin                      command
    {"ByItsPath",             "bin/zpxg.so",              "../bin/zphost info"},
    {"ThroughPath",           "bin/zpxg.so",              "PATH=\"$PWD/../bin:$PATH\" zphost info"},
    {"ThroughASymlink",       "bin/zpxg.so",              "ln -s ../bin/zphost zp && ./zp info"},
    {"Installed",             "lib/zpxg/plugin/zpxg.so",  "../bin/zphost info"},
    {"InstalledThroughPath",  "lib/zpxg/plugin/zpxg.so",  "PATH=\"$PWD/../bin:$PATH\" zphost info"},
};

class PluginLocation : public ::testing::TestWithParam<Started> {};

TEST_P(PluginLocation, IsFoundBesideTheRealProgram) {
    const ScratchFolder scratch;
    const fs::path top = scratch.Path();
    fs::create_directories(top / "bin");
    fs::create_directories(top / "elsewhere");
    fs::create_directories((top / GetParam().plugin).parent_path());
    fs::copy_file(ZPHOST_PATH, top / "bin" / "zphost");
    fs::copy_file(ZPXG_PLUGIN_PATH, top / GetParam().plugin);
    const HostRun r = RunCommand("cd '" + (top / "elsewhere").string() + "' && " + GetParam().command);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out).at(0), "name: Zorvik Plugin for XG beta 2");
}

INSTANTIATE_TEST_SUITE_P(Started, PluginLocation, ::testing::ValuesIn(kStarted),
                         [](const auto& info) { return std::string(info.param.name); });

// With none in either place, the error names the place beside zphost.
TEST(PluginLocation, MissingNamesThePlaceBesideTheProgram) {
    const ScratchFolder scratch;
    fs::copy_file(ZPHOST_PATH, scratch.Path() / "zphost");
    const HostRun r = RunCommand("cd / && '" + scratch.File("zphost") + "' info");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zphost: cannot load " + scratch.File("zpxg.so") + ": there is no such file: put zpxg.so in " +
                         scratch.Path().string() + "/, beside zphost, or name the plug-in with --plugin PATH\n");
    // A plug-in named with --plugin is named as it is: missing, or no library.
    const HostRun named = RunCommand("'" + scratch.File("zphost") + "' --plugin " + scratch.File("none.so") + " info");
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(named.err, "zphost: cannot load " + scratch.File("none.so") + ": there is no such file\n");
    WriteFile(scratch.File("zpxg.so"), "not a library");
    const HostRun broken = RunCommand("cd / && '" + scratch.File("zphost") + "' info");
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err.find("put zpxg.so"), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace zpxg::testing
