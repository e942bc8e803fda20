// Generation for any group id, with the effect type dialog answered as the
// input says (any line or none, OK, Cancel, Esc, the close box). The host's
// 1520 bytes lie between guard bytes and are filled with a byte of the
// input first. A list written must parse back: size words of 77 or 78, each
// record's message fitting its size, an end word within the room; nothing
// behind the end word or behind a label's NUL changes, and nothing at all
// when the answer is 0.
//
// Input: group id u32, fill byte u8, then the dialog's actions
// (scripted_actions.h).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "catalogue/group_table.h"
#include "forms/headless/headless_backend.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/scripted_actions.h"
#include "plugin/abi.h"
#include "plugin/record_format.h"

namespace {

using namespace zpxg;

constexpr std::size_t kGuard = 64;
constexpr uint8_t kGuardByte = 0x5A;

// Checks the list from `list` on and returns its length.
std::size_t CheckList(const uint8_t* list, uint32_t groupId, uint8_t fill) {
    std::size_t at = 0;
    int records = 0;
    for (;;) {
        ZPXG_FUZZ_CHECK(at + record::kSizeWord <= record::kMaxListSize, "no end word within the room (at %zu)", at);
        const uint16_t size = LoadU16(list + at);
        if (size == 0) return at + record::kSizeWord;
        ZPXG_FUZZ_CHECK(size == 77 || size == 78, "record %d has the size word %u", records, size);
        ZPXG_FUZZ_CHECK(at + record::kSizeWord + size <= record::kMaxListSize, "record %d runs past the room",
                        records);
        ++records;
        ZPXG_FUZZ_CHECK(records <= static_cast<int>(record::kMaxRecords), "more than %zu records",
                        record::kMaxRecords);
        const uint8_t* r = list + at + record::kSizeWord;
        const uint16_t sysexLength = record::SysexLength(r);
        ZPXG_FUZZ_CHECK(sysexLength + record::kFixedPart == size, "record %d: sysexLength %u in a record of %u",
                        records, sysexLength, size);
        ZPXG_FUZZ_CHECK(record::GroupId(r) == (groupId & 0xFFFF), "record %d: groupId 0x%X", records,
                        record::GroupId(r));
        const uint8_t* m = r + record::kSysex;
        ZPXG_FUZZ_CHECK(m[0] == 0xF0 && m[1] == 0x43 && m[2] == 0x10 && m[3] == 0x4C && m[sysexLength - 1] == 0xF7,
                        "record %d: not an XG parameter change", records);
        for (std::size_t i = 4; i + 1 < sysexLength; ++i) {
            // Address bytes may hold the multi-part placeholder; data bytes are 7-bit.
            if (i >= record::kFirstData) ZPXG_FUZZ_CHECK(m[i] < 0x80, "record %d: data byte 0x%02X", records, m[i]);
        }
        ZPXG_FUZZ_CHECK(LoadU16(m + sysexLength) == 0, "record %d: trailer not 0", records);
        const auto* nul = static_cast<const uint8_t*>(std::memchr(r + record::kLabel, 0, record::kLabelSize));
        ZPXG_FUZZ_CHECK(nul != nullptr, "record %d: label without its NUL", records);
        // The label's bytes behind its NUL keep what the buffer held.
        for (const uint8_t* p = nul + 1; p < r + record::kLabel + record::kLabelSize; ++p) {
            ZPXG_FUZZ_CHECK(*p == fill, "record %d: label byte %td written", records, p - (r + record::kLabel));
        }
        ZPXG_FUZZ_CHECK(std::memchr(r + record::kValueText, 0, record::kValueTextSize) != nullptr,
                        "record %d: valueText", records);
        at += record::kSizeWord + size;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace zpxg::fuzz;
    Input in(data, size);
    const uint32_t groupId = in.U32();
    const uint8_t fill = in.U8();

    std::vector<uint8_t> bytes(kGuard + record::kMaxListSize + kGuard, kGuardByte);
    std::memset(bytes.data() + kGuard, fill, record::kMaxListSize);
    const std::vector<uint8_t> before = bytes;
    uint8_t* buffer = bytes.data() + kGuard;

    ScriptedActions user(in);
    forms::headless::SetFormDriver(&user);
    const int32_t result = zpGeneratePluginData(reinterpret_cast<void*>(0x1000), groupId, buffer, 0);
    forms::headless::SetFormDriver(nullptr);

    const forms::headless::Census census = forms::headless::CurrentCensus();
    ZPXG_FUZZ_CHECK(census.liveOwners == 0 && census.liveForms == 0, "left %d owners and %d forms alive",
                    census.liveOwners, census.liveForms);
    ZPXG_FUZZ_CHECK(user.dialogsShown == (IsEffectBlockId(groupId & 0xFFFF) && FindGroupEntry(groupId & 0xFFFF)),
                    "%d dialogs shown for group 0x%X", user.dialogsShown, groupId);
    ZPXG_FUZZ_CHECK(result == 0 || result == 1, "answered %d", result);

    std::size_t written = 0;
    if (result == 1) written = CheckList(buffer, groupId, fill);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool inList = i >= kGuard && i < kGuard + written;
        if (!inList) {
            ZPXG_FUZZ_CHECK(bytes[i] == before[i], "answered %d and wrote byte %td of the buffer (list of %zu)",
                            result, static_cast<std::ptrdiff_t>(i) - static_cast<std::ptrdiff_t>(kGuard), written);
        }
    }
    return 0;
}
