// The entry points in a host that unmasks floating-point exceptions, as a
// Delphi program does: texts that overflow, underflow or divide raise no
// trap, give the answers of the default state, and leave the host's control
// words and flags exactly as it set them, flags it had raised before too.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/group_table.h"
#include "forms/controls.h"
#include "plugin/abi.h"
#include "tests/fp_state.h"
#include "tests/record_fixture.h"
#include "tests/scripted_user_fixture.h"

namespace zpxg {
namespace {

using testing::FpState;
using testing::RecordFixture;

// Records as generation writes them: group, ItemKey (MSB, LSB, size, slot), message length.
struct Rec { uint32_t group; uint32_t key; uint16_t length; };
constexpr Rec kLchDelay{0x0220, 0x05000210, 10};     // Tenths, 1..14860
constexpr Rec kDetune{0x0409, 0, 10};                // DetuneHz, 0..255 about 128
constexpr Rec kMwPitch{0x041D, 0, 9};                // Offset64
constexpr Rec kDryLevel{0x0411, 0, 9};               // Plain
constexpr Rec kDryWet{0x0200, 0x01000119, 9};        // DryWet, HALL 1 parameter 10
constexpr Rec kErRev{0x0200, 0x0100011C, 9};         // ErRevBalance, HALL 1 parameter 13
constexpr Rec kThreshold{0x0220, 0x53000112, 9};     // Offset127, COMPRESSOR parameter 3
constexpr Rec kReverbTime{0x0200, 0x01000110, 9};    // a value table, HALL 1 parameter 1
constexpr Rec kHall1Type{0x0200, 0x01000200, 10};    // EffectType

struct Case {
    const char* name;
    Rec rec;
    uint32_t start;
    const char* text;                  // zpSetString, or zpSetValue with `number`
    uint32_t number;
    std::optional<uint32_t> expected;  // the value stored, where worked out here; a table or type name reads no number
};
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// Tenths are the number times ten, truncated, then clamped into the range;
// Detune adds 128 first. Numbers past 2^40 hold there, far above any range.
const Case kCases[] = {
    // name                        record       start  text                       number       expected
    {"Tenths_1e308",               kLchDelay,   1,     "1e308",                   0,           14860},
    {"Tenths_Minus1e308",          kLchDelay,   1,     "-1e308",                  0,           1},
    {"Tenths_LargestDouble",       kLchDelay,   1,     "1.7976931348623157e308",  0,           14860},
    {"Tenths_1e309",               kLchDelay,   1,     "1e309",                   0,           14860},
    {"Tenths_Minus1e309",          kLchDelay,   1,     "-1e309",                  0,           1},
    {"Tenths_Subnormal",           kLchDelay,   100,   "1e-320",                  0,           1},
    {"Tenths_Tiny",                kLchDelay,   100,   "0.0000001",               0,           1},
    {"Tenths_HugeExponent",        kLchDelay,   1,     "1e99999999999",           0,           14860},
    {"Tenths_TinyExponent",        kLchDelay,   100,   "1e-99999999999",          0,           1},
    {"Tenths_ManyDigits",          kLchDelay,   1,     "99999999999999999999999", 0,           14860},
    {"Detune_1e308",               kDetune,     128,   "1e308",                   0,           255},
    {"Detune_Minus1e308",          kDetune,     128,   "-1e308",                  0,           0},
    {"Detune_LargestDouble",       kDetune,     128,   "1.7976931348623157e308",  0,           255},
    {"Detune_1e309",               kDetune,     128,   "1e309",                   0,           255},
    {"Detune_Minus1e309",          kDetune,     128,   "-1e309",                  0,           0},
    {"Detune_Subnormal",           kDetune,     0,     "1e-320",                  0,           128},
    {"Detune_MinusSubnormal",      kDetune,     0,     "-1e-320",                 0,           128},
    {"Detune_Tiny",                kDetune,     0,     "0.0000001",               0,           128},
    {"Offset64_1e308",             kMwPitch,    64,    "1e308",                   0,           std::nullopt},
    {"Plain_1e309",                kDryLevel,   0,     "1e309",                   0,           std::nullopt},
    {"Plain_ManyDigits",           kDryLevel,   0,     "99999999999999999999999", 0,           std::nullopt},
    {"DryWet_Minus1e308",          kDryWet,     64,    "-1e308",                  0,           std::nullopt},
    {"ErRevBalance_Subnormal",     kErRev,      64,    "1e-320",                  0,           std::nullopt},
    {"Offset127_LargestDouble",    kThreshold,  100,   "1.7976931348623157e308",  0,           std::nullopt},
    {"ValueTable_1e308",           kReverbTime, 0,     "1e308",                   0,           std::nullopt},
    {"EffectType_1e309",           kHall1Type,  0x100, "1e309",                   0,           std::nullopt},
    {"Tenths_ValueTop",            kLchDelay,   1,     nullptr,                   0xFFFFFFFF,  14860},
    {"Detune_ValueSignBit",        kDetune,     128,   nullptr,                   0x80000000,  255},
};

struct Outcome {
    int32_t result;
    std::vector<uint8_t> bytes;
    bool operator==(const Outcome&) const = default;
};

// The Delphi host as it starts, and as it may be met later: with the masked
// precision and underflow flags its own arithmetic raised, in MXCSR and the
// x87 status word, and with a zero divide pending that its next x87
// instruction will raise.
const testing::HostFpSetting kHosts[] = {
    // name                                          CW      MXCSR   x87 flags
    testing::kDelphiHost,
    {"Delphi host with precision and underflow flags", 0x1332, 0x1930, 0x0030},
    {"Delphi host with a zero divide pending",         0x1332, 0x1900, 0x0084},
};

// The host's own code runs under the state the process started with; each
// call of the plug-in under a host's, whose state, read back, must be the
// one after the call.
class InHost {
public:
    explicit InHost(const testing::HostFpSetting& host) : host_(host), default_(testing::ReadFpState()) {}

    template <class Call>
    auto operator()(Call call) {
        testing::SetFpState(host_);
        const FpState set = testing::ReadFpState();
        const auto outcome = call();
        const FpState after = testing::ReadFpState();
        testing::SetFpState(default_.controlWord, default_.mxcsr);
        EXPECT_EQ(after.Text(), set.Text()) << "the state after the call; host: " << host_.name;
        return outcome;
    }

private:
    const testing::HostFpSetting& host_;
    FpState default_;
};

Outcome Set(const Case& c) {
    RecordFixture r(c.rec.group, c.rec.key, c.start, c.rec.length);
    const int32_t result = c.text ? zpSetString(r.record(), 7, c.text) : zpSetValue(r.record(), 7, c.number);
    return {result, r.all()};
}

uint32_t StoredValue(const Outcome& o) {
    const std::size_t at = RecordFixture::kGuard + ZP_RECORD_VALUE;
    return o.bytes[at] | o.bytes[at + 1] << 8 | o.bytes[at + 2] << 16 | static_cast<uint32_t>(o.bytes[at + 3]) << 24;
}

class HostFpState : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!testing::kFpStateKnown) GTEST_SKIP() << "the x87 and SSE state exist on x86 only";
    }
};

TEST_P(HostFpState, SetGivesTheDefaultStatesAnswer) {
    const Case& c = GetParam();
    const Outcome usual = Set(c);
    for (const testing::HostFpSetting& host : kHosts) {
        EXPECT_EQ(InHost(host)([&] { return Set(c); }), usual) << "host: " << host.name;
    }
    if (c.expected) {
        EXPECT_EQ(usual.result, 7);
        EXPECT_EQ(StoredValue(usual), *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, HostFpState, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every group generated, the effect blocks through their dialog, and the
// identity entry points.
class HostFpStateLists : public testing::WithScriptedUser {};

TEST_F(HostFpStateLists, EveryGroupGivesTheDefaultStatesList) {
    if (!testing::kFpStateKnown) GTEST_SKIP() << "the x87 and SSE state exist on x86 only";
    Answer([](forms::Form& form) { Get<forms::Button>(form, "OK").UserClick(); });
    InHost delphi(testing::kDelphiHost);
    for (int index = 0; index < kGroupCount; ++index) {
        uint16_t id = 0;
        const char* name = delphi([&] { return zpGetDisplayNameOfGroupID(index, &id); });
        ASSERT_NE(name, nullptr);
        SCOPED_TRACE(name);
        auto generate = [&, id] {
            Outcome o{0, std::vector<uint8_t>(4096, 0xCD)};
            o.result = zpGeneratePluginData(nullptr, id, o.bytes.data(), 0);
            return o;
        };
        const Outcome usual = generate();
        EXPECT_EQ(usual.result, 1);
        EXPECT_EQ(delphi(generate), usual);
    }
    EXPECT_EQ(delphi([] { return zpGetGroupIDs(); }), kGroupCount);
    EXPECT_STREQ(delphi([] { return zpGetPluginName(); }), "Zorvik Plugin for XG beta 2");
}

}  // namespace
}  // namespace zpxg
