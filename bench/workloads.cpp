/*
 * Produces the benchmarks' record data by calling zpGeneratePluginData with a scripted form driver
 * in place of a person at the effect type dialog. A driver selects a line of the type list and
 * clicks OK; the list that comes back is then measured or taken apart by its size words. The
 * installed driver is shared state: AnswerLargestType(true) has to come before GenerateLargest,
 * and again after MakeDelayRecord, which ends with no driver installed.
 */
#include "bench/workloads.h"

#include <cstring>
#include <string_view>

#include "catalogue/effect_types.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/headless/headless_backend.h"
#include "plugin/abi.h"
#include "plugin/record_format.h"

namespace zpxg::bench {

namespace {

// A person who knows the line of the type to pick; it is looked up once.
class PickType final : public forms::headless::FormDriver {
public:
    explicit PickType(std::string_view name) {
        for (int i = 0; EffectTypeTable[static_cast<std::size_t>(i)].name; ++i) {
            if (name == EffectTypeTable[static_cast<std::size_t>(i)].name) line_ = i;
        }
    }
    void Drive(forms::Form& form) override {
        static_cast<forms::ListControl*>(form.ControlAt(kListRow))->UserSelect(line_);
        static_cast<forms::Button*>(form.ControlAt(kOkRow))->UserClick();
    }

private:
    static constexpr int kListRow = 0;  // ListBox1, then OK, then Cancel
    static constexpr int kOkRow = 1;
    int line_ = -1;
};

PickType gPickLargest(kLargestType);

// A zero size word ends the list, and a size leaves out its own word: one 80-byte record gives 80
// plus two size words.
std::size_t ListLength(const uint8_t* list) {
    std::size_t at = 0;
    while (uint16_t size = LoadU16(list + at)) at += record::kSizeWord + size;
    return at + record::kSizeWord;
}

}  // namespace

void AnswerLargestType(bool install) { forms::headless::SetFormDriver(install ? &gPickLargest : nullptr); }

std::size_t GenerateLargest(uint8_t* buffer) {
    if (zpGeneratePluginData(nullptr, kVariation, buffer, 0) != 1) return 0;
    return ListLength(buffer);
}

void MakeDelayRecord(uint8_t* record) {
    struct PickDelayLcr final : forms::headless::FormDriver {
        void Drive(forms::Form& form) override {
            for (int i = 0; EffectTypeTable[static_cast<std::size_t>(i)].name; ++i) {
                if (std::string_view("DELAY LCR") == EffectTypeTable[static_cast<std::size_t>(i)].name) {
                    static_cast<forms::ListControl*>(form.ControlAt(0))->UserSelect(i);
                }
            }
            static_cast<forms::Button*>(form.ControlAt(1))->UserClick();
        }
    } user;
    uint8_t list[record::kMaxListSize];
    forms::headless::SetFormDriver(&user);
    zpGeneratePluginData(nullptr, 0x0220, list, 0);
    // The driver is a local object, so it must be removed before it goes out of scope.
    forms::headless::SetFormDriver(nullptr);
    // The effect type, Part, then parameter 1.
    std::size_t at = 0;
    for (int k = 0; k < 2; ++k) at += record::kSizeWord + LoadU16(list + at);
    // Copying starts past the size word, which does not reach `record`.
    std::memcpy(record, list + at + record::kSizeWord, LoadU16(list + at));
}

}  // namespace zpxg::bench
