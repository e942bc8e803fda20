// The XG voice list: the table held against its record in tests/data, which
// was written from the public XG lists apart from it; the voices an XG
// device plays for a bank and program, by the list's rules; names read as
// a setup step takes them; and the voices a song's parts choose.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "host/xg/part_voices.h"
#include "host/xg/xg_voices.h"
#include "tests/command_run.h"

namespace zpxg::testing {
namespace {

using zphost::FindXgVoice;
using zphost::XgVoice;
using zphost::XgVoiceNamed;
using zphost::XgVoices;

using Key = std::tuple<int, int, int>;  // msb, lsb, program as the list shows it

// The record's voices by their numbers, each with its line.
struct RecordedVoice {
    std::string name;
    int line;
};

std::map<Key, RecordedVoice> ReadRecord() {
    std::ifstream in(ZPXG_VOICE_RECORD);
    EXPECT_TRUE(in.good()) << ZPXG_VOICE_RECORD;
    std::map<Key, RecordedVoice> voices;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (text.empty() || text[0] == '#') continue;
        const std::vector<std::string> f = Fields(text);
        if (f.size() != 4) {
            ADD_FAILURE() << "record line " << line << " has " << f.size() << " fields: " << text;
            continue;
        }
        const Key key{std::stoi(f[0]), std::stoi(f[1]), std::stoi(f[2])};
        if (!voices.emplace(key, RecordedVoice{f[3], line}).second)
            ADD_FAILURE() << "record line " << line << " repeats a voice's numbers: " << text;
    }
    return voices;
}

std::string Numbers(const Key& k) {
    return std::to_string(std::get<0>(k)) + "/" + std::to_string(std::get<1>(k)) + "/" + std::to_string(std::get<2>(k));
}

TEST(XgVoices, TheTableIsTheRecord) {
    const std::map<Key, RecordedVoice> record = ReadRecord();
    std::map<Key, std::string> table;
    for (const XgVoice& v : XgVoices()) {
        const Key key{v.msb, v.lsb, v.program};
        EXPECT_TRUE(table.emplace(key, std::string(v.name)).second) << Numbers(key) << " twice in the table";
    }
    for (const auto& [key, recorded] : record) {
        const auto found = table.find(key);
        if (found == table.end()) {
            ADD_FAILURE() << Numbers(key) << " " << recorded.name << " [record line " << recorded.line
                          << "] is not in the table";
        } else if (found->second != recorded.name) {
            ADD_FAILURE() << Numbers(key) << " is \"" << found->second << "\" in the table, \"" << recorded.name
                          << "\" in the record [line " << recorded.line << "]";
        }
    }
    for (const auto& [key, name] : table) {
        if (!record.count(key)) ADD_FAILURE() << Numbers(key) << " " << name << " is in the table, not in the record";
    }
    EXPECT_EQ(table.size(), record.size());
}

// What a device plays: numbers as sent (the program byte is one less than
// the list shows), the voice's name, and whether its LSB's bank is filled
// there with the LSB 0 voice; nullptr where the list says no voice.
struct FindCase {
    const char* name;
    int msb, lsb, programByte;
    const char* voice;
    bool basic;
};

const FindCase kFindCases[] = {
    // Well known voices, numbers from the XG list (program as shown, less one).
    {"GrandPiano", 0, 0, 0, "GrandPno", false},
    {"LastNormalVoice", 0, 0, 127, "Gunshot", false},
    {"KspBank", 0, 1, 0, "GrndPnoK", false},
    {"DarkBank", 0, 18, 0, "MelloGrP", false},
    {"Orchestra", 0, 40, 48, "Orchestr", false},
    // Program 5, a row QXGEdit's table garbles ("0 E.Piano1"), as the XG
    // document gives it.
    {"EPiano1", 0, 0, 4, "E.Piano1", false},
    {"EPiano1Ksp", 0, 1, 4, "El.Pno1K", false},
    {"MellowEPiano1", 0, 18, 4, "MelloEP1", false},
    // Voices of the document that QXGEdit's table lacks, and one of
    // QXGEdit's that the document lacks.
    {"SynStrings3", 0, 35, 50, "Syn Str3", false},
    {"ReverseTom2", 0, 101, 119, "Rev Tom2", false},
    {"Dulcimer2", 0, 35, 15, "Dulcimr2", false},
    {"QuotedName", 0, 40, 16, "16+2\"2/3", false},
    // A bank of the list without this program plays the LSB 0 voice.
    {"DarkBankFilledWithBasic", 0, 18, 1, "BritePno", true},
    {"LastBankFilledWithBasic", 0, 101, 0, "GrandPno", true},
    // An LSB that is no bank: the device keeps the LSB it played last.
    {"NoSuchBank", 0, 2, 0, nullptr, false},
    {"NoSuchBankHigh", 0, 127, 0, nullptr, false},
    // SFX voices: LSB 0 alone, and no sound where the list has none.
    {"SfxFirst", 64, 0, 0, "CuttngNz", false},
    {"SfxRain", 64, 0, 32, "Rain", false},
    {"SfxLast", 64, 0, 115, "FireWork", false},
    {"SfxNoSound", 64, 0, 6, nullptr, false},
    {"SfxOtherLsb", 64, 1, 0, nullptr, false},
    // Kits by program; their LSB is not read.
    {"StandardKit", 127, 0, 0, "Standard Kit", false},
    {"Standard2Kit", 127, 0, 1, "Standard2 Kit", false},
    {"ClassicKit", 127, 0, 48, "Classic Kit", false},
    {"KitIgnoresLsb", 127, 5, 24, "Electro Kit", false},
    {"NoSuchKit", 127, 0, 2, nullptr, false},
    {"SfxKit2", 126, 0, 1, "SFX 2", false},
    {"NoSuchSfxKit", 126, 0, 2, nullptr, false},
    // MSBs the list does not use.
    {"UnusedMsb", 1, 0, 0, nullptr, false},
    {"UnusedMsbBelowSfx", 63, 0, 0, nullptr, false},
    // Bytes past 7 bits are no program.
    {"ProgramPast7Bits", 0, 0, 128, nullptr, false},
};

class FindXgVoiceCase : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindXgVoiceCase, PlaysWhatTheListSays) {
    const FindCase& c = GetParam();
    const auto found = FindXgVoice(static_cast<uint8_t>(c.msb), static_cast<uint8_t>(c.lsb),
                                   static_cast<uint8_t>(c.programByte));
    if (!c.voice) {
        EXPECT_FALSE(found) << found->voice->name;
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->voice->name, c.voice);
    EXPECT_EQ(found->basic, c.basic);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindXgVoiceCase, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NameCase {
    const char* name;
    const char* typed;
    int msb, lsb, program;  // program as the list shows it; msb -1 for none
};

const NameCase kNameCases[] = {
    {"AsListed", "GrandPno", 0, 0, 1},
    {"CaseIgnored", "grandpno", 0, 0, 1},
    {"UpperCase", "MELLOGRP", 0, 18, 1},
    {"WithSpaces", "Standard Kit", 127, 0, 1},
    {"KitCaseIgnored", "standard2 kit", 127, 0, 2},
    {"SfxKit", "SFX 1", 126, 0, 1},
    {"SfxVoice", "Xplosion", 64, 0, 115},
    {"SharedNameIsTheNormalVoice", "Rain", 0, 0, 97},
    {"Punctuation", "Bass &Ld", 0, 0, 88},
    {"Quote", "16+2\"2/3", 0, 40, 17},
    {"NotAVoice", "Grand Piano", -1, 0, 0},
    {"Empty", "", -1, 0, 0},
    {"NoSpaceAdded", "GrandPno ", -1, 0, 0},
};

class XgVoiceNamedCase : public ::testing::TestWithParam<NameCase> {};

TEST_P(XgVoiceNamedCase, GivesTheNumbers) {
    const NameCase& c = GetParam();
    const XgVoice* v = XgVoiceNamed(c.typed);
    if (c.msb < 0) {
        EXPECT_EQ(v, nullptr) << v->name;
        return;
    }
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Key(v->msb, v->lsb, v->program), Key(c.msb, c.lsb, c.program));
}

INSTANTIATE_TEST_SUITE_P(Cases, XgVoiceNamedCase, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every voice of the list is found again by its numbers and by its name,
// but for the SFX "Rain", whose name a normal voice has first.
TEST(XgVoices, EachVoiceIsFoundByItsNumbersAndName) {
    for (const XgVoice& v : XgVoices()) {
        const auto found = FindXgVoice(v.msb, v.lsb, static_cast<uint8_t>(v.program - 1));
        ASSERT_TRUE(found) << v.name;
        EXPECT_EQ(found->voice, &v);
        EXPECT_FALSE(found->basic);
        if (v.msb == zphost::kXgSfxBank && v.name == "Rain") continue;
        EXPECT_EQ(XgVoiceNamed(v.name), &v);
    }
}

// ------------------------------------------------------------- part voices

// A song's events as the tracker takes them: a SysEx message as hex, or a
// channel message "Bn cc vv" / "Cn pp".
using Event = std::vector<uint8_t>;

Event Xg(uint8_t a1, uint8_t a2, uint8_t a3, uint8_t data, uint8_t device = 0) {
    return {0xF0, 0x43, static_cast<uint8_t>(0x10 | device), 0x4C, a1, a2, a3, data, 0xF7};
}
const Event kXgSystemOn = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
const Event kAllParameterReset = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7F, 0x00, 0xF7};
const Event kGmOn = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
const Event kGsReset = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
Event Cc(uint8_t channel, uint8_t cc, uint8_t v) { return {static_cast<uint8_t>(0xB0 | channel), cc, v}; }
Event Pc(uint8_t channel, uint8_t p) { return {static_cast<uint8_t>(0xC0 | channel), p}; }

struct PartCase {
    const char* name;
    std::vector<Event> events;
    std::size_t part;   // 0..31
    const char* voice;  // empty where it is not known
};

const PartCase kPartCases[] = {
    {"NothingKnownBeforeAReset", {Xg(8, 0, 3, 0)}, 0, ""},
    {"BankAndProgramByXg", {Xg(8, 0, 1, 0), Xg(8, 0, 2, 18), Xg(8, 0, 3, 0)}, 0, "MelloGrP"},
    {"ProgramWithoutLsbIsNotKnown", {Xg(8, 0, 1, 0), Xg(8, 0, 3, 0)}, 0, ""},
    {"ResetGivesDefaults", {kXgSystemOn}, 0, "GrandPno"},
    {"Part10IsTheStandardKit", {kXgSystemOn}, 9, "Standard Kit"},
    {"Part26IsANormalPart", {kXgSystemOn}, 25, "GrandPno"},
    {"AllParameterReset", {kAllParameterReset, Xg(8, 2, 3, 48)}, 2, "Strings1"},
    {"GmSystemOn", {kGmOn, Xg(8, 9, 3, 24)}, 9, "Electro Kit"},
    {"GsResetForgets", {kXgSystemOn, kGsReset}, 0, ""},
    {"AnyDeviceNumber", {kXgSystemOn, Xg(8, 0, 2, 40, 3), Xg(8, 0, 3, 48, 3)}, 0, "Orchestr"},
    {"ChannelBankAndProgram", {kXgSystemOn, Cc(0, 0, 0), Cc(0, 32, 40), Pc(0, 48)}, 0, "Orchestr"},
    {"ChannelReachesItsPartOnly", {kXgSystemOn, Cc(1, 32, 40), Pc(1, 48)}, 0, "GrandPno"},
    {"ChannelSetsBankForXgProgram", {kXgSystemOn, Cc(2, 0, 64), Xg(8, 2, 3, 32)}, 2, "Rain"},
    {"ChannelDrumBank", {kXgSystemOn, Cc(3, 0, 127), Pc(3, 40)}, 3, "Brush Kit"},
    {"RcvChannelMovesThePart", {kXgSystemOn, Xg(8, 1, 4, 5), Cc(5, 32, 18), Pc(5, 0)}, 1, "MelloGrP"},
    {"RcvChannelSharedByParts", {kXgSystemOn, Xg(8, 1, 4, 5), Cc(5, 32, 18), Pc(5, 0)}, 5, "MelloGrP"},
    {"RcvChannelLeftBehind", {kXgSystemOn, Xg(8, 1, 4, 5), Cc(1, 32, 18), Pc(1, 0)}, 1, "GrandPno"},
    {"RcvChannelOff", {kXgSystemOn, Xg(8, 0, 4, 0x7F), Cc(0, 32, 18), Pc(0, 0)}, 0, "GrandPno"},
    // Without a reset, a part's Rcv Channel is not known: any channel may
    // reach it, and what that channel sets is then not known.
    {"UnknownRcvChannelLosesTheBank",
     {Xg(8, 0, 1, 0), Xg(8, 0, 2, 0), Xg(8, 0, 3, 0), Cc(7, 32, 1)}, 0, ""},
    {"KnownRcvChannelKeepsTheBank",
     {Xg(8, 0, 1, 0), Xg(8, 0, 2, 0), Xg(8, 0, 3, 0), Xg(8, 0, 4, 0), Cc(7, 32, 1)}, 0, "GrandPno"},
    {"LsbOfNoBank", {kXgSystemOn, Xg(8, 0, 2, 2)}, 0, ""},
    {"BankFilledWithBasic", {kXgSystemOn, Xg(8, 0, 2, 18), Xg(8, 0, 3, 1)}, 0, "BritePno"},
    {"PartPast32IsNoPart", {kXgSystemOn, Xg(8, 0x20, 3, 5)}, 0, "GrandPno"},
};

class PartVoicesCase : public ::testing::TestWithParam<PartCase> {};

void Play(zphost::PartVoices& voices, const std::vector<Event>& events) {
    for (const Event& e : events) {
        if (e[0] == 0xF0) {
            voices.Take(e.data(), e.size());
        } else {
            voices.VoiceSelect(e[0], e[1], e.size() > 2 ? e[2] : 0);
        }
    }
}

TEST_P(PartVoicesCase, NamesTheVoiceChosen) {
    const PartCase& c = GetParam();
    zphost::PartVoices voices;
    Play(voices, c.events);
    EXPECT_EQ(voices.VoiceName(c.part), c.voice);
}

INSTANTIATE_TEST_SUITE_P(Cases, PartVoicesCase, ::testing::ValuesIn(kPartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The channel a part receives after the messages: its own after a reset,
// what a Rcv Channel message sets (OFF included) until the next reset, and
// not known before any.
TEST(PartVoices, KnowsTheChannelEachPartReceives) {
    struct Row {
        const char* name;
        std::vector<Event> events;
        std::size_t part;
        int channel;  // 0..31, 0x7F for OFF, -1 for not known
    };
    const Row rows[] = {
        {"NothingKnownBeforeAReset", {}, 2, -1},
        {"ResetGivesThePartsOwn", {kXgSystemOn}, 2, 2},
        {"Part26OnThe2ndPort", {kGmOn}, 25, 25},
        {"SetByMultiPart", {Xg(8, 2, 4, 9)}, 2, 9},
        {"SetToOff", {kXgSystemOn, Xg(8, 2, 4, 0x7F)}, 2, 0x7F},
        {"OtherPartsKeepTheirs", {kXgSystemOn, Xg(8, 2, 4, 0x7F)}, 3, 3},
        {"ResetAfterwardsUndoesIt", {Xg(8, 2, 4, 0x7F), kAllParameterReset}, 2, 2},
        {"GsResetForgets", {kXgSystemOn, kGsReset}, 2, -1},
        {"NoPart33", {kXgSystemOn}, 32, -1},
    };
    for (const Row& row : rows) {
        zphost::PartVoices voices;
        Play(voices, row.events);
        const std::optional<uint8_t> channel = voices.RcvChannel(row.part);
        EXPECT_EQ(channel ? int{*channel} : -1, row.channel) << row.name;
    }
}

// The voice a Program Number names, read with the Multi Part messages
// before it; no name for other messages, nor where the bank is not known.
TEST(PartVoices, NamesTheVoiceOfEachProgramNumberFromTheMessagesBeforeIt) {
    zphost::PartVoices voices;
    struct Row {
        Event message;
        const char* text;  // the Program Number's text with the name added
    };
    const Row rows[] = {
        {Xg(8, 4, 3, 0), "1"},  // no bank known yet
        {kXgSystemOn, "-"},
        {Xg(8, 4, 1, 0), "-"},
        {Xg(8, 4, 2, 32), "-"},
        {Xg(8, 4, 3, 4), "5 Chor.EP1"},
        {Xg(8, 4, 3, 127), "128 Gunshot"},  // LSB 32 filled with the basic voice
        {Xg(8, 31, 4, 15), "-"},
        {Xg(8, 9, 3, 40), "41 Brush Kit"},
        {Xg(8, 4, 5, 1), "-"},                                                  // Mono/Poly
        {Xg(8, 0x20, 3, 1), "-"},                                               // no part 33
        {{0xF0, 0x43, 0x10, 0x4C, 8, 4, 3, 0, 0, 0xF7}, "-"},                   // two data bytes
        {{0xF0, 0x43, 0x30, 0x4C, 8, 4, 3, 0, 0xF7}, "-"},                      // a dump request
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        zphost::DecodedChange change;
        voices.Take(r.message.data(), r.message.size());
        const bool program = r.message.size() == 9 && r.message[6] == 3 && r.message[2] == 0x10 && r.message[5] < 0x20;
        change.valueText = program ? std::to_string(r.message[7] + 1) : "-";
        voices.AddVoiceName(r.message.data(), r.message.size(), change);
        EXPECT_EQ(change.valueText, r.text);
    }
}

// A Program Number row made by another reader gets the voice's name after
// its text; other rows, and a voice not known, keep theirs.
TEST(PartVoices, AddsTheVoiceNameToAnotherReadersProgramNumberRow) {
    zphost::PartVoices voices;
    zphost::DecodedChange change;
    const Event program = Xg(8, 0, 3, 0);
    change.valueText = "1";
    voices.AddVoiceName(program.data(), program.size(), change);
    EXPECT_EQ(change.valueText, "1") << "no bank known yet";
    voices.Take(kXgSystemOn.data(), kXgSystemOn.size());
    voices.AddVoiceName(program.data(), program.size(), change);
    EXPECT_EQ(change.valueText, "1 GrandPno");
    const Event lsb = Xg(8, 0, 2, 0);
    change.valueText = "0";
    voices.AddVoiceName(lsb.data(), lsb.size(), change);
    EXPECT_EQ(change.valueText, "0");
}

// A voice chosen by its name: the three Multi Part messages, as the XG
// document lays them out, and the voice they choose is the one named.
TEST(PartVoices, ChoosingAVoiceByNameWritesBankMsbLsbAndProgram) {
    using Message = std::array<uint8_t, 9>;
    const auto grand = zphost::VoiceChoiceMessages(*XgVoiceNamed("grandpno"), 0);
    EXPECT_EQ(grand[0], (Message{0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x01, 0x00, 0xF7}));
    EXPECT_EQ(grand[1], (Message{0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x02, 0x00, 0xF7}));
    EXPECT_EQ(grand[2], (Message{0xF0, 0x43, 0x10, 0x4C, 0x08, 0x00, 0x03, 0x00, 0xF7}));
    const auto kit = zphost::VoiceChoiceMessages(*XgVoiceNamed("Jazz Kit"), 31);
    EXPECT_EQ(kit[0], (Message{0xF0, 0x43, 0x10, 0x4C, 0x08, 0x1F, 0x01, 0x7F, 0xF7}));
    EXPECT_EQ(kit[1], (Message{0xF0, 0x43, 0x10, 0x4C, 0x08, 0x1F, 0x02, 0x00, 0xF7}));
    EXPECT_EQ(kit[2], (Message{0xF0, 0x43, 0x10, 0x4C, 0x08, 0x1F, 0x03, 0x20, 0xF7}));
    for (const XgVoice& v : XgVoices()) {
        zphost::PartVoices voices;
        for (const Message& m : zphost::VoiceChoiceMessages(v, 2)) voices.Take(m.data(), m.size());
        EXPECT_EQ(voices.VoiceName(2), v.name);
    }
}

}  // namespace
}  // namespace zpxg::testing
