// One record from a fuzzer's bytes, laid between guard bytes, and the rules
// for what an entry point that works on it in place may change.
//
// The record's extent is what the plug-in may read or write: 68 +
// sysexLength bytes when sysexLength is 9 or 10. For any other length the
// plug-in writes only `value` and `valueText` and leaves the message alone,
// so the record ends behind its sysexLength word (66 bytes): the message
// bytes lie in the guard and any write to them is caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "catalogue/effect_types.h"
#include "catalogue/resolve_descriptor.h"
#include "catalogue/param_descriptor.h"
#include "fuzz/fuzz_check.h"
#include "plugin/record_format.h"

namespace zpxg::fuzz {

inline constexpr std::size_t kRecordImage = record::kFixedPart + record::kLongMessage;  // 78

class GuardedRecord {
public:
    static constexpr std::size_t kGuard = 32;
    static constexpr uint8_t kGuardByte = 0x5A;

    explicit GuardedRecord(const uint8_t (&image)[kRecordImage]) {
        const uint16_t length = LoadU16(image + record::kSysexLength);
        sysexLength_ = length;
        extent_ = (length == record::kShortMessage || length == record::kLongMessage)
                      ? record::kFixedPart + length
                      : record::kSysex;
        bytes_.assign(kGuard + extent_ + kGuard, kGuardByte);
        std::memcpy(Record(), image, extent_);
        before_ = bytes_;
    }

    uint8_t* Record() { return bytes_.data() + kGuard; }
    const uint8_t* Record() const { return bytes_.data() + kGuard; }

    // Checks what one call left. `resultCode` is what the call was given,
    // `result` what it answered.
    void Check(int32_t resultCode, int32_t result, const char* call) {
        ZPXG_FUZZ_CHECK(result == 0 || result == resultCode, "%s answered %d for the code %d", call, result,
                        resultCode);
        for (std::size_t i = 0; i < kGuard; ++i) {
            ZPXG_FUZZ_CHECK(bytes_[i] == kGuardByte, "%s wrote %zu bytes before the record", call, kGuard - i);
            ZPXG_FUZZ_CHECK(bytes_[kGuard + extent_ + i] == kGuardByte,
                            "%s wrote byte %zu behind the record of extent %zu", call, i, extent_);
        }
        const bool changed = std::memcmp(before_.data(), bytes_.data(), bytes_.size()) != 0;
        // A call that answers 0 for a nonzero code has done nothing.
        if (result == 0 && resultCode != 0) {
            ZPXG_FUZZ_CHECK(!changed, "%s answered 0 but changed the record", call);
        }
        if (changed) {
            const ParamDescriptor* governing = Governing(before_.data() + kGuard);
            ZPXG_FUZZ_CHECK(governing != nullptr, "%s changed a record that nothing governs", call);
            for (std::size_t at = 0; at < extent_; ++at) {
                if (Record()[at] != before_[kGuard + at]) {
                    ZPXG_FUZZ_CHECK(MayChange(at, *governing), "%s changed byte %zu of the record", call, at);
                }
            }
        }
        if (changed || result != 0) CheckWritten(call);
        before_ = bytes_;
    }

private:
    static const ParamDescriptor* Governing(const uint8_t* r) {
        return ResolveDescriptor(record::GroupId(r), record::ItemKey(r));
    }

    bool IsDataByte(std::size_t at) const {
        if (sysexLength_ != record::kShortMessage && sysexLength_ != record::kLongMessage) return false;
        const std::size_t first = record::kSysex + record::kFirstData;
        return at >= first && at < record::kSysex + sysexLength_ - 1;
    }

    // value, valueText, the message's data bytes, and the type bytes of an
    // effect type record's ItemKey, which switch with its value.
    bool MayChange(std::size_t at, const ParamDescriptor& governing) const {
        if (at >= record::kValue && at < record::kValue + 4) return true;
        if (at >= record::kValueText && at < record::kValueText + record::kValueTextSize) return true;
        if (governing.displayType == DisplayType::EffectType && at >= record::kItemKey + 2 &&
            at < record::kItemKey + 4) {
            return true;
        }
        return IsDataByte(at);
    }

    // What a call that wrote the record must leave in it.
    void CheckWritten(const char* call) const {
        const uint8_t* text = Record() + record::kValueText;
        const void* nul = std::memchr(text, 0, record::kValueTextSize);
        ZPXG_FUZZ_CHECK(nul != nullptr, "%s left valueText without its NUL", call);
        for (auto* p = static_cast<const uint8_t*>(nul); p < text + record::kValueTextSize; ++p) {
            ZPXG_FUZZ_CHECK(*p == 0, "%s left byte %td of valueText behind the NUL nonzero", call, p - text);
        }
        for (std::size_t at = 0; at < extent_; ++at) {
            if (IsDataByte(at)) {
                ZPXG_FUZZ_CHECK(Record()[at] < 0x80, "%s left data byte %zu at 0x%02X", call, at, Record()[at]);
            }
        }
        const ParamDescriptor* d = Governing(Record());
        ZPXG_FUZZ_CHECK(d != nullptr, "%s left a record that nothing governs", call);
        const uint32_t value = record::Value(Record());
        ZPXG_FUZZ_CHECK(value >= static_cast<uint32_t>(d->minValue) && value <= static_cast<uint32_t>(d->maxValue),
                        "%s stored %u outside %d..%d", call, value, d->minValue, d->maxValue);
    }

    std::vector<uint8_t> bytes_;
    std::vector<uint8_t> before_;
    std::size_t extent_ = 0;
    uint16_t sysexLength_ = 0;
};

}  // namespace zpxg::fuzz
