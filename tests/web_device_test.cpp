// The page's requests for an XG device that "Live" and "Play note" use:
// one step's records alone (a map step's too), a map record put back to its
// XG default, and a part on the device's second MIDI port. Expected
// messages from the public XG tables (the XG format document v1.23A:
// Multi Part 08 pp rr, Effect 1 02 01 rr, their defaults).
#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>
#include <vector>

#include "tests/web_core_fixture.h"

namespace zpxg::testing {
namespace {

using Message = std::vector<uint8_t>;

// An XG parameter change of one data byte, device number 1.
Message Change(uint8_t high, uint8_t mid, uint8_t low, uint8_t value) {
    return {0xF0, 0x43, 0x10, 0x4C, high, mid, low, value, 0xF7};
}

// The "bytes" of each of the reply's messages, in order.
std::vector<Message> MessagesOf(const std::string& json) {
    std::vector<Message> messages;
    const std::regex list(R"re("bytes":\[([0-9,]*)\])re");
    for (auto m = std::sregex_iterator(json.begin(), json.end(), list); m != std::sregex_iterator(); ++m) {
        Message bytes;
        const std::string numbers = (*m)[1];
        for (std::size_t at = 0; at < numbers.size();) {
            const std::size_t comma = numbers.find(',', at);
            bytes.push_back(static_cast<uint8_t>(std::stoi(numbers.substr(at, comma - at))));
            at = comma == std::string::npos ? numbers.size() : comma + 1;
        }
        messages.push_back(bytes);
    }
    return messages;
}

class DeviceRequests : public InScratchFolder, public ::testing::Test {
protected:
    static void PutSetup(const std::string& text) { Put("setup.txt", Message(text.begin(), text.end())); }
};

struct StepCase {
    std::string name;
    std::vector<std::string> indices;
    std::vector<Message> expected;
};

class StepOfAMapStep : public DeviceRequests, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepOfAMapStep, SendsTheRecordsAskedForInTheStepsOrder) {
    PutSetup("\"XG System ON\"\n\"Multi Part\" --part 2 --text Volume=90 --text Pan=L1 --text \"Reverb Send=50\"\n");
    std::vector<std::string> words = {"step", "setup.txt", "2"};
    words.insert(words.end(), GetParam().indices.begin(), GetParam().indices.end());
    const Reply r = Request(words);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(MessagesOf(r.out), GetParam().expected);
}

// Part 2: Volume 08 01 0B, Pan 08 01 0E (L1 = 63), Reverb Send 08 01 13.
INSTANTIATE_TEST_SUITE_P(Web, StepOfAMapStep, ::testing::Values(
    //        name            indices         expected
    StepCase{"Whole",       {},             {Change(8, 1, 0x0B, 90), Change(8, 1, 0x0E, 63), Change(8, 1, 0x13, 50)}},
    StepCase{"OneRecord",   {"14"},         {Change(8, 1, 0x0E, 63)}},
    StepCase{"TwoInOrder",  {"19", "11"},   {Change(8, 1, 0x0B, 90), Change(8, 1, 0x13, 50)}}),
    [](const auto& info) { return info.param.name; });

TEST_F(DeviceRequests, AMapStepRecordItDoesNotSetIsAUsageError) {
    PutSetup("\"Multi Part\" --part 2 --text Volume=90\n");
    const Reply r = Request({"step", "setup.txt", "1", "14"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the step sends no record 14"), std::string::npos) << r.err;
}

struct DefaultCase {
    std::vector<std::string> words;
    Message expected;
};

class MapRecordMessage : public DeviceRequests, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(MapRecordMessage, IsTheRecordsOneMessage) {
    const Reply r = Request(GetParam().words);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(MessagesOf(r.out), std::vector<Message>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Web, MapRecordMessage, ::testing::Values(
    //          words                                                   expected
    DefaultCase{{"map-default", "Effect 1", "12"},                      Change(2, 1, 0x0C, 64)},    // Reverb Return 64
    DefaultCase{{"map-default", "Effect 1", "45"},                      Change(2, 1, 0x2D, 64)},    // Chorus Pan C
    DefaultCase{{"map-default", "Multi Part", "11", "3"},               Change(8, 2, 0x0B, 100)},   // Volume 100
    DefaultCase{{"map-default", "Multi Part", "4", "17"},               Change(8, 16, 0x04, 16)},   // part 17: channel 17
    DefaultCase{{"map-value", "Multi Part", "11", "90", "3"},           Change(8, 2, 0x0B, 90)},    // Volume 90 dragged
    DefaultCase{{"map-value", "Drum Setup 1", "2", "100", "36"},        Change(0x30, 36, 0x02, 100)}));  // Level of note 36

TEST_F(DeviceRequests, MapValueOutOfTheRecordsRangeIsRefused) {
    const Reply r = Request({"map-value", "Multi Part", "11", "200", "1"});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(DeviceRequests, MapDefaultOfARecordTheGroupLacksIsAUsageError) {
    const Reply r = Request({"map-default", "Effect 1", "200"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Effect 1 has no record 200"), std::string::npos) << r.err;
}

struct PlayCase {
    std::string name;
    std::string part, outputs;
    std::string port, why;  // "why": a piece of the reason, "" for none
    uint8_t noteOn;         // the first message's status byte; 0 for no notes
};

class PlayOnAPort : public DeviceRequests, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayOnAPort, PlaysThroughTheOutputOfThePartsPort) {
    PutSetup("\"XG System ON\"\n");
    const PlayCase& c = GetParam();
    std::vector<std::string> words = {"play", "setup.txt", c.part};
    if (!c.outputs.empty()) words.push_back(c.outputs);
    const Reply r = Request(words);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"port\":" + c.port + ","), std::string::npos) << r.out;
    if (c.why.empty()) EXPECT_NE(r.out.find("\"why\":\"\""), std::string::npos) << r.out;
    else EXPECT_NE(r.out.find(c.why), std::string::npos) << r.out;
    const std::vector<Message> notes = MessagesOf(r.out);
    if (!c.noteOn) {
        EXPECT_TRUE(notes.empty());
    } else {
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.front(), (Message{c.noteOn, 60, 100}));
    }
}

INSTANTIATE_TEST_SUITE_P(Web, PlayOnAPort, ::testing::Values(
    //       name                  part  outputs port why                                         note on
    PlayCase{"Part1",              "1",  "",     "1", "",                                          0x90},
    PlayCase{"Part17OneOutput",    "17", "",     "2", "choose a MIDI output for parts 17 to 32",   0},
    PlayCase{"Part17TwoOutputs",   "17", "2",    "2", "",                                          0x90},
    PlayCase{"Part32TwoOutputs",   "32", "2",    "2", "",                                          0x9F},
    PlayCase{"Part16TwoOutputs",   "16", "2",    "1", "",                                          0x9F}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zpxg::testing
