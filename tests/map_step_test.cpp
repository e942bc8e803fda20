// Steps of the XG map: each writes the parameter changes of the records it
// sets, in the order given, byte for byte as the public XG parameter change
// tables lay them out (F0 43 10 4C, the address a1 a2 a3, the data, F7),
// the bytes worked out here by hand from the tables' addresses, ranges and
// readings; a voice by its name as the public XG voice list numbers it; and
// the steps the map cannot write refused with why, as usage errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host_run.h"
#include "tests/scratch_folder.h"
#include "tests/syx_messages.h"

namespace zpxg::testing {
namespace {

struct WrittenCase {
    const char* name;
    const char* step;
    std::vector<std::string> messages;  // hex, F0 ... F7
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

const WrittenCase kWritten[] = {
    // Multi Part 08 nn xx, nn the part less one.
    {"VolumeOfPartOne", R"("Multi Part" --part 1 --text Volume=100)", {"f0 43 10 4c 08 00 0b 64 f7"}},
    {"PanRandomOfPart16ByIndex", R"("Multi Part" --part 16 --set 14=0)", {"f0 43 10 4c 08 0f 0e 00 f7"}},
    {"PanByText", R"("Multi Part" --part 3 --text pan=R10)", {"f0 43 10 4c 08 02 0e 4a f7"}},
    // 64 - 12 = 52, 0x34.
    {"NoteShiftOfPart32", R"("Multi Part" --part 32 --text "Note Shift=-12")", {"f0 43 10 4c 08 1f 08 34 f7"}},
    {"RcvChannelOff", R"("Multi Part" --part 2 --text "Rcv Channel=OFF")", {"f0 43 10 4c 08 01 04 7f f7"}},
    {"RcvChannelSeventeen", R"("Multi Part" --part 2 --text "Rcv Channel=17")", {"f0 43 10 4c 08 01 04 10 f7"}},
    {"InTheOrderOfTheOptions", R"("Multi Part" --part 1 --text "Part Mode=DRUMS1" --text "Mono/Poly Mode=MONO")",
     {"f0 43 10 4c 08 00 07 02 f7", "f0 43 10 4c 08 00 05 00 f7"}},
    {"NoteLimitByNoteName", R"("Multi Part" --part 5 --text "Note Limit Low=C3")", {"f0 43 10 4c 08 04 0f 3c f7"}},
    {"PartEqRaw", R"("Multi Part" --part 1 --set 0x72=70)", {"f0 43 10 4c 08 00 72 46 f7"}},
    // Drum Setup n: 3n rr xx, rr the note.
    {"DrumLevelOfNote36", R"("Drum Setup 1" --note 36 --text Level=100)", {"f0 43 10 4c 30 24 02 64 f7"}},
    {"DrumNoteByName", R"("Drum Setup 2" --note C#1 --text "Pitch Coarse=-2")", {"f0 43 10 4c 31 25 00 3e f7"}},
    {"DrumLastNote", R"("Drum Setup 4" --note 91 --text Pan=Random)", {"f0 43 10 4c 33 5b 04 00 f7"}},
    {"DrumFirstNote", R"("Drum Setup 3" --note 13 --text "Alternate Group=OFF")", {"f0 43 10 4c 32 0d 03 00 f7"}},
    // Master Tune: four nibbles of tenths of a cent about 1024 (1024 + 100 = 0x464).
    {"MasterTuneShortUnit", R"(System --text "Master Tune=+10.0c")", {"f0 43 10 4c 00 00 00 00 04 06 04 f7"}},
    {"MasterTuneLowest", R"(System --text "Master Tune=-102.4 cents")", {"f0 43 10 4c 00 00 00 00 00 00 00 f7"}},
    {"Transpose", R"(System --text Transpose=+12)", {"f0 43 10 4c 00 00 06 4c f7"}},
    {"AllParameterReset", R"(System --text "All Parameter Reset=ON")", {"f0 43 10 4c 00 00 7f 00 f7"}},
    // Multi EQ 02 40 xx; 1.0kHz is the 35th frequency of XG's EQ table (0x22).
    {"EqTypeAndGain", R"("Multi EQ" --text "EQ Type=ROCK" --text "EQ Gain 1=+6dB")",
     {"f0 43 10 4c 02 40 00 03 f7", "f0 43 10 4c 02 40 01 46 f7"}},
    {"EqFrequency", R"("Multi EQ" --text "EQ Frequency 1=1.0kHz")", {"f0 43 10 4c 02 40 02 22 f7"}},
    // Effect 1 02 01 xx and the Insertion blocks' common part 03 nn xx.
    {"ReturnsAndPans", R"("Effect 1" --text "Reverb Return=50" --text "Chorus Pan=L10")",
     {"f0 43 10 4c 02 01 0c 32 f7", "f0 43 10 4c 02 01 2d 36 f7"}},
    {"InsertionDepth", R"("Insertion1 Common" --text "MW Insertion Control Depth=+10")",
     {"f0 43 10 4c 03 00 0d 4a f7"}},
    {"InsertionTwoDepth", R"("Insertion2 Common" --set 17=0)", {"f0 43 10 4c 03 01 11 00 f7"}},
    // A/D Part 10 nn xx; A/D Setup 11 00 nn.
    {"AdInputGain", R"("A/D Part" --part 1 --text "Input Gain=LINE")", {"f0 43 10 4c 10 00 00 01 f7"}},
    {"AdSetupOfPartTwo", R"("A/D Setup" --part 2 --text "A/D Setup=STEREO")", {"f0 43 10 4c 11 00 01 01 f7"}},
    // The display's letters 06 00 00, one byte each.
    {"DisplayLetters", R"(Display --text "Letters=Hi XG")", {"f0 43 10 4c 06 00 00 48 69 20 58 47 f7"}},
    // The voice list: GrandPno 0/0/1, MelloGrP 0/18/1, CuttngNz (SFX) 64/0/1,
    // Jazz Kit 127/0/33; Program Number carries the program less one.
    {"VoiceGrandPno", R"("Multi Part" --part 1 --text Voice=GrandPno)",
     {"f0 43 10 4c 08 00 01 00 f7", "f0 43 10 4c 08 00 02 00 f7", "f0 43 10 4c 08 00 03 00 f7"}},
    {"VoiceCaseIgnored", R"("Multi Part" --part 2 --text voice=mellogrp)",
     {"f0 43 10 4c 08 01 01 00 f7", "f0 43 10 4c 08 01 02 12 f7", "f0 43 10 4c 08 01 03 00 f7"}},
    {"VoiceSfx", R"("Multi Part" --part 3 --text Voice=CuttngNz --text Volume=90)",
     {"f0 43 10 4c 08 02 01 40 f7", "f0 43 10 4c 08 02 02 00 f7", "f0 43 10 4c 08 02 03 00 f7",
      "f0 43 10 4c 08 02 0b 5a f7"}},
    {"VoiceDrumKit", R"("Multi Part" --part 10 --text "Voice=Jazz Kit")",
     {"f0 43 10 4c 08 09 01 7f f7", "f0 43 10 4c 08 09 02 00 f7", "f0 43 10 4c 08 09 03 20 f7"}},
};

class MapStepWrites : public ::testing::TestWithParam<WrittenCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(MapStepWrites, TheMessagesOfTheRecordsItSetsByteForByte) {
    const WrittenCase& c = GetParam();
    const std::string steps = scratch_.File("steps.txt"), syx = scratch_.File("out.syx");
    WriteFile(steps, std::string(c.step) + "\n");
    const HostRun made = Zphost("setup " + steps + " --format syx -o " + syx);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(MessagesOf(Slurp(syx)), c.messages);
    // generate takes the same step from its command line, and hex shows each message.
    const HostRun hex = Zphost("setup " + steps + " --format hex");
    ASSERT_EQ(hex.status, 0) << hex.err;
    for (const std::string& m : c.messages) EXPECT_NE(hex.out.find(m + "\n"), std::string::npos) << hex.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, MapStepWrites, ::testing::ValuesIn(kWritten),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    const char* step;
    const char* said;  // a part of the error
    int status = 2;    // a usage error; 1 for a value refused, as the plug-in's
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase kRefused[] = {
    {"SetsNoRecord", R"("Multi Part" --part 1)", "sets no record"},
    {"PartMissing", R"("Multi Part" --text Volume=100)", "--part N names it"},
    {"PartPastTheLast", R"("Multi Part" --part 33 --text Volume=1)", "--part is 1 to 32, not 33"},
    {"AdPartPastTheLast", R"("A/D Part" --part 65 --text Volume=1)", "--part is 1 to 64, not 65"},
    {"NoteMissing", R"("Drum Setup 1" --text Level=1)", "--note NOTE names it"},
    {"NoteBelowTheDrumMap", R"("Drum Setup 1" --note 12 --text Level=1)", "--note is a drum note, 13 to 91"},
    {"NoteNameOutsideTheDrumMap", R"("Drum Setup 1" --note C7 --text Level=1)", "not C7"},
    {"PartOnADrumSetup", R"("Drum Setup 1" --note 36 --part 1 --text Level=1)", "--part cannot act"},
    {"PartOnSystem", R"(System --part 1 --text Transpose=0)", "--part cannot act"},
    {"NoteOnSystem", R"(System --note 36 --text Transpose=0)", "--note cannot act"},
    {"NoteOnMultiPart", R"("Multi Part" --part 1 --note 36 --text Volume=1)", "--note is for the Drum Setup groups"},
    {"NoteOnAPluginGroup", R"(Detune --note 36 --text 0=0)", "--note cannot act"},
    {"TextOutOfRange", R"("Multi Part" --part 1 --text Volume=128)", "Volume takes 0 to 127", 1},
    {"SetOutOfRange", R"("Multi Part" --part 1 --set 11=200)", "Volume takes 0 to 127", 1},
    {"TextThatDoesNotRead", R"("Multi Part" --part 1 --text Pan=Left)", "Pan takes Random, or L63 to R63", 1},
    {"WordsItDoesNotTake", R"("Multi Part" --part 1 --text "Mono/Poly Mode=STEREO")", "one of MONO, POLY", 1},
    {"MasterTuneTooHigh", R"(System --text "Master Tune=+200c")", "Master Tune takes", 1},
    {"SetTwice", R"("Multi Part" --part 1 --text Volume=1 --set 11=2)", "set twice"},
    {"NoSuchIndex", R"("Multi Part" --part 1 --set 0x70=1)", "has no record 112"},
    {"NoSuchName", R"("Multi Part" --part 1 --text Volumen=1)", "did you mean \"Volume\"?"},
    {"NoSuchVoice", R"("Multi Part" --part 1 --text Voice=GrandPiano)", "no voice named \"GrandPiano\"", 1},
    {"VoiceBySet", R"("Multi Part" --part 1 --set Voice=1)", "--text Voice=NAME"},
    {"Only", R"("Multi Part" --part 1 --only 11 --text Volume=1)", "--only"},
    {"Edit", R"("Multi Part" --part 1 --edit 11)", "no dialog"},
    {"Type", R"("Effect 1" --type "HALL 1" --text "Reverb Return=1")", "no effect type"},
    {"LettersTooLong", R"(Display --text "Letters=0123456789012345678901234567890123")", "1 to 32 letters", 1},
    {"Bitmap", R"(Display --set 1=0)", "a step of its bytes"},
    // Addresses a plug-in group covers, refused with that group's name.
    {"Detune", R"("Multi Part" --part 1 --set 9=128)", "the plug-in's group \"Detune\""},
    {"DryLevel", R"("Multi Part" --part 4 --text "Dry Level=100")", "the plug-in's group \"Dry Level\""},
    {"MwPitch", R"("Multi Part" --part 1 --set 0x1d=64)", "the plug-in's group \"MW Pitch Control\""},
    {"MasterVolume", R"(System --text "Master Volume=100")", "the plug-in's group \"Master Volume\""},
    {"XgSystemOn", R"(System --text "XG System ON=ON")", "the plug-in's group \"XG System ON\""},
    {"ReverbType", R"("Effect 1" --set 0=256)", "the plug-in's group \"Reverb Parameter\""},
    {"ChorusParameter", R"("Effect 1" --set 0x24=1)", "the plug-in's group \"Chorus Parameter\""},
    {"VariationConnection", R"("Effect 1" --set 0x5a=1)", "the plug-in's group \"Variation Parameter\""},
    {"InsertionPart", R"("Insertion2 Common" --set 12=0)", "the plug-in's group \"Insertion2 Parameter\""},
};

class MapStepRefused : public ::testing::TestWithParam<RefusedCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(MapStepRefused, AsAUsageErrorThatSaysWhyAndWritesNothing) {
    const RefusedCase& c = GetParam();
    const std::string steps = scratch_.File("steps.txt"), syx = scratch_.File("out.syx");
    WriteFile(steps, std::string("\"Multi Part\" --part 2 --text Volume=90\n") + c.step + "\n");
    const HostRun made = Zphost("setup " + steps + " --format syx -o " + syx);
    EXPECT_EQ(made.status, c.status) << made.err;
    EXPECT_NE(made.err.find(steps + ":2: "), std::string::npos) << made.err;
    EXPECT_NE(made.err.find(c.said), std::string::npos) << made.err;
    EXPECT_FALSE(FileExists(syx));
}

INSTANTIATE_TEST_SUITE_P(Cases, MapStepRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// generate takes a map group as it takes the plug-in's: its table, its
// messages as syx and into a song.
TEST(MapStepGenerate, WritesTheTableAndTheMessages) {
    const ScratchFolder scratch;
    const HostRun table = Zphost("generate \"Multi Part\" --part 1 --text Volume=100 --text Pan=L16");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out,
              "#    name     value  text  message\n"
              "11   Volume     100  100   f0 43 10 4c 08 00 0b 64 f7\n"
              "14   Pan         48  L16   f0 43 10 4c 08 00 0e 30 f7\n");
    const std::string syx = scratch.File("v.syx");
    ASSERT_EQ(Zphost("generate \"Drum Setup 1\" --note C1 --text Level=100 -o " + syx).status, 0);
    EXPECT_EQ(MessagesOf(Slurp(syx)), std::vector<std::string>{"f0 43 10 4c 30 24 02 64 f7"});
    const std::string mid = scratch.File("v.mid");
    ASSERT_EQ(Zphost("generate System --text Transpose=+12 -o " + mid).status, 0);
    EXPECT_NE(Zphost("decode " + mid).out.find("f0 43 10 4c 00 00 06 4c f7"), std::string::npos);
    const HostRun refused = Zphost("generate \"Multi Part\" --text Volume=100 -o " + syx);
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("--part N names it"), std::string::npos) << refused.err;
    const HostRun mistyped = Zphost("generate \"multi part\" --part 1 --text Volume=100");
    EXPECT_EQ(mistyped.status, 2);
    EXPECT_NE(mistyped.err.find("did you mean \"Multi Part\"?"), std::string::npos) << mistyped.err;
}

}  // namespace
}  // namespace zpxg::testing
