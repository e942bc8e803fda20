// zphost's outputs never lose a file of the user's: one that is the setup
// read is refused, as is a setup alone over a song with notes; a name of an
// open descriptor is written in place; a new file reaches the disk before it
// takes the old one's name and is removed when a signal ends the run; and
// syx or mid bytes are not poured onto a terminal unless asked for.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/host_run.h"

namespace zpxg {
namespace {

using testing::HostRun;
using testing::Lines;
using testing::RunCommand;
using testing::ScratchFolder;
using testing::Slurp;
using testing::WriteFile;

// Master Volume at its XG default, 127 (System, address 00 00 04).
const std::string kMasterVolume("\xF0\x43\x10\x4C\x00\x00\x04\x7F\xF7", 9);
// Master Volume 90, as a setup file's one step writes it.
const std::string kSetupStep = "\"Master Volume\" --set 0=90\n";
const std::string kMasterVolume90("\xF0\x43\x10\x4C\x00\x00\x04\x5A\xF7", 9);

// A Standard MIDI File of one or more tracks, each given as its event bytes.
std::string Smf(int format, const std::vector<std::string>& tracks) {
    const auto be = [](uint32_t v, int bytes) {
        std::string s;
        for (int k = bytes - 1; k >= 0; --k) s.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
        return s;
    };
    std::string file = "MThd" + be(6, 4) + be(static_cast<uint32_t>(format), 2) +
                       be(static_cast<uint32_t>(tracks.size()), 2) + be(96, 2);
    for (const std::string& t : tracks) file += "MTrk" + be(static_cast<uint32_t>(t.size()), 4) + t;
    return file;
}

const std::string kEnd("\x00\xFF\x2F\x00", 4);
const std::string kNote("\x00\x90\x3C\x40\x60\x80\x3C\x00", 8);  // C4 at tick 0, off a beat later
const std::string kTempo("\x00\xFF\x51\x03\x07\xA1\x20", 7);

std::string ZphostCommand() { return std::string(ZPHOST_PATH) + " --plugin " + ZPXG_PLUGIN_PATH; }

std::string Filled(std::string text, const std::string& mark, const std::string& with) {
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), with);
    return text;
}

// "{z}" for zphost and its plug-in (behind `before`), "{d}" for the scratch
// folder.
std::string Command(const std::string& text, const ScratchFolder& scratch, const std::string& before = "") {
    return Filled(Filled(text, "{z}", before + ZphostCommand()), "{d}", scratch.Path().string());
}

// The folder most cases start from: my.setup of one step, and song.mid, a
// song of one note.
void PutSetupAndSong(const ScratchFolder& scratch) {
    WriteFile(scratch.File("my.setup"), kSetupStep);
    WriteFile(scratch.File("song.mid"), Smf(0, {kNote + kEnd}));
}

std::vector<std::string> FilesIn(const ScratchFolder& scratch) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The preloaded library that watches zphost's calls, and the sanitizers'
// leave to load it ahead of their own runtime.
std::string Watched(const std::string& settings) {
    return "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 LD_PRELOAD=" +
           std::string(ZPXG_WRITE_WATCH) + " " + settings + " ";
}

// ------------------------------------------- the setup read, as the output

struct SameFileCase {
    const char* name;
    const char* args;  // {d} is the folder holding my.setup, song.mid, hard.setup and link.setup
    const char* said;  // the names standard error gives, both
};

const SameFileCase kSameFile[] = {
    {"SameName",            "setup {d}/my.setup -o {d}/my.setup",                    "-o {d}/my.setup is the setup file read, {d}/my.setup"},
    {"AnotherPathToIt",     "setup {d}/./my.setup -o {d}/../{dn}/my.setup",          "-o {d}/../{dn}/my.setup is the setup file read, {d}/./my.setup"},
    {"HardLinkAsOutput",    "setup {d}/my.setup -o {d}/hard.setup",                  "-o {d}/hard.setup is the setup file read, {d}/my.setup"},
    {"LinkAsOutput",        "setup {d}/my.setup --format syx -o {d}/link.setup",     "-o {d}/link.setup is the setup file read, {d}/my.setup"},
    {"LinkAsSetup",         "setup {d}/link.setup --format hex -o {d}/my.setup",     "-o {d}/my.setup is the setup file read, {d}/link.setup"},
    {"StandardInput",       "setup - -o {d}/my.setup < {d}/my.setup",                "-o {d}/my.setup is the file on standard input, the setup read"},
    {"StandardInputByLink", "setup - -o {d}/hard.setup < {d}/link.setup",            "-o {d}/hard.setup is the file on standard input, the setup read"},
    {"WithASong",           "setup {d}/my.setup --into {d}/song.mid -o {d}/my.setup", "-o {d}/my.setup is the setup file read, {d}/my.setup"},
};

void PrintTo(const SameFileCase& c, std::ostream* os) { *os << c.name; }

class SetupReadAsOutput : public ::testing::TestWithParam<SameFileCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(SetupReadAsOutput, IsAUsageErrorThatNamesBothAndWritesNothing) {
    const SameFileCase& c = GetParam();
    const std::string setup = scratch_.File("my.setup");
    PutSetupAndSong(scratch_);
    std::filesystem::create_hard_link(setup, scratch_.File("hard.setup"));
    std::filesystem::create_symlink("my.setup", scratch_.File("link.setup"));
    const std::vector<std::string> before = FilesIn(scratch_);
    const auto fill = [&](const char* text) {
        return Command(Filled(text, "{dn}", scratch_.Path().filename().string()), scratch_);
    };
    const HostRun r = RunCommand(fill("{z} ") + fill(c.args));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("zphost: " + fill(c.said) + ": "), std::string::npos) << r.err;
    EXPECT_EQ(Slurp(setup), kSetupStep) << "the setup is as it was";
    EXPECT_TRUE(std::filesystem::is_symlink(scratch_.File("link.setup")));
    EXPECT_EQ(FilesIn(scratch_), before) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(Zphost, SetupReadAsOutput, ::testing::ValuesIn(kSameFile),
                         [](const auto& info) { return std::string(info.param.name); });

// A song edited in place is no setup read: it is read whole before it is
// written, as before.
TEST(SetupReadAsOutput, LeavesASongEditedInPlaceToBeWritten) {
    const ScratchFolder scratch;
    PutSetupAndSong(scratch);
    const HostRun r = RunCommand(Command("{z} setup {d}/my.setup --into {d}/song.mid -o {d}/song.mid", scratch));
    EXPECT_EQ(r.status, 0) << r.err;
    // The SysEx event's data, behind F0 and its length.
    EXPECT_NE(Slurp(scratch.File("song.mid")).find(kMasterVolume90.substr(1)), std::string::npos)
        << "the setup is in the song";
}

// ------------------------------------------ a setup alone over a song

struct SongCase {
    const char* name;
    std::string before;  // the file -o names
    const char* args;    // {o} is that file
    bool refused;
};

const SongCase kSongs[] = {
    {"GenerateOverASong", Smf(0, {kTempo + kNote + kEnd}),
     "generate 'Master Volume' -o {o}", true},
    {"SetupOverASong", Smf(0, {kNote + kEnd}), "setup {d}/my.setup -o {o}", true},
    {"NotesInTheSecondTrack", Smf(1, {kTempo + kEnd, kNote + kEnd}), "setup {d}/my.setup -o {o}", true},
    {"FormatTwo", Smf(2, {kEnd, kNote + kEnd}), "setup {d}/my.setup -o {o}", true},
    {"NoteInRunningStatus", Smf(0, {std::string("\x00\x90\x3C\x00\x10\x3E\x40", 7) + kEnd}),
     "setup {d}/my.setup -o {o}", true},
    {"AsHexToo", Smf(0, {kNote + kEnd}), "setup {d}/my.setup --format hex -o {d}/precious", true},
    {"ThroughALink", Smf(0, {kNote + kEnd}), "setup {d}/my.setup -o {d}/link.mid", true},
    // A setup made earlier, a note-on of velocity 0 (a note-off), a note
    // after a fault, a file that is no MIDI file: replaced as before.
    {"SetupMadeEarlier", Smf(0, {std::string("\x00\xF0\x08\x43\x10\x4C\x00\x00\x04\x64\xF7", 11) + kEnd}),
     "setup {d}/my.setup -o {o}", false},
    {"VelocityZeroAlone", Smf(0, {std::string("\x00\x90\x3C\x00", 4) + kEnd}), "setup {d}/my.setup -o {o}", false},
    {"NoteAfterAFault", Smf(0, {std::string("\x00\x3C\x40", 3) + kNote + kEnd}), "setup {d}/my.setup -o {o}", false},
    {"NoMidiFile", "some notes: C D E", "setup {d}/my.setup -o {o}", false},
};

void PrintTo(const SongCase& c, std::ostream* os) { *os << c.name; }

class SetupAloneOverASong : public ::testing::TestWithParam<SongCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(SetupAloneOverASong, IsRefusedWhereTheSongHoldsNotes) {
    const SongCase& c = GetParam();
    const std::string song = scratch_.File("precious.mid");
    WriteFile(song, c.before);
    WriteFile(scratch_.File("my.setup"), kSetupStep);
    std::filesystem::create_symlink("precious.mid", scratch_.File("link.mid"));
    std::filesystem::create_hard_link(song, scratch_.File("precious"));  // a name that chooses no format
    const HostRun r = RunCommand(Command("{z} " + Filled(c.args, "{o}", song), scratch_));
    if (c.refused) {
        EXPECT_EQ(r.status, 2) << r.err;
        const std::vector<std::string> err = Lines(r.err);
        ASSERT_FALSE(err.empty());
        EXPECT_NE(err.back().find("use --into "), std::string::npos) << r.err;
        EXPECT_EQ(Slurp(song), c.before) << "the song is as it was";
    } else {
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(Slurp(song), c.before) << "replaced as before";
    }
    EXPECT_EQ(FilesIn(scratch_), (std::vector<std::string>{"link.mid", "my.setup", "precious", "precious.mid"}));
}

INSTANTIATE_TEST_SUITE_P(Zphost, SetupAloneOverASong, ::testing::ValuesIn(kSongs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetupAloneOverASong, SaysToPutTheSetupIntoTheSong) {
    const ScratchFolder scratch;
    const std::string song = scratch.File("precious.mid");
    WriteFile(song, Slurp(std::string(ZPXG_DOCS_PATH) + "/song.mid"));
    const HostRun r = RunCommand(
        Command("{z} generate 'Reverb Parameter' --type 'HALL 2' -o {d}/precious.mid", scratch));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.err, "zphost: -o " + song + " is a song with notes, which a setup alone would replace: to put the setup "
                     "into the song, use --into " + song + " -o " + song + "\n");
}

// ------------------------------------------ names of open descriptors

struct DescriptorCase {
    const char* name;
    const char* shell;     // {z} zphost, {d} the folder; out.syx holds "old" before
    std::string expected;  // out.syx after
};

const DescriptorCase kDescriptors[] = {
    {"StandardOutputAppended", "{z} generate 'Master Volume' --format syx -o /dev/stdout >> {d}/out.syx",
     "old" + kMasterVolume},
    {"TwoRunsIntoOneFile",
     "{ {z} generate 'Master Volume' --format syx -o /dev/stdout; {z} generate 'Master Volume' --format syx "
     "-o /dev/stdout; } > {d}/out.syx",
     kMasterVolume + kMasterVolume},
    {"ProcSelfFd", "{z} generate 'Master Volume' --format syx -o /proc/self/fd/1 >> {d}/out.syx",
     "old" + kMasterVolume},
    {"DevFdN", "{z} generate 'Master Volume' --format syx -o /dev/fd/7 7>> {d}/out.syx", "old" + kMasterVolume},
    {"StandardError", "{ {z} generate 'Master Volume' --format syx -o /dev/stderr 2>> {d}/out.syx; }",
     "old" + kMasterVolume},
    {"AfterWhatCameBefore", "{ printf 'one'; {z} generate 'Master Volume' --format syx -o /dev/stdout; } >> {d}/out.syx",
     "oldone" + kMasterVolume},
};

void PrintTo(const DescriptorCase& c, std::ostream* os) { *os << c.name; }

class DescriptorOutput : public ::testing::TestWithParam<DescriptorCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(DescriptorOutput, IsWrittenInPlaceAtItsOffsetWithoutSyncOrRename) {
    const DescriptorCase& c = GetParam();
    const std::string out = scratch_.File("out.syx");
    const std::string log = scratch_.File("calls.log");
    WriteFile(out, "old");
    const HostRun r = RunCommand(Command(c.shell, scratch_, Watched("ZPXG_WATCH_LOG=" + log)));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Slurp(out), c.expected);
    EXPECT_EQ(Slurp(log), "") << "no sync, no rename";
    EXPECT_EQ(FilesIn(scratch_), (std::vector<std::string>{"out.syx"}));
}

INSTANTIATE_TEST_SUITE_P(Zphost, DescriptorOutput, ::testing::ValuesIn(kDescriptors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DescriptorOutput, NotOpenIsAWriteError) {
    const HostRun r = RunCommand(ZphostCommand() + " generate 'Master Volume' --format syx -o /dev/fd/9 9>&-");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "zphost: /dev/fd/9: write error: Bad file descriptor\n");
}

// ------------------------------------------ a file replaced: sync and rename

struct ReplacedCase {
    const char* name;
    const char* args;  // {d} holds my.setup and song.mid
    const char* file;  // the file replaced
};

const ReplacedCase kReplaced[] = {
    {"Setup", "setup {d}/my.setup --format syx -o {d}/out.syx", "out.syx"},
    {"Generate", "generate 'Master Volume' -o {d}/out.syx", "out.syx"},
    {"SongInPlace", "setup {d}/my.setup --into {d}/song.mid -o {d}/song.mid", "song.mid"},
};

void PrintTo(const ReplacedCase& c, std::ostream* os) { *os << c.name; }

class ReplacedFile : public ::testing::TestWithParam<ReplacedCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(ReplacedFile, ReachesTheDiskBeforeItsRenameAndTheFolderAfter) {
    const ReplacedCase& c = GetParam();
    PutSetupAndSong(scratch_);
    WriteFile(scratch_.File("out.syx"), "old");
    const std::string log = scratch_.File("calls.log");
    const HostRun r =
        RunCommand(Watched("ZPXG_WATCH_LOG=" + log) + "exec " + ZphostCommand() + " " + Command(c.args, scratch_));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> calls = Lines(Slurp(log));
    ASSERT_EQ(calls.size(), 3u) << Slurp(log);
    std::smatch temporary;
    ASSERT_TRUE(std::regex_match(calls[0], temporary, std::regex("fsync file (zphost-[0-9a-f]{12}\\.tmp)"))) << calls[0];
    EXPECT_EQ(calls[1], "rename " + temporary[1].str() + " " + c.file);
    EXPECT_EQ(calls[2], "fsync folder " + std::filesystem::canonical(scratch_.Path()).string());
}

INSTANTIATE_TEST_SUITE_P(Zphost, ReplacedFile, ::testing::ValuesIn(kReplaced),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------ a run ended while it writes

struct EndingCase {
    const char* name;
    int signal;
};

const EndingCase kEndings[] = {{"Interrupt", SIGINT}, {"Terminate", SIGTERM}, {"HangUp", SIGHUP}};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class RunEnded : public ::testing::TestWithParam<EndingCase> {
protected:
    const ScratchFolder scratch_;
};

// zphost stops itself at its first write to its new file (the watching
// library raises SIGSTOP there), so the signal comes while the file is
// being written, every time.
TEST_P(RunEnded, WhileAFileIsWrittenRemovesTheNewFileAndLeavesTheOld) {
    const EndingCase& c = GetParam();
    std::string steps;
    for (int i = 0; i < 20; ++i) steps += "0x0210 --type 'WHITE ROOM'\n";
    WriteFile(scratch_.File("big.setup"), steps);
    WriteFile(scratch_.File("keep.syx"), kMasterVolume90);
    const std::string command = Watched("ZPXG_WATCH_STOP=1") + "exec " + ZphostCommand() + " setup " +
                                scratch_.File("big.setup") + " --format syx -o " + scratch_.File("keep.syx") +
                                " 2>/dev/null";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The run starts as from a shell, none of the signals ignored or held.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (const int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
    const std::vector<std::string> during = FilesIn(scratch_);
    ASSERT_EQ(during.size(), 3u);
    EXPECT_TRUE(std::regex_match(during[2], std::regex("zphost-[0-9a-f]{12}\\.tmp"))) << during[2];
    kill(pid, c.signal);
    kill(pid, SIGCONT);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal) << "the run ends by the signal, as without the handler";
    EXPECT_EQ(FilesIn(scratch_), (std::vector<std::string>{"big.setup", "keep.syx"})) << "no temporary file is left";
    EXPECT_EQ(Slurp(scratch_.File("keep.syx")), kMasterVolume90) << "the old file is as it was";
}

INSTANTIATE_TEST_SUITE_P(Zphost, RunEnded, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// The same without the watching library: a song of 40 MB put in place, the
// run stopped from outside once its new file is seen, then ended by SIGTERM.
// A write that ended before its file was seen is tried again.
TEST(RunEnded, InALargeWriteSeenFromOutsideRemovesTheNewFile) {
    const ScratchFolder scratch;
    std::string track;
    for (int i = 0; i < 5'000'000; ++i) track += kNote;
    const std::string song = Smf(0, {track + kEnd});
    WriteFile(scratch.File("my.setup"), kSetupStep);
    const std::string command = "exec " + ZphostCommand() + " setup " + scratch.File("my.setup") + " --into " +
                                scratch.File("song.mid") + " -o " + scratch.File("song.mid") + " 2>/dev/null";
    const std::regex temporary("zphost-[0-9a-f]{12}\\.tmp");
    bool seen = false;
    for (int attempt = 0; attempt < 3 && !seen; ++attempt) {
        WriteFile(scratch.File("song.mid"), song);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            signal(SIGTERM, SIG_DFL);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        while (!seen && waitpid(pid, &status, WNOHANG) == 0) {
            for (const std::string& name : FilesIn(scratch)) seen = seen || std::regex_match(name, temporary);
        }
        if (!seen) continue;  // ended, or ending: waited for above
        kill(pid, SIGSTOP);
        kill(pid, SIGTERM);
        kill(pid, SIGCONT);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The write may have ended between the look and the stop.
        if (WIFEXITED(status)) {
            seen = false;
            continue;
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), SIGTERM);
    }
    ASSERT_TRUE(seen) << "the write ended before its new file was seen, three times";
    EXPECT_EQ(FilesIn(scratch), (std::vector<std::string>{"my.setup", "song.mid"})) << "no temporary file is left";
    EXPECT_TRUE(Slurp(scratch.File("song.mid")) == song) << "the song is as it was";
}

// ------------------------------------------ bytes to a terminal

struct TerminalCase {
    const char* name;
    const char* args;
    bool refused;
    std::string shown;  // what the terminal shows where the output is written
};

const TerminalCase kTerminal[] = {
    {"SyxRefused", "generate 'Master Volume' --format syx", true, ""},
    {"MidRefused", "setup {d}/my.setup --format mid", true, ""},
    {"SyxMeantWithDash", "generate 'Master Volume' --format syx -o -", false, kMasterVolume},
    {"SyxMeantByName", "generate 'Master Volume' --format syx -o /dev/stdout", false, kMasterVolume},
    {"HexIsText", "generate 'Master Volume' --format hex", false, "f0 43 10 4c 00 00 04 7f f7"},
    {"TableIsText", "setup {d}/my.setup", false, "f0 43 10 4c 00 00 04 5a f7"},
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.name; }

class ToATerminal : public ::testing::TestWithParam<TerminalCase> {
protected:
    const ScratchFolder scratch_;
};

// `script` runs zphost on a terminal of its own (a pty), standard output and
// error both on it.
TEST_P(ToATerminal, SyxAndMidAreRefusedUnlessMeant) {
    const TerminalCase& c = GetParam();
    WriteFile(scratch_.File("my.setup"), kSetupStep);
    const std::string zphost = ZphostCommand() + " " + Command(c.args, scratch_);
    const HostRun r = RunCommand("script -qec \"" + Filled(zphost, "\"", "\\\"") + "\" /dev/null < /dev/null");
    const bool said = r.out.find("give -o FILE (or -o -, to mean it)") != std::string::npos;
    EXPECT_EQ(said, c.refused) << r.out;
    EXPECT_EQ(r.status, c.refused ? 2 : 0) << r.out;
    EXPECT_NE(r.out.find(c.shown), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Zphost, ToATerminal, ::testing::ValuesIn(kTerminal),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToATerminal, SaysWhatToGive) {
    const HostRun r = RunCommand("script -qec \"" + ZphostCommand() +
                                 " generate 'Master Volume' --format syx\" /dev/null < /dev/null");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "zphost: --format syx writes bytes, not text, and standard output is a terminal: give -o FILE "
                     "(or -o -, to mean it)\r\n");
}

}  // namespace
}  // namespace zpxg
