// The page's `received` request: SysEx that a MIDI input gives, decoded in
// the pieces it arrives in, each piece once, reads as `zphost decode` reads
// all of it at once: the same rows, the same notes at the same offsets, the
// effect type in force carried from one piece to the next.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/web_core_fixture.h"

namespace zpxg::testing {
namespace {

using Message = std::vector<uint8_t>;

// XG parameter changes (the public XG tables' addresses) and one message
// that is not XG, which decode notes.
const std::vector<Message> kReceived = {
    {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7},        // XG System ON
    {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x41, 0x00, 0xF7},  // Variation Type CHORUS 1
    {0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7},                          // not XG
    {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x44, 0x00, 0x30, 0xF7},  // Variation Parameter 2 of CHORUS 1
    {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x30, 0xF7},        // Reverb Time
    {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x40, 0x05, 0x00, 0xF7},  // Variation Type DELAY LCR
    {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x44, 0x00, 0x30, 0xF7},  // the same parameter of DELAY LCR
};

Message Joined(std::size_t from, std::size_t to) {
    Message bytes;
    for (std::size_t k = from; k < to; ++k) bytes.insert(bytes.end(), kReceived[k].begin(), kReceived[k].end());
    return bytes;
}

class ReceivedInPieces : public InScratchFolder, public ::testing::TestWithParam<std::size_t> {};

TEST_P(ReceivedInPieces, ReadAsDecodeReadsAllOfThem) {
    const std::size_t piece = GetParam();  // messages a piece
    Put("received.syx", Joined(0, kReceived.size()));
    const Reply whole = Request({"decode", "received.syx"});
    ASSERT_EQ(whole.status, 0) << whole.err;

    std::string out, notes, summary;
    std::size_t from = 0;
    for (std::size_t k = 0; k < kReceived.size(); k += piece) {
        const Message bytes = Joined(k, std::min(k + piece, kReceived.size()));
        Put("received.syx", bytes);
        const Reply r = Request({"received", "received.syx", std::to_string(from)});
        ASSERT_EQ(r.status, 0) << r.err;
        out += r.out;
        // Its last line counts the changes read so far, as decode's last line does.
        const std::size_t last = r.err.rfind('\n', r.err.size() - 2);
        notes += last == std::string::npos ? "" : r.err.substr(0, last + 1);
        summary = last == std::string::npos ? r.err : r.err.substr(last + 1);
        from += bytes.size();
    }
    EXPECT_EQ(out, whole.out);
    EXPECT_EQ(notes + summary, whole.err);
}

INSTANTIATE_TEST_SUITE_P(Web, ReceivedInPieces, ::testing::Values(1, 2, 3, kReceived.size()),
                         [](const auto& info) { return std::to_string(info.param) + "AtATime"; });

class Received : public InScratchFolder, public ::testing::Test {};

TEST_F(Received, FromZeroStartsAnew) {
    Put("received.syx", Joined(0, 2));  // leaves CHORUS 1 in force
    ASSERT_EQ(Request({"received", "received.syx", "0"}).status, 0);
    Put("received.syx", Joined(3, 4));
    const Reply alone = Request({"decode", "received.syx"});
    const Reply again = Request({"received", "received.syx", "0"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, alone.out);  // read with the block's own type, DELAY LCR
    EXPECT_EQ(again.err, alone.err);
}

TEST_F(Received, APieceMustFollowWhatWasReceived) {
    Put("received.syx", Joined(0, 2));
    ASSERT_EQ(Request({"received", "received.syx", "0"}).status, 0);
    const Reply r = Request({"received", "received.syx", "5"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("received.syx follows the 19 bytes received so far, not 5"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace zpxg::testing
