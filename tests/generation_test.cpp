// Record lists as the host receives them: known messages at their XG addresses
// byte for byte, and every list of every group and effect type against a
// model of the format written out here from the format's own rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/effect_types.h"
#include "catalogue/group_table.h"
#include "catalogue/value_tables.h"
#include "forms/controls.h"
#include "plugin/abi.h"
#include "tests/scripted_user_fixture.h"

namespace zpxg {
namespace {

using Bytes = std::vector<uint8_t>;
// Fills each buffer before a call, so a byte the plug-in left alone can be told from a zero it
// wrote. The model also puts it behind a label's NUL, where the record keeps what the buffer held.
constexpr uint8_t kFill = 0xCD;
// Ample for the longest list the model can build: 19 entries (type, two common slots, 16
// parameters) of at most 80 bytes and the end word make 1522 bytes.
constexpr std::size_t kHostBuffer = 4096;

// Comparing hex texts instead of raw memory makes a failed expectation print both byte sequences.
std::string HexOf(const uint8_t* p, std::size_t n) {
    std::string s;
    char two[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(two, sizeof two, "%02X", p[i]);
        s += (i ? " " : "") + std::string(two);
    }
    return s;
}

// ---------------------------------------------------------------------------
// The model. Each rule is restated from the format, not taken from the code.

struct ModelAddress { int high, mid, type, connect, part, p1, step1, p1Two, stepTwo, p11; };
//                                  high  mid   type  conn  part  p1    st p1(2B) st p11
constexpr ModelAddress kModelReverb = {0x02, 0x01, 0x00, -1,   -1,   0x02, 1, 0x02, 1, 0x10};
constexpr ModelAddress kModelChorus = {0x02, 0x01, 0x20, -1,   -1,   0x22, 1, 0x22, 1, 0x30};
// Both steps are 2 because parameters 1 to 10 are two bytes wide here whatever their descriptor
// says: parameter 10 lies at 0x42 + 2 * 9 = 0x54.
constexpr ModelAddress kModelVar    = {0x02, 0x01, 0x40, 0x5A, 0x5B, 0x42, 2, 0x42, 2, 0x70};
// One-byte and two-byte parameters have separate address ranges. A one-byte parameter 3 would lie
// at 0x02 + 2 = 0x04, a two-byte one at 0x30 + 2 * 2 = 0x34. The second insertion block differs in
// the middle byte alone.
constexpr ModelAddress kModelIns1   = {0x03, 0x00, 0x00, -1,   0x0C, 0x02, 1, 0x30, 2, 0x20};
constexpr ModelAddress kModelIns2   = {0x03, 0x01, 0x00, -1,   0x0C, 0x02, 1, 0x30, 2, 0x20};

struct BlockCase {
    const char* name;
    uint16_t id;
    const char* label;
    const ModelAddress* address;
    // Each number is both the index into CommonDescriptors and the slot in the ItemKey. The -1
    // addresses of a block belong to slots that are not listed here, so they never reach a
    // message.
    std::vector<int> commonSlots;  // besides the effect type
};

const std::array<BlockCase, 5> kBlocks = {{
    {"Reverb", 0x0200, "Rev", &kModelReverb, {}},
    {"Chorus", 0x0201, "Crs", &kModelChorus, {}},
    {"Variation", 0x0210, "Var", &kModelVar, {1, 2}},
    {"Insertion1", 0x0220, "Ins1", &kModelIns1, {2}},
    {"Insertion2", 0x0221, "Ins2", &kModelIns2, {2}},
}};

// Expects a value already clamped to the descriptor's range, since the table lookup in the default
// case checks no bounds. Display type 106 also needs a non-null type.
std::string ModelValueText(const ParamDescriptor& d, uint32_t v, const EffectTypeEntry* type) {
    char t[32];
    const int s = static_cast<int>(v);
    switch (d.displayType) {
        case 100: std::snprintf(t, sizeof t, "%d.%d", s / 10, s % 10); break;
        case 101: std::snprintf(t, sizeof t, "%d", s - 64); break;
        case 102: std::snprintf(t, sizeof t, "%d", s); break;
        // The sign is printed on its own because integer division would lose it just below the
        // centre: 123 gives 5 tenths and "-0.5", where -5 / 10 is plain 0.
        case 103: std::snprintf(t, sizeof t, "%s%d.%d", s < 128 ? "-" : "", std::abs(s - 128) / 10, std::abs(s - 128) % 10); break;
        case 104:
        // Both balances are centred on 64 and show the distance from it on the side that is
        // favoured: for 104, 24 gives "D40>W", 64 gives "D=W" and 74 gives "D<W10".
        case 105: {
            const char a = d.displayType == 104 ? 'D' : 'E', b = d.displayType == 104 ? 'W' : 'R';
            if (s == 64) std::snprintf(t, sizeof t, "%c=%c", a, b);
            else if (s < 64) std::snprintf(t, sizeof t, "%c%d>%c", a, 64 - s, b);
            else std::snprintf(t, sizeof t, "%c<%c%d", a, b, s - 64);
            break;
        }
        case 106: std::snprintf(t, sizeof t, "%s", type->name); break;
        case 108: std::snprintf(t, sizeof t, "%d", s - 127); break;
        default: std::snprintf(t, sizeof t, "%s", ValueTables[static_cast<std::size_t>(d.displayType)][v].text); break;
    }
    // The unit goes on before the cut, so a long text loses the end of its unit first. Fifteen
    // characters leave room for the NUL in the 16-byte field.
    return (std::string(t) + d.unit).substr(0, 15);
}

// Appends one entry: the size word and the record behind it. A null block means a group without
// effect types, whose address comes from the group id; type is then null too and the ItemKey 0.
void ModelRecord(Bytes& out, uint16_t groupId, const char* blockLabel, const ParamDescriptor& d, int slot,
                 const EffectTypeEntry* type, const ModelAddress* block) {
    // Slots 16 to 25 are parameters 1 to 10. The block is recognised by the address of its table
    // entry, so callers must pass kModelVar itself and not a copy.
    const bool variationWide = block == &kModelVar && slot >= 16 && slot <= 25;
    const int dataBytes = (d.dataSize == 2 || variationWide) ? 2 : 1;
    const int sysexLength = dataBytes == 2 ? 10 : 9;
    // Slot 0 takes its value from the chosen type, not from the descriptor's default: MSB 0x41 and
    // LSB 0 give 0x4100.
    uint32_t value = (type && slot == 0) ? (type->typeMsb << 8 | type->typeLsb) : static_cast<uint32_t>(d.defaultValue);
    if (value < static_cast<uint32_t>(d.minValue)) value = static_cast<uint32_t>(d.minValue);
    if (value > static_cast<uint32_t>(d.maxValue)) value = static_cast<uint32_t>(d.maxValue);

    // Numbers in the record are little-endian, low byte first, unlike the data bytes inside the
    // message.
    auto u16 = [&](uint32_t v) { out.push_back(v & 0xFF); out.push_back((v >> 8) & 0xFF); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    // Counts what follows the size word: 66 bytes up to the message, the message, and the 2-byte
    // trailer. A 9-byte message gives 77, so the whole entry takes 79 bytes.
    u16(68 + sysexLength);                        // recordSize
    u16(1);                                       // tag
    u16(0);                                       // reserved
    u32(groupId);                                 // groupId
    // Packs MSB, LSB, data size and slot from the top byte down: 0x05000210 is type 05 00, size 2,
    // slot 16. The size is the descriptor's own, not dataBytes, so a widened Variation parameter
    // still says 1.
    u32(type ? (type->typeMsb << 24 | type->typeLsb << 16 | d.dataSize << 8 | slot) : 0);  // ItemKey
    u32(value);                                   // value
    std::string label = std::string("XG:") + blockLabel + " " + d.shortName;
    for (std::size_t i = 0; i < 32; ++i)          // label: behind its NUL the buffer's fill stays
        out.push_back(i < label.size() ? label[i] : (i == label.size() ? 0 : kFill));
    const std::string text = ModelValueText(d, value, type);
    // Unlike the label, the value text is padded with zeros to its full width.
    for (std::size_t i = 0; i < 16; ++i) out.push_back(i < text.size() ? text[i] : 0);  // valueText
    u16(sysexLength);                             // sysexLength
    int a1, a2, a3;
    if (block) {
        // Turns the slot into the parameter number, counted from 1: slot 28 is parameter 13.
        const int n = slot - 15;
        a1 = block->high;
        a2 = block->mid;
        // Parameters from 11 on have their own run of consecutive addresses, so they are tested
        // before the width: parameter 13 of an insertion block lies at 0x20 + 13 - 11 = 0x22.
        a3 = slot == 0 ? block->type : slot == 1 ? block->connect : slot == 2 ? block->part
           : n > 10 ? block->p11 + n - 11
           : dataBytes == 2 ? block->p1Two + block->stepTwo * (n - 1) : block->p1 + block->step1 * (n - 1);
    } else if ((groupId >> 8) == 0x04) {
        // The low byte of the group id is the last address byte: 0x0409 is sent to 08 C2 09.
        a1 = 0x08, a2 = 0xC2, a3 = groupId & 0xFF;
    } else {
        a1 = 0x00, a2 = 0x00, a3 = groupId & 0xFF;
    }
    for (int b : {0xF0, 0x43, 0x10, 0x4C, a1, a2, a3}) out.push_back(static_cast<uint8_t>(b));
    if (dataBytes == 1) {
        // Data bytes inside a system exclusive message must keep bit 7 clear, hence the masks here
        // and below.
        out.push_back(value & 0x7F);
    } else if (d.displayType == 106) {
        // An effect type is sent as its MSB and LSB, not as a 14-bit number: 0x4100 becomes 41 00,
        // where the 7-bit split would give 02 in front.
        out.push_back((value >> 8) & 0x7F), out.push_back(value & 0x7F);
    } else if (d.displayType == 103) {
        // Values of this display type travel as two nibbles: the centre, 128, becomes 08 00.
        out.push_back((value >> 4) & 0x0F), out.push_back(value & 0x0F);
    } else {
        // Other two-byte values are split into 7-bit halves, high half first: 3333 = 26 * 128 + 5
        // becomes 1A 05.
        out.push_back((value >> 7) & 0x7F), out.push_back(value & 0x7F);
    }
    out.push_back(0xF7);
    u16(0);                                       // trailer
}

// Puts the entries in the order the host must find them: effect type, the block's common slots,
// then the parameters by number. A group that is no block has a single entry.
Bytes ModelList(const BlockCase* block, const GroupEntry& group, const EffectTypeEntry* type) {
    Bytes out;
    const auto id = static_cast<uint16_t>(group.id);
    if (!block) {
        ModelRecord(out, id, "", group.descriptor, 0, nullptr, nullptr);
    } else {
        ModelRecord(out, id, block->label, CommonDescriptors[0], 0, type, block->address);
        for (int slot : block->commonSlots) ModelRecord(out, id, block->label, CommonDescriptors[static_cast<std::size_t>(slot)], slot, type, block->address);
        for (int n = 1; n <= 16; ++n) {
            const ParamDescriptor& d = type->params[static_cast<std::size_t>(n - 1)];
            // A data size of 0 marks a number the type does not use. It yields no entry, yet the
            // later parameters keep their slots and addresses.
            if (d.dataSize) ModelRecord(out, id, block->label, d, 15 + n, type, block->address);
        }
    }
    // A size word of 0 ends the list, which is how a reader walking it knows where to stop.
    out.push_back(0), out.push_back(0);           // end word
    return out;
}

// ---------------------------------------------------------------------------

class Generation : public testing::WithScriptedUser {
protected:
    // Generates `groupId`, picking line `typeIndex` in the effect type dialog.
    int32_t Generate(uint16_t groupId, int typeIndex = -1) {
        // Refilled before each call, so nothing from an earlier, longer list can pass for output
        // of this one.
        buffer_.assign(kHostBuffer, kFill);
        Answer([typeIndex](forms::Form& form) {
            // The line must be picked before OK closes the dialog. With -1 the dialog's own
            // preselection stands.
            if (typeIndex >= 0) Get<forms::ListBox>(form, "ListBox1").UserSelect(typeIndex);
            Get<forms::Button>(form, "OK").UserClick();
        });
        return zpGeneratePluginData(nullptr, groupId, buffer_.data(), 0x5A5A5A5A);
    }
    Bytes Written(std::size_t n) const { return Bytes(buffer_.begin(), buffer_.begin() + static_cast<long>(n)); }
    Bytes buffer_;
};

TEST_F(Generation, EveryListOfEveryGroupAndTypeMatchesTheModel) {
    for (int row = 0; row < kGroupCount; ++row) {
        const GroupEntry& group = GroupTable[static_cast<std::size_t>(row)];
        const BlockCase* block = nullptr;
        for (const BlockCase& b : kBlocks) if (b.id == group.id) block = &b;
        const int types = block ? kEffectTypeCount : 1;
        for (int t = 0; t < types; ++t) {
            const EffectTypeEntry* type = block ? &EffectTypeTable[static_cast<std::size_t>(t)] : nullptr;
            SCOPED_TRACE(std::string(group.displayName) + (type ? std::string(" / ") + type->name : ""));
            ASSERT_EQ(Generate(static_cast<uint16_t>(group.id), block ? t : -1), 1);
            const Bytes expected = ModelList(block, group, type);
            ASSERT_EQ(HexOf(buffer_.data(), expected.size()), HexOf(expected.data(), expected.size()));
            // The model's length is exact, so the byte right behind it must still hold the fill.
            EXPECT_EQ(buffer_[expected.size()], kFill) << "written past the end word";
        }
    }
}

// The Reverb Time record of "HALL 1" as it lies in the buffer.
TEST_F(Generation, ReverbTimeRecordOfHall1ByteForByte) {
    ASSERT_EQ(Generate(0x0200), 1);
    // 2 bytes of size word, 68 fixed bytes and the 10-byte type message make 80.
    const uint8_t* second = buffer_.data() + 80;  // behind the 80-byte effect type entry
    Bytes expected = {
        0x4D, 0x00,                                      // recordSize 77
        0x01, 0x00,                                      // tag
        0x00, 0x00,                                      // reserved
        0x00, 0x02, 0x00, 0x00,                          // groupId 0x0200
        0x10, 0x01, 0x00, 0x01,                          // ItemKey: slot 16, size 1, LSB 0, MSB 1
        0x12, 0x00, 0x00, 0x00,                          // value 18
    };
    const char label[] = "XG:Rev Reverb Time";             // label with its NUL, the fill behind
    // sizeof counts the NUL, so 19 bytes come from the label and the remaining 13 stay fill.
    for (std::size_t i = 0; i < 32; ++i) expected.push_back(i < sizeof label ? label[i] : kFill);
    const char text[] = "2.1s";                            // entry 18 of the reverb times, unit "s"
    for (std::size_t i = 0; i < 16; ++i) expected.push_back(i < sizeof text ? text[i] : 0);
    for (int b : {0x09, 0x00,                            // sysexLength
                  0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x02, 0x12, 0xF7,  // sysex
                  0x00, 0x00})                           // trailer
        expected.push_back(static_cast<uint8_t>(b));
    EXPECT_EQ(HexOf(second, expected.size()), HexOf(expected.data(), expected.size()));
    EXPECT_EQ(second[79], 0x4D) << "the next entry begins 79 bytes on";
}

struct MessageCase {
    const char* name;
    uint16_t group;
    int typeIndex;      // line of the effect type dialog, -1 for none
    // Counts entries from 0 with the effect type and common slots included, so it is not the
    // parameter number: in Variation, parameter 1 is entry 3.
    int recordIndex;
    uint32_t itemKey;
    uint32_t value;
    Bytes sysex;
};

// XG's worked examples and the edge cases of the address rule.
const MessageCase kMessages[] = {
    {"SystemOn", 0x007E, -1, 0, 0, 0, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}},
    {"ReverbTypeHall1", 0x0200, 0, 0, 0x01000200, 0x0100, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x00, 0x01, 0x00, 0xF7}},
    {"VariationHall1Param1", 0x0210, 0, 3, 0x01000110, 18, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x42, 0x00, 0x12, 0xF7}},
    {"Ins1DelayLcrLch", 0x0220, 12, 2, 0x05000210, 3333, {0xF0, 0x43, 0x10, 0x4C, 0x03, 0x00, 0x30, 0x1A, 0x05, 0xF7}},
    {"Ins2DelayLcrLch", 0x0221, 12, 2, 0x05000210, 3333, {0xF0, 0x43, 0x10, 0x4C, 0x03, 0x01, 0x30, 0x1A, 0x05, 0xF7}},
    // DELAY LCR: type, Part, params 1-7, 10, then 13 at index 10.
    {"Ins2DelayLcrParam13", 0x0221, 12, 10, 0x0500011C, 28, {0xF0, 0x43, 0x10, 0x4C, 0x03, 0x01, 0x22, 0x1C, 0xF7}},
    {"ChorusTypeChorus1", 0x0201, 14, 0, 0x41000200, 0x4100, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x20, 0x41, 0x00, 0xF7}},
    {"ChorusVoiceCancel", 0x0201, 29, 0, 0x55000200, 0x5500, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x20, 0x55, 0x00, 0xF7}},
    {"ChorusVoiceCancelP10", 0x0201, 29, 1, 0x55000119, 8, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x2B, 0x08, 0xF7}},
    {"ChorusVoiceCancelP11", 0x0201, 29, 2, 0x5500011A, 25, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x30, 0x19, 0xF7}},
    // AMP SIM in Insertion 1: Drive (one byte) at 03 00 02, AMP Type at 03 00 03.
    {"Ins1OneByteParam2", 0x0220, 24, 3, 0x4B000111, 1, {0xF0, 0x43, 0x10, 0x4C, 0x03, 0x00, 0x03, 0x01, 0xF7}},
    // DELAY LCR's Cch Delay (two bytes, parameter 3) at 03 00 34.
    {"Ins1TwoByteParam3", 0x0220, 12, 4, 0x05000212, 5000, {0xF0, 0x43, 0x10, 0x4C, 0x03, 0x00, 0x34, 0x27, 0x08, 0xF7}},
    {"MasterVolume", 0x0004, -1, 0, 0, 127, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x04, 0x7F, 0xF7}},
    {"DetuneCentre", 0x0409, -1, 0, 0, 128, {0xF0, 0x43, 0x10, 0x4C, 0x08, 0xC2, 0x09, 0x08, 0x00, 0xF7}},
    {"VariationConnect", 0x0210, 0, 1, 0x01000101, 0, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x5A, 0x00, 0xF7}},
    {"VariationPart", 0x0210, 0, 2, 0x01000102, 0, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x5B, 0x00, 0xF7}},
    {"VariationHall1P11", 0x0210, 0, 9, 0x0100011A, 0, {0xF0, 0x43, 0x10, 0x4C, 0x02, 0x01, 0x70, 0x00, 0xF7}},
};

TEST_F(Generation, MessagesAtTheirXgAddresses) {
    for (const MessageCase& c : kMessages) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Generate(c.group, c.typeIndex), 1);
        const uint8_t* entry = buffer_.data();
        // The size word does not count itself, so 2 is added to reach the next entry.
        for (int i = 0; i < c.recordIndex; ++i) entry += 2 + (entry[0] | entry[1] << 8);
        const uint8_t* r = entry + 2;
        // The top byte is widened to unsigned before the shift, because shifting it as an int
        // could reach the sign bit.
        EXPECT_EQ(r[8] | r[9] << 8 | r[10] << 16 | static_cast<uint32_t>(r[11]) << 24, c.itemKey);
        EXPECT_EQ(r[12] | r[13] << 8 | r[14] << 16 | static_cast<uint32_t>(r[15]) << 24, c.value);
        EXPECT_EQ(r[64], c.sysex.size());
        EXPECT_EQ(HexOf(r + ZP_RECORD_SYSEX, c.sysex.size()), HexOf(c.sysex.data(), c.sysex.size()));
    }
}

TEST_F(Generation, ListLengthsAndRecordCounts) {
    struct Case { const char* name; uint16_t group; int typeIndex; std::size_t bytes; int records; };
    // The sums are the 80-byte type entry, 79 for each one-byte and 80 for each two-byte entry,
    // and 2 for the end word. WHITE ROOM's 1435 is 80 + 2 * 79 + 10 * 80 + 5 * 79 + 2.
    const Case cases[] = {
        {"MasterVolume", 0x0004, -1, 81, 1},
        {"Detune", 0x0409, -1, 82, 1},
        {"ReverbHall1", 0x0200, 0, 80 + 11 * 79 + 2, 12},
        {"VariationHall1", 0x0210, 0, 80 + 2 * 79 + 6 * 80 + 5 * 79 + 2, 14},
        {"Insertion1Hall1", 0x0220, 0, 80 + 79 + 11 * 79 + 2, 13},
        {"ChorusVoiceCancel", 0x0201, 29, 80 + 2 * 79 + 2, 3},
        {"VariationWhiteRoom", 0x0210, 8, 1435, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Generate(c.group, c.typeIndex), 1);
        std::size_t at = 0;
        int records = 0;
        while (buffer_[at] | buffer_[at + 1] << 8) at += 2 + (buffer_[at] | buffer_[at + 1] << 8), ++records;
        // The walk stops on the end word itself, whose two bytes still belong to the list.
        EXPECT_EQ(at + 2, c.bytes);
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(buffer_[at + 2], kFill);
        // A list ends with the message end, the trailer and the end word.
        EXPECT_EQ(HexOf(buffer_.data() + at - 3, 5), "F7 00 00 00 00");
    }
}

TEST_F(Generation, VariationParameters1To10AlwaysCarryTwoDataBytes) {
    ASSERT_EQ(Generate(0x0210, 0), 1);
    const uint8_t* entry = buffer_.data();
    // Steps over the effect type, Connect and Part.
    for (int i = 0; i < 3; ++i) entry += 2 + (entry[0] | entry[1] << 8);
    // HALL 1: parameters 1-5 and 10 two bytes wide at 42..4A and 54; 11-15 one byte at 70..74.
    const int expectedLow[] = {0x42, 0x44, 0x46, 0x48, 0x4A, 0x54, 0x70, 0x71, 0x72, 0x73, 0x74};
    for (int low : expectedLow) {
        const uint8_t* r = entry + 2;
        SCOPED_TRACE(low);
        // Byte 66 starts the message and byte 6 of the message is the low address byte.
        EXPECT_EQ(r[66 + 6], low);
        EXPECT_EQ(r[64], low < 0x70 ? 10 : 9);
        EXPECT_EQ(r[9], 1) << "the ItemKey keeps the descriptor's own data size";
        if (low < 0x70) {
            EXPECT_EQ(r[66 + 7], 0) << "d1 is 0 below 128";
        }
        entry += 2 + (entry[0] | entry[1] << 8);
    }
}

TEST_F(Generation, NothingWrittenWhenNothingIsGenerated) {
    struct Case { const char* name; uint16_t group; bool cancel; bool closeBox; int dialogs; };
    const Case cases[] = {
        {"UnknownGroup", 0x0001, false, false, 0},
        {"UnknownBlock", 0x0202, false, false, 0},
        {"UnknownMultiPart", 0x0405, false, false, 0},
        {"CancelledDialog", 0x0200, true, false, 1},
        {"ClosedDialog", 0x0210, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted from here, so dialogs shown for earlier cases do not enter the comparison.
        const int shownBefore = DialogsShown();
        Bytes buffer(kHostBuffer, kFill);
        Answer([&c](forms::Form& form) {
            if (c.cancel) Get<forms::Button>(form, "Cancel").UserClick();
            if (c.closeBox) form.UserCloseBox();
        });
        EXPECT_EQ(zpGeneratePluginData(nullptr, c.group, buffer.data(), 0), 0);
        // The whole buffer is compared, so even a stray size word or end word would show.
        EXPECT_EQ(buffer, Bytes(kHostBuffer, kFill));
        EXPECT_EQ(DialogsShown() - shownBefore, c.dialogs);
    }
    EXPECT_EQ(zpGeneratePluginData(nullptr, 0x0004, nullptr, 0), 0) << "a null buffer";
}

TEST_F(Generation, OkWithNoSelectionKeepsHall1) {
    buffer_.assign(kHostBuffer, kFill);
    Answer([](forms::Form& form) {
        // Clears the selection the dialog opened with, so OK arrives with no line chosen.
        Get<forms::ListBox>(form, "ListBox1").SetItemIndex(-1);
        Get<forms::Button>(form, "OK").UserClick();
    });
    ASSERT_EQ(zpGeneratePluginData(nullptr, 0x0200, buffer_.data(), 0), 1);
    EXPECT_EQ(HexOf(buffer_.data() + ZP_SIZE_WORD + ZP_RECORD_SYSEX, 10), "F0 43 10 4C 02 01 00 01 00 F7");
}

TEST_F(Generation, UpperHalfOfTheGroupArgumentIsNotRead) {
    Bytes plain(kHostBuffer, kFill), widened(kHostBuffer, kFill);
    ASSERT_EQ(zpGeneratePluginData(nullptr, 0x0004, plain.data(), 0), 1);
    // Only the low 16 bits, 0x0004, select the group, so both calls must give the same bytes.
    ASSERT_EQ(zpGeneratePluginData(nullptr, 0xABCD0004, widened.data(), 0), 1);
    EXPECT_EQ(plain, widened);
}

TEST_F(Generation, NoOwnerWindowMeansNoList) {
    // Has to be set before the call, as it makes the next owner window fail. No answer is
    // scripted, for no dialog may open.
    forms::headless::FailNextOwnerCreation();
    Bytes buffer(kHostBuffer, kFill);
    EXPECT_EQ(zpGeneratePluginData(nullptr, 0x0200, buffer.data(), 0), 0);
    EXPECT_EQ(buffer, Bytes(kHostBuffer, kFill));
    EXPECT_EQ(DialogsShown(), 0);
}

}  // namespace
}  // namespace zpxg
