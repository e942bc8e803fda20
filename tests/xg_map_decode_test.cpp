// zphost decode of the XG messages beyond the plug-in's groups, area by
// area: each message is read with the name and the value text that the
// public XG parameter tables give (the XG format's document, version 1.23A,
// Tables 3-1 to 3-9; QXGEdit's src/XGParam.cpp for its slips), bulk dumps
// by their block with the checksum checked, requests by what they ask.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host_run.h"

namespace zpxg::testing {
namespace {

struct MapCase {
    const char* name;
    const char* message;  // hex pairs
    const char* row;      // the tsv row after the message: group, label, value, text, part
    const char* note;     // on standard error, or empty
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

const MapCase kCases[] = {
    // System, 00 00 xx: Master Tune is four nibbles about 0400 in tenths of a cent.
    {"MasterTune", "f0 43 10 4c 00 00 00 00 03 0f 0f f7", "System\tMaster Tune\t1023\t-0.1 cents\t", ""},
    {"MasterAttenuator", "f0 43 10 4c 00 00 05 10 f7", "System\tMaster Attenuator\t16\t16\t", ""},
    {"TransposeDown", "f0 43 10 4c 00 00 06 34 f7", "System\tTranspose\t52\t-12 semitones\t", ""},
    {"DrumSetupReset", "f0 43 10 4c 00 00 7d 01 f7", "System\tDrum Setup Reset\t1\t2\t", ""},
    {"AllParameterReset", "f0 43 10 4c 00 00 7f 00 f7", "System\tAll Parameter Reset\t0\tON\t", ""},
    // Effect 1, 02 01 xx, beyond the effect types.
    {"ReverbReturn", "f0 43 10 4c 02 01 0c 40 f7", "Effect 1\tReverb Return\t64\t64\t", ""},
    {"ChorusPanLeft", "f0 43 10 4c 02 01 2d 01 f7", "Effect 1\tChorus Pan\t1\tL63\t", ""},
    {"VariationToChorus", "f0 43 10 4c 02 01 59 20 f7", "Effect 1\tSend Variation To Chorus\t32\t32\t", ""},
    // XG's own default, OFF, which the plug-in's Part does not write back.
    {"VariationPartOff", "f0 43 10 4c 02 01 5b 7f f7", "Effect 1\tVariation Part\t127\tOFF\t", ""},
    {"VariationPartAd", "f0 43 10 4c 02 01 5b 40 f7", "Effect 1\tVariation Part\t64\tAD1\t", ""},
    {"MwVariationDepth", "f0 43 10 4c 02 01 5c 00 f7", "Effect 1\tMW Variation Control Depth\t0\t-64\t", ""},
    // Multi EQ, 02 40 xx: gains -12..+12 dB about 40, frequencies by the EQ table.
    {"EqTypeRock", "f0 43 10 4c 02 40 00 03 f7", "Multi EQ\tEQ Type\t3\tROCK\t", ""},
    {"EqGainTop", "f0 43 10 4c 02 40 01 4c f7", "Multi EQ\tEQ Gain 1\t76\t+12dB\t", ""},
    {"EqFrequency1Default", "f0 43 10 4c 02 40 02 0c f7", "Multi EQ\tEQ Frequency 1\t12\t80Hz\t", ""},
    {"EqFrequency2Default", "f0 43 10 4c 02 40 06 1c f7", "Multi EQ\tEQ Frequency 2\t28\t500Hz\t", ""},
    {"EqFrequency4Default", "f0 43 10 4c 02 40 0e 2e f7", "Multi EQ\tEQ Frequency 4\t46\t4.0kHz\t", ""},
    {"EqQDefault", "f0 43 10 4c 02 40 03 07 f7", "Multi EQ\tEQ Q 1\t7\t0.7\t", ""},
    {"EqShapePeaking", "f0 43 10 4c 02 40 14 01 f7", "Multi EQ\tEQ Shape 5\t1\tPEAKING\t", ""},
    // Effect 2, 03 nn xx: the Insertion blocks' common part.
    {"Insertion2PartOff", "f0 43 10 4c 03 01 0c 7f f7", "Insertion2 Common\tInsertion Part\t127\tOFF\t", ""},
    {"Insertion1Ac2Depth", "f0 43 10 4c 03 00 11 7f f7", "Insertion1 Common\tAC2 Insertion Control Depth\t127\t+63\t", ""},
    // Multi Part, 08 nn xx.
    {"BankMsbOfPart10", "f0 43 10 4c 08 09 01 7f f7", "Multi Part\tBank Select MSB\t127\t127\t10", ""},
    {"ProgramNumber", "f0 43 10 4c 08 00 03 00 f7", "Multi Part\tProgram Number\t0\t1\t1", ""},
    {"RcvChannelOff", "f0 43 10 4c 08 01 04 7f f7", "Multi Part\tRcv Channel\t127\tOFF\t2", ""},
    {"MonoMode", "f0 43 10 4c 08 02 05 00 f7", "Multi Part\tMono/Poly Mode\t0\tMONO\t3", ""},
    {"SameNoteInst", "f0 43 10 4c 08 09 06 02 f7", "Multi Part\tSame Note Key On Assign\t2\tINST\t10", ""},
    {"PartModeDrums2", "f0 43 10 4c 08 0f 07 03 f7", "Multi Part\tPart Mode\t3\tDRUMS2\t16", ""},
    {"NoteShiftUp", "f0 43 10 4c 08 00 08 4c f7", "Multi Part\tNote Shift\t76\t+12 semitones\t1", ""},
    {"VolumeOfPart32", "f0 43 10 4c 08 1f 0b 64 f7", "Multi Part\tVolume\t100\t100\t32", ""},
    {"PanRandom", "f0 43 10 4c 08 00 0e 00 f7", "Multi Part\tPan\t0\tRandom\t1", ""},
    {"PanRight", "f0 43 10 4c 08 00 0e 7f f7", "Multi Part\tPan\t127\tR63\t1", ""},
    {"NoteLimitLowest", "f0 43 10 4c 08 00 0f 00 f7", "Multi Part\tNote Limit Low\t0\tC-2\t1", ""},
    {"NoteLimitHighest", "f0 43 10 4c 08 00 10 7f f7", "Multi Part\tNote Limit High\t127\tG8\t1", ""},
    {"ReverbSend", "f0 43 10 4c 08 00 13 28 f7", "Multi Part\tReverb Send\t40\t40\t1", ""},
    {"BendPitchDefault", "f0 43 10 4c 08 00 23 42 f7", "Multi Part\tBend Pitch Control\t66\t+2 semitones\t1", ""},
    {"CatFilterTop", "f0 43 10 4c 08 00 4e 7f f7", "Multi Part\tCAT Filter Control\t127\t+9450 cents\t1", ""},
    {"RcvNrpnOff", "f0 43 10 4c 08 00 37 00 f7", "Multi Part\tRcv NRPN\t0\tOFF\t1", ""},
    {"ScaleTuningCSharp", "f0 43 10 4c 08 00 42 4a f7", "Multi Part\tScale Tuning C#\t74\t+10 cents\t1", ""},
    {"Ac1Controller", "f0 43 10 4c 08 00 59 10 f7", "Multi Part\tAC1 Controller Number\t16\t16\t1", ""},
    {"VelocityLimitLow", "f0 43 10 4c 08 00 6d 01 f7", "Multi Part\tVelocity Limit Low\t1\t1\t1", ""},
    {"PartEqRaw", "f0 43 10 4c 08 00 72 40 f7", "Multi Part\tEQ Bass Gain\t64\t64\t1", ""},
    {"VolumeOutOfRangeNoted", "f0 43 10 4c 08 00 6d 00 f7", "Multi Part\tVelocity Limit Low\t0\t0\t1",
     "lies outside the range of Velocity Limit Low, 1..127"},
    // A/D Part, 10 nn xx, and A/D Setup, 11 00 nn.
    {"AdInputLine", "f0 43 10 4c 10 00 00 01 f7", "A/D Part\tInput Gain, A/D 1\t1\tLINE\t", ""},
    {"AdRcvChannelB1", "f0 43 10 4c 10 01 04 10 f7", "A/D Part\tRcv Channel, A/D 2\t16\t17\t", ""},
    {"AdSetupStereo", "f0 43 10 4c 11 00 00 01 f7", "A/D Setup\tA/D Setup, A/D 1\t1\tSTEREO\t", ""},
    // Drum Setup n, 3n rr xx, rr the note.
    {"DrumLevel", "f0 43 10 4c 30 26 02 64 f7", "Drum Setup 1\tLevel, note 38\t100\t100\t", ""},
    {"DrumPanRandom", "f0 43 10 4c 32 24 04 00 f7", "Drum Setup 3\tPan, note 36\t0\tRandom\t", ""},
    {"DrumAlternateGroupOff", "f0 43 10 4c 30 2a 03 00 f7", "Drum Setup 1\tAlternate Group, note 42\t0\tOFF\t", ""},
    {"DrumKeyAssignMulti", "f0 43 10 4c 33 2a 08 01 f7", "Drum Setup 4\tKey Assign, note 42\t1\tMULTI\t", ""},
    {"DrumPitchCoarse", "f0 43 10 4c 31 24 00 3e f7", "Drum Setup 2\tPitch Coarse, note 36\t62\t-2\t", ""},
    // Display: letters from any place, bitmap bytes.
    {"DisplayLetters", "f0 43 10 4c 06 00 00 48 69 21 f7", "Display\tLetters\t3\tHi!\t", ""},
    {"DisplayLettersLater", "f0 43 10 4c 06 00 1e 4f 4b f7", "Display\tLetters from 31\t2\tOK\t", ""},
    {"DisplayBitmap", "f0 43 10 4c 07 00 00 01 02 03 f7", "Display\tBitmap\t3\t3 bytes\t", ""},
    // Bulk dumps: byte count, address, data and checksum sum to 0 in seven bits.
    {"SystemBulkDump", "f0 43 00 4c 00 07 00 00 00 00 04 00 00 7f 00 40 36 f7", "System\tBulk dump\t7\t7 bytes\t", ""},
    {"BulkDumpBadChecksum", "f0 43 00 4c 00 07 00 00 00 00 04 00 00 7f 00 40 37 f7",
     "System\tBulk dump\t7\t7 bytes\t", "an XG bulk dump: its checksum is 37, where its bytes need 36"},
    {"DrumBulkDump", "f0 43 00 4c 00 01 30 24 00 40 6b f7", "Drum Setup 1\tBulk dump, note 36\t1\t1 byte\t",
     "the block Drum Setup 1 holds 16 bytes"},
    // Requests, by what they ask.
    {"DumpRequestOfPart", "f0 43 20 4c 08 02 00 f7", "Multi Part\tDump request\t0\t\t3", ""},
    {"ParameterRequest", "f0 43 30 4c 02 40 00 f7", "Multi EQ\tRequest EQ Type\t0\t\t", ""},
};

class MapMessage : public ::testing::TestWithParam<MapCase> {
protected:
    const ScratchFolder scratch_;
};

std::string Bytes(const char* hex) {
    std::istringstream in(hex);
    std::string out;
    for (std::string pair; in >> pair;) out += static_cast<char>(std::stoi(pair, nullptr, 16));
    return out;
}

TEST_P(MapMessage, ReadsAsTheXgTablesNameIt) {
    const MapCase& c = GetParam();
    const std::string path = scratch_.File("one.syx");
    WriteFile(path, Bytes(c.message));
    const HostRun r = Zphost("decode " + path + " --format tsv");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), std::vector<std::string>{std::string("\t") + c.message + "\t" + c.row}) << r.err;
    if (*c.note) {
        EXPECT_NE(r.err.find(c.note), std::string::npos) << r.err;
    } else {
        EXPECT_EQ(r.err.find("offset"), std::string::npos) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Areas, MapMessage, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What stays a note: addresses outside the tables, and a wrong size.
TEST(MapMessage, LeavesWhatTheTablesDoNotHold) {
    const ScratchFolder scratch;
    const std::string path = scratch.File("others.syx");
    WriteFile(path, Bytes("f0 43 10 4c 05 00 00 00 f7 "       // no such area
                          "f0 43 10 4c 02 40 08 00 f7 "       // Multi EQ's unused 08
                          "f0 43 10 4c 08 00 0b 64 00 f7 "    // Volume with two data bytes
                          "f0 43 10 4c 06 00 1f 41 42 f7 "    // two letters where one fits
                          "f0 43 00 4c 00 01 05 00 00 00 7a f7"));  // a dump of no block
    const HostRun r = Zphost("decode " + path + " --format tsv");
    EXPECT_EQ(r.out, "") << r.err;
    for (const char* note : {"offset 0: unknown XG address 05 00 00", "offset 9: unknown XG address 02 40 08",
                             "offset 18: XG address 08 00 0b (Multi Part Volume) takes 1 data byte, the message has 2",
                             "offset 28: XG address 06 00 1f (Display Letters) takes 1 to 1 data byte",
                             "offset 38: an XG bulk dump of unknown XG address 05 00 00"}) {
        EXPECT_NE(r.err.find(note), std::string::npos) << note << "\nin:\n" << r.err;
    }
}

}  // namespace
}  // namespace zpxg::testing
