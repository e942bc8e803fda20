// zphost decode: .syx and .mid files read back to what the plug-in shows,
// the effect type in force, notes on what is not read, and broken input.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "catalogue/effect_types.h"
#include "catalogue/group_table.h"
#include "tests/host_run.h"

namespace zpxg::testing {
namespace {

using Bytes = std::vector<int>;

std::string Chars(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

struct DecodeCase {
    const char* name;
    const char* extension;
    Bytes file;
    std::vector<std::string> rows;  // the tsv output
    int status;
    std::vector<std::string> notes;  // each somewhere on standard error
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

const DecodeCase kDecodeCases[] = {
    {"Format1TempoMapRunningStatusPackets", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6,       // header chunk, 6 bytes
      0, 1,                                 // format 1
      0, 2,                                 // two tracks
      0, 96,                                // 96 ticks a quarter note
      'M', 'T', 'r', 'k', 0, 0, 0, 18,      // tempo track, 18 bytes
      0x00, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20,  // tick 0: 500,000 us a quarter
      0x60, 0xFF, 0x51, 3, 0x0F, 0x42, 0x40,  // tick 96: 1,000,000 us a quarter
      0x00, 0xFF, 0x2F, 0,                  // end of track
      'M', 'T', 'r', 'k', 0, 0, 0, 53,      // second track, 53 bytes
      0x00, 0x90, 0x3C, 0x40,               // tick 0: note on
      0x10, 0x3E, 0x40,                     // tick 16: another, running status
      0x00, 0xFF, 0x01, 3, 'a', 'b', 'c',   // a text event
      0x81, 0x30, 0xF0, 5, 0x43, 0x10, 0x4C, 0x02, 0x01,  // tick 192: first packet
      0x0A, 0xF7, 3, 0x02, 0x12, 0xF7,      // tick 202: last packet, Reverb parameter 1 = 18
      0x00, 0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7,  // GM System On, not XG
      0x00, 0xF0, 9, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x00, 0x64, 0xF7,  // Variation parameter 1 = 100
      0x00, 0xFF, 0x2F, 0},                 // end of track
     // 96 ticks at 0.5 s and 106 at 1 s a quarter: 500 + 1104.17 ms.
     {"1604.2\tf0 43 10 4c 02 01 02 12 f7\tReverb Parameter\tXG:Rev Reverb Time\t18\t2.1s\t",
      "1604.2\tf0 43 10 4c 02 01 42 00 64 f7\tVariation Parameter\tXG:Var Lch Delay\t100\t10.0ms\t"},
     0,
     // Two tempo events and a text event.
     {"2 tracks: 2 XG parameter changes, 2 channel messages and 3 meta events read",
      "offset 77: GM System On, not XG"}},
    {"BlockDefaultsAndTypeInForce", "syx",
     {0xF0, 0x43, 0x10, 0x4C, 0x03, 0x00, 0x02, 0x28, 0xF7,        // Insertion 1 parameter 1, DISTORTION
      0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x22, 0x06, 0xF7,        // Chorus parameter 1, CHORUS 1
      0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x20, 0x55, 0x00, 0xF7,  // Chorus type VOICE CANCEL
      0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x22, 0x06, 0xF7,        // parameter 1: VOICE CANCEL has none
      0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,        // XG System ON: CHORUS 1 again
      0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x22, 0x06, 0xF7},       // Chorus parameter 1
     {"\tf0 43 10 4c 03 00 02 28 f7\tInsertion1 Parameter\tXG:Ins1 Drive\t40\t40\t",
      "\tf0 43 10 4c 02 01 22 06 f7\tChorus Parameter\tXG:Crs LFO Freq\t6\t0.25Hz\t",
      "\tf0 43 10 4c 02 01 20 55 00 f7\tChorus Parameter\tXG:Crs EffectType\t21760\tVOICE CANCEL\t",
      "\tf0 43 10 4c 02 01 22 06 f7\tEffect 1\tChorus Parameter 1\t6\t6\t",
      "\tf0 43 10 4c 00 00 7e 00 f7\tXG System ON\tXG: XG System ON\t0\t0.00\t",
      "\tf0 43 10 4c 02 01 22 06 f7\tChorus Parameter\tXG:Crs LFO Freq\t6\t0.25Hz\t"},
     0,
     {"offset 28: Chorus Parameter with effect type VOICE CANCEL has no parameter at 02 01 22"}},
    {"PartsOtherMakersAndStrays", "syx",
     {0xF0, 0x43, 0x10, 0x4C, 0x08, 0x05, 0x11, 0x40, 0xF7,        // Dry Level of part 6
      0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x09, 0x07, 0x0B, 0xF7,  // Detune of part 1, nibbles 7 and 11
      0x12, 0x34,                                                  // two bytes outside any message
      0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7,  // another maker's
      0xF0, 0x43, 0x10, 0x4C, 0x05, 0x00, 0x00, 0x00, 0xF7,        // no such XG address
      0xF0, 0x43, 0x10, 0x4C, 0x08, 0x20, 0x11, 0x40, 0xF7,        // part 33 does not exist
      0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0x00, 0xF7}, // Master Volume with two data bytes
     {"\tf0 43 10 4c 08 05 11 40 f7\tDry Level\tXG: DryLevel\t64\t64\t6",
      "\tf0 43 10 4c 08 00 09 07 0b f7\tDetune\tXG: Detune\t123\t-0.5Hz\t1"},
     0,
     {"offset 19: 2 bytes outside any SysEx", "offset 21: GS Reset, not XG", "offset 32: unknown XG address 05 00 00",
      "offset 41: unknown XG address 08 20 11", "offset 50: XG address 00 00 04 takes 1 data bytes"}},
    {"MessagesSentAgainReadAsTheFirstTime", "syx",
     {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,        // Master Volume 100
      0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7,        // 127
      0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,        // 100 again
      0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x09, 0x07, 0x0B, 0xF7,  // Detune of part 1, nibbles 7 and 11
      0xF0, 0x43, 0x10, 0x4C, 0x08, 0x05, 0x11, 0x40, 0xF7,        // Dry Level of part 6
      0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x09, 0x07, 0x0B, 0xF7,  // the Detune again
      0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x11, 0x40, 0xF7},       // Dry Level of part 1
     {"\tf0 43 10 4c 00 00 04 64 f7\tMaster Volume\tXG: M.Volume\t100\t100\t",
      "\tf0 43 10 4c 00 00 04 7f f7\tMaster Volume\tXG: M.Volume\t127\t127\t",
      "\tf0 43 10 4c 00 00 04 64 f7\tMaster Volume\tXG: M.Volume\t100\t100\t",
      "\tf0 43 10 4c 08 00 09 07 0b f7\tDetune\tXG: Detune\t123\t-0.5Hz\t1",
      "\tf0 43 10 4c 08 05 11 40 f7\tDry Level\tXG: DryLevel\t64\t64\t6",
      "\tf0 43 10 4c 08 00 09 07 0b f7\tDetune\tXG: Detune\t123\t-0.5Hz\t1",
      "\tf0 43 10 4c 08 00 11 40 f7\tDry Level\tXG: DryLevel\t64\t64\t1"},
     0,
     {"7 XG parameter changes read"}},
    {"SyxCutShort", "syx",
     {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,  // Master Volume 100
      0xF0, 0x43, 0x10},                                     // cut off
     {"\tf0 43 10 4c 00 00 04 64 f7\tMaster Volume\tXG: M.Volume\t100\t100\t"},
     1,
     {"offset 9: broken input: the SysEx message has no F7: the file ends"}},
    {"SyxStatusInside", "syx",
     {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0x90, 0xF7},
     {},
     1,
     {"offset 0: broken input: the SysEx message has no F7: a status byte 0x90 at offset 8"}},
    {"ChunkPastTheEnd", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // format 0, one track, 480 ticks
      'M', 'T', 'r', 'k', 0, 0, 1, 0,                          // claims 256 bytes
      0x00, 0xFF, 0x2F, 0},
     {},
     1,
     {"offset 14: broken input: the chunk's length 256 runs past the end of the file"}},
    {"SysexLeftOpen", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0,  // format 1, two tracks
      'M', 'T', 'r', 'k', 0, 0, 0, 11,
      0x00, 0xF0, 8, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,  // Master Volume 100
      'M', 'T', 'r', 'k', 0, 0, 0, 8,
      0x00, 0xF0, 5, 0x43, 0x10, 0x4C, 0x00, 0x00},            // never finished
     {"0.0\tf0 43 10 4c 00 00 04 64 f7\tMaster Volume\tXG: M.Volume\t100\t100\t"},
     1,
     {"offset 41: broken input: the SysEx message has no F7: its track ends"}},
    {"StrayBytesAfterTheLastChunk", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // format 0, one track, 480 ticks
      'M', 'T', 'r', 'k', 0, 0, 0, 15,                         // offset 14: 15 bytes
      0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,  // Master Volume 100
      0x00, 0xFF, 0x2F, 0x00,                                  // end of track
      0x00, 0x00, 0x1A},                                       // offset 37: three stray bytes
     {"0.0\tf0 43 10 4c 00 00 04 64 f7\tMaster Volume\tXG: M.Volume\t100\t100\t"},
     0,
     {"offset 37: 3 stray bytes after the last chunk, too few for a chunk: not read"}},
    // The same one-track file stored twice back to back: the header names
    // one track, and the second copy past it is told of, not read.
    {"AFileStoredTwice", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // format 0, one track, 480 ticks
      'M', 'T', 'r', 'k', 0, 0, 0, 15,                         // offset 14: 15 bytes
      0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,  // Master Volume 100
      0x00, 0xFF, 0x2F, 0x00,                                  // end of track
      'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // offset 37: the same header
      'M', 'T', 'r', 'k', 0, 0, 0, 15,                         // offset 51: the same track
      0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,
      0x00, 0xFF, 0x2F, 0x00},
     {"0.0\tf0 43 10 4c 00 00 04 64 f7\tMaster Volume\tXG: M.Volume\t100\t100\t"},
     0,
     {"offset 37: a chunk \"MThd\" past the 1 track that the header names: skipped",
      "offset 51: a chunk \"MTrk\" past the 1 track that the header names: skipped"}},
    // Past the tracks that the header names, where common readers do not
    // read, a chunk cut short is no fault.
    {"AChunkCutShortPastTheCountedTracks", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // format 0, one track
      'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00,
      'J', 'U', 'N', 'K', 0, 0, 0, 9},                         // offset 26: claims 9 bytes, holds none
     {},
     0,
     {"offset 26: 8 bytes past the 1 track that the header names, not a whole chunk: skipped"}},
    {"NotAMidiFile", "mid",
     {'R', 'I', 'F', 'F', 0, 0, 0, 0},
     {},
     1,
     {"offset 0: broken input: the file does not begin with an MThd chunk"}},
    {"DataByteWithoutStatus", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
      'M', 'T', 'r', 'k', 0, 0, 0, 4,
      0x00, 0x3C, 0x40, 0x00},
     {},
     1,
     {"offset 22: broken input: a data byte 0x3C where an event's status belongs"}},
    {"SeveralMessagesInOneSysexEvent", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // format 0, one track, 480 ticks
      'M', 'T', 'r', 'k', 0, 0, 0, 24,
      0x00, 0xF0, 17,                                        // tick 0: a SysEx event of 17 bytes
      0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,        //   Master Volume 100
      0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x11, 0x40, 0xF7,  //   Dry Level of part 1
      0x00, 0xFF, 0x2F, 0},
     {"0.0\tf0 43 10 4c 00 00 04 64 f7\tMaster Volume\tXG: M.Volume\t100\t100\t",
      "0.0\tf0 43 10 4c 08 00 11 40 f7\tDry Level\tXG: DryLevel\t64\t64\t1"},
     0,
     {}},
    {"CutInsideATrack", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
      'M', 'T', 'r', 'k', 0, 0, 0, 100,                      // 100 bytes promised
      0x00, 0xF0, 8, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,  // Master Volume 100
      0x00, 0xF0, 8, 0x43, 0x10, 0x4C, 0x08},                // the file ends here
     {"0.0\tf0 43 10 4c 00 00 04 64 f7\tMaster Volume\tXG: M.Volume\t100\t100\t"},
     1,
     {"offset 14: broken input: the chunk's length 100 runs past the end of the file"}},
    {"HeaderAlone", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0},  // one track promised, none there
     {},
     1,
     {"offset 10: broken input: the header names 1 tracks, the file holds 0"}},
    {"ZeroTicksAFrame", "mid",
     {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1,
      0xE7, 0x00,                                            // 25 frames a second, no ticks a frame
      'M', 'T', 'r', 'k', 0, 0, 0, 15,
      0x10, 0xF0, 8, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,
      0x00, 0xFF, 0x2F, 0},
     {},
     1,
     {"offset 12: broken input: zero ticks a frame"}},
    {"TypeThePluginDoesNotHave", "syx",
     {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x10, 0x00, 0xF7,  // Variation type WHITE ROOM
      0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x00, 0x00, 0xF7,  // offset 10: type 0/0, NO EFFECT
      0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x00, 0x05, 0xF7,  // offset 20: parameter 1 of no known type
      0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x40, 0xF7,        // offset 30: a type message cut to one byte
      0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x00, 0x05, 0xF7,  // offset 39: again of no known type
      0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x05, 0x00, 0xF7,  // type DELAY LCR
      0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x00, 0x05, 0xF7}, // Lch Delay 0.5 ms
     {"\tf0 43 10 4c 02 01 40 10 00 f7\tVariation Parameter\tXG:Var EffectType\t4096\tWHITE ROOM\t",
      "\tf0 43 10 4c 02 01 40 00 00 f7\tEffect 1\tVariation Type\t0\t0/0\t",
      "\tf0 43 10 4c 02 01 42 00 05 f7\tEffect 1\tVariation Parameter 1\t5\t5\t",
      "\tf0 43 10 4c 02 01 42 00 05 f7\tEffect 1\tVariation Parameter 1\t5\t5\t",
      "\tf0 43 10 4c 02 01 40 05 00 f7\tVariation Parameter\tXG:Var EffectType\t1280\tDELAY LCR\t",
      "\tf0 43 10 4c 02 01 42 00 05 f7\tVariation Parameter\tXG:Var Lch Delay\t5\t0.5ms\t"},
     0,
     {"offset 10: effect type 0/0 is not in the catalogue",
      "offset 20: Variation Parameter: effect type 0/0 is not in the catalogue",
      "offset 30: XG address 02 01 40 takes 2 data bytes, the message has 1",
      "offset 39: Variation Parameter: the effect type is unknown"}},
};

class DecodeFile : public ::testing::TestWithParam<DecodeCase> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(DecodeFile, PrintsChangesAndSaysWhatItSkipped) {
    const DecodeCase& c = GetParam();
    const std::string path = scratch_.File(std::string("song.") + c.extension);
    WriteFile(path, Chars(c.file));
    const HostRun r = Zphost("decode " + path + " --format tsv");
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(Lines(r.out), c.rows) << r.err;
    for (const std::string& note : c.notes) {
        EXPECT_NE(r.err.find(path + ": " + note), std::string::npos) << note << "\nin:\n" << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DecodeFile, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Quiet when all is well: one line a file of what it held, each track's
// counts with --verbose; a file that holds nothing of MIDI is named so.
TEST(DecodeFile, SaysWhatEachFileHeldInOneLine) {
    const ScratchFolder scratch;
    const std::string song = scratch.File("song.mid");
    // Format 1, two tracks: a tempo and a name (two meta events) and XG
    // System ON; a program change and a note on and off.
    WriteFile(song, Chars({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0,
                           'M', 'T', 'r', 'k', 0, 0, 0, 27,
                           0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,
                           0x00, 0xFF, 0x03, 0x01, 'A',
                           0x00, 0xF0, 0x08, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7,
                           0x00, 0xFF, 0x2F, 0x00,
                           'M', 'T', 'r', 'k', 0, 0, 0, 15,
                           0x00, 0xC0, 0x05, 0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00,
                           0x00, 0xFF, 0x2F, 0x00}));
    // Format 0, one track of five tempo events and nothing else.
    const std::string tempi = scratch.File("tempi.mid");
    WriteFile(tempi, Chars({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                            'M', 'T', 'r', 'k', 0, 0, 0, 39,
                            0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // offset 22, tick 0: 500,000 us a quarter
                            0x60, 0xFF, 0x51, 0x03, 0x06, 0x1A, 0x80,  // tick 96: 400,000
                            0x60, 0xFF, 0x51, 0x03, 0x05, 0x16, 0x15,  // tick 192: 333,333
                            0x60, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tick 288: 500,000
                            0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // tick 384: 1,000,000
                            0x00, 0xFF, 0x2F, 0x00}));
    const std::string text = scratch.File("notes.md");
    WriteFile(text, "# Notes\nnothing of MIDI here\n");
    const std::string empty = scratch.File("empty.syx");
    WriteFile(empty, "");
    struct Case {
        const char* name;
        std::string args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"OneLine", "decode '" + song + "'", 0, song + ": 2 tracks: 1 XG parameter change, 3 channel messages and 2 meta events read\n"},
        {"PerTrackWithVerbose", "decode --verbose '" + song + "'", 0,
         song + ": offset 22: this track's 0 channel messages and 2 meta events were counted; only SysEx is decoded\n" +
             song + ": offset 57: this track's 3 channel messages and 0 meta events were counted; only SysEx is decoded\n" +
             song + ": 2 tracks: 1 XG parameter change, 3 channel messages and 2 meta events read\n"},
        {"TempoEventsAreMetaEvents", "decode --verbose '" + tempi + "'", 0,
         tempi + ": offset 22: this track's 0 channel messages and 5 meta events were counted; only SysEx is decoded\n" +
             tempi + ": 1 track: 0 XG parameter changes, 0 channel messages and 5 meta events read\n"},
        {"NoMidiNoSysex", "decode '" + text + "'", 1,
         "zphost: " + text + ": is no MIDI file and holds no SysEx message; decode reads .mid and .syx files\n"},
        {"NoMidiNoSysexAsASetup", "decode '" + text + "' --format setup", 1,
         "zphost: " + text + ": is no MIDI file and holds no SysEx message; decode reads .mid and .syx files\n"},
        {"EmptyFile", "decode '" + empty + "'", 1,
         "zphost: " + empty + ": is empty: is no MIDI file and holds no SysEx message; decode reads .mid and .syx files\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun r = Zphost(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        if (c.status != 0) {
            EXPECT_EQ(r.out, "") << "no empty table";
        }
    }
}

TEST(DecodeFile, UsageAndTable) {
    EXPECT_EQ(Zphost("decode").status, 2);
    EXPECT_EQ(Zphost("decode /nonexistent/song.mid").status, 2);
    const ScratchFolder scratch;
    const std::string path = scratch.File("table.syx");
    WriteFile(path, Chars({0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7}));
    EXPECT_EQ(Zphost("decode " + path + " --format hex").status, 2);
    const HostRun r = Zphost("decode " + path + " " + path);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 7u) << r.out;
    EXPECT_EQ(lines[0], path);
    // The columns are as wide as the plug-in's texts can be, whatever the
    // rows hold: the longest group name ("MW LFO Filter Mod. Depth", 24), a
    // label's 31 characters and a value text's 15 (their record fields less
    // the NUL).
    const auto column = [](const std::string& s, std::size_t width) { return s + std::string(width - s.size(), ' '); };
    EXPECT_EQ(lines[1], "       ms  part  " + column("group", 24) + "  " + column("label", 31) + "  value  " +
                            column("text", 15) + "  message");
    EXPECT_EQ(lines[2], std::string(9 + 2 + 4 + 2, ' ') + column("Master Volume", 24) + "  " +
                            column("XG: M.Volume", 31) + "    100  " + column("100", 15) + "  f0 43 10 4c 00 00 04 64 f7");
    EXPECT_EQ(lines[5], lines[1]);
}

// A list that cannot be generated (the native build's --interactive leaves
// the effect type dialog to nobody, and it closes as if by its close box)
// ends the run: what came before is printed, later files are not read.
TEST(DecodeFile, ListThatCannotBeGeneratedEndsTheRun) {
    const ScratchFolder scratch;
    const std::string first = scratch.File("first.syx");
    const std::string second = scratch.File("second.syx");
    WriteFile(first, Chars({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7,                  // not XG
                            0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x64, 0xF7,  // offset 6: Master Volume
                            0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7}));
    WriteFile(second, Chars({0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
    const HostRun r = Zphost("decode " + first + " " + second + " --format tsv --interactive");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(first + ": offset 0: GM System On, not XG"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("zphost: " + first + ": offset 6: the plug-in's lists cannot be made"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find(second), std::string::npos) << r.err;
}

// A record as `setup --format hex` prints it: label, value, value text and
// message, the part placeholder replaced by the step's part.
struct ListedChange {
    std::string bytes, label, value, text, part;
};

int HexAt(const std::vector<std::string>& hex, std::size_t at) { return std::stoi(hex[at], nullptr, 16); }

std::vector<ListedChange> ListedChanges(const std::string& hexOutput, const std::vector<int>& parts) {
    std::vector<ListedChange> changes;
    std::size_t list = 0;
    for (const std::string& line : Lines(hexOutput)) {
        if (line.empty() || line.find(':') != std::string::npos) continue;  // the step headers
        if (line == "00 00") {
            ++list;
            continue;
        }
        const std::vector<std::string> hex = Fields(line, ' ');
        auto text = [&](std::size_t from, std::size_t width) {
            std::string s;
            for (std::size_t i = from; i < from + width && HexAt(hex, 2 + i) != 0; ++i) s += char(HexAt(hex, 2 + i));
            return s;
        };
        const uint32_t value = HexAt(hex, 14) | HexAt(hex, 15) << 8 | HexAt(hex, 16) << 16 | HexAt(hex, 17) << 24;
        const int length = HexAt(hex, 2 + 64);
        ListedChange c{"", text(16, 32), std::to_string(value), text(48, 16), ""};
        for (int k = 0; k < length; ++k) {
            std::string pair = hex[2 + 66 + k];
            if (pair == "c2") {
                char two[4];
                std::snprintf(two, sizeof two, "%02x", parts[list] - 1);
                pair = two;
                c.part = std::to_string(parts[list]);
            }
            c.bytes += (k ? " " : "") + pair;
        }
        changes.push_back(c);
    }
    return changes;
}

struct RoundTrip {
    std::string name;
    std::string setup;
    std::vector<int> parts;  // of each step
};

// Every list: each effect block with each of the 63 types, and the groups
// outside the blocks, the multi-part ones on various parts.
std::vector<RoundTrip> RoundTrips() {
    std::vector<RoundTrip> trips;
    RoundTrip singles{"Singles", "", {}};
    for (int g = 0; g < kGroupCount; ++g) {
        const GroupEntry& group = GroupTable[g];
        if (!IsEffectBlockId(group.id)) {
            const int part = IsMultiPartId(group.id) ? 1 + (g * 7) % 32 : 1;
            if (group.id == 0x007E) {
                singles.setup = "\"" + std::string(group.displayName) + "\"\n" + singles.setup;
                singles.parts.insert(singles.parts.begin(), part);
            } else {
                // --part goes with the multi-part groups alone.
                singles.setup += "\"" + std::string(group.displayName) + "\"" +
                                 (IsMultiPartId(group.id) ? " --part " + std::to_string(part) : "") + "\n";
                singles.parts.push_back(part);
            }
            continue;
        }
        char id[16];
        std::snprintf(id, sizeof id, "%04X", static_cast<unsigned>(group.id));
        RoundTrip block{id, "", {}};
        for (int t = 0; t < kEffectTypeCount; ++t) {
            block.setup += "0x" + std::string(id) + " --type \"" + EffectTypeTable[t].name + "\"\n";
            block.parts.push_back(1);
        }
        trips.push_back(block);
    }
    trips.push_back(singles);
    return trips;
}

class DecodeRoundTrip : public ::testing::TestWithParam<RoundTrip> {
protected:
    const ScratchFolder scratch_;
};

TEST_P(DecodeRoundTrip, EveryRecordComesBackAsThePluginShowsIt) {
    const RoundTrip& trip = GetParam();
    const std::string setup = scratch_.File("steps.setup");
    WriteFile(setup, trip.setup);
    const HostRun hex = Zphost("setup " + setup + " --format hex");
    ASSERT_EQ(hex.status, 0) << hex.err;
    const std::vector<ListedChange> expected = ListedChanges(hex.out, trip.parts);
    ASSERT_FALSE(expected.empty());
    for (const char* format : {"syx", "mid"}) {
        const std::string file = scratch_.File(std::string("steps.") + format);
        ASSERT_EQ(Zphost("setup " + setup + " --format " + format + " -o " + file).status, 0);
        const HostRun decoded = Zphost("decode " + file + " --format tsv");
        ASSERT_EQ(decoded.status, 0) << decoded.err;
        // Reverb and Chorus take only some of the types on an XG device: decode notes the others.
        const std::vector<std::string> notes = Lines(decoded.err);
        ASSERT_FALSE(notes.empty());
        EXPECT_NE(notes.back().find(std::to_string(expected.size()) + " XG parameter changes"), std::string::npos)
            << notes.back();
        for (std::size_t k = 0; k + 1 < notes.size(); ++k)
            EXPECT_NE(notes[k].find(" block on an XG device, which takes "), std::string::npos) << format << ": " << notes[k];
        const std::vector<std::string> rows = Lines(decoded.out);
        ASSERT_EQ(rows.size(), expected.size()) << format;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::vector<std::string> f = Fields(rows[i]);
            ASSERT_EQ(f.size(), 7u) << rows[i];
            EXPECT_EQ(f[0].empty(), std::string(format) == "syx") << format << " row " << i;
            EXPECT_EQ(f[1], expected[i].bytes) << format << " row " << i;
            EXPECT_EQ(f[3], expected[i].label) << format << " row " << i;
            EXPECT_EQ(f[4], expected[i].value) << format << " row " << i << " " << f[3];
            EXPECT_EQ(f[5], expected[i].text) << format << " row " << i << " " << f[3];
            EXPECT_EQ(f[6], expected[i].part) << format << " row " << i << " " << f[3];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLists, DecodeRoundTrip, ::testing::ValuesIn(RoundTrips()),
                         [](const auto& info) { return "Group" + info.param.name; });

}  // namespace
}  // namespace zpxg::testing
