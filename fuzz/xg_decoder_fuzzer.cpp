// Any bytes as SysEx messages through the XG decoder, the plug-in linked in
// process: the input cut after each F7 (an F0 put in front of a piece that
// lacks one, an F7 after the last), the messages decoded in a row from the
// types of a reset device, as a song sends them. Whatever a message holds,
// the decoder gives a change or a note and never a fault; a change that it
// calls exact is the plug-in's own: the record it names, in the list of its
// group and type as the plug-in generates it, set to its value, shows its
// label and value text and writes the message back byte for byte (the
// device number aside, the part where the record's message has the
// placeholder).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/in_process_host.h"
#include "host/xg/generated_list.h"
#include "host/xg/record_list.h"
#include "host/xg/xg_decoder.h"
#include "plugin/abi.h"

namespace {

using zpxg::fuzz::TheHost;

constexpr uint8_t kSysexStart = 0xF0;
constexpr uint8_t kSysexEnd = 0xF7;
constexpr std::size_t kDeviceByte = 2;
constexpr std::size_t kPartByte = 5;

// The lists the plug-in generates, each made once for all inputs: a group's
// by the dialog's default answer, an effect block's by the name of a type.
class Lists {
public:
    const zphost::GeneratedList* Of(uint16_t groupId, const std::optional<uint32_t>& type) {
        const auto key = std::make_pair(groupId, type);
        const auto found = lists_.find(key);
        if (found != lists_.end()) return found->second ? &*found->second : nullptr;
        std::optional<std::string> answer;
        if (type) {
            const zphost::GeneratedList* first = Of(groupId, std::nullopt);
            if (!first) return nullptr;
            std::vector<uint8_t> record(first->records[0].record, first->records[0].record + first->records[0].size);
            if (TheHost().plugin.SetValue(record.data(), 1, *type) == 0) return Remember(key, std::nullopt);
            answer = zphost::ValueText(record.data());
        }
        zphost::GeneratedList list;
        std::string error;
        if (zphost::GenerateGroup(TheHost().plugin, TheHost().user.get(), groupId, {false, answer, false}, list,
                                  error) != zphost::GenerateFault::None)
            return Remember(key, std::nullopt);
        return Remember(key, std::move(list));
    }

private:
    using Key = std::pair<uint16_t, std::optional<uint32_t>>;
    const zphost::GeneratedList* Remember(const Key& key, std::optional<zphost::GeneratedList> list) {
        std::optional<zphost::GeneratedList>& kept = lists_[key];
        kept = std::move(list);
        return kept ? &*kept : nullptr;
    }
    std::map<Key, std::optional<zphost::GeneratedList>> lists_;
};

void CheckExact(Lists& lists, const uint8_t* m, std::size_t size, const zphost::DecodedChange& change) {
    const zphost::GeneratedList* list = lists.Of(change.groupId, change.type);
    ZPXG_FUZZ_CHECK(list != nullptr, "no list of group %04X for an exact change", change.groupId);
    ZPXG_FUZZ_CHECK(change.record < list->records.size(), "record %zu of %zu", change.record, list->records.size());
    ZPXG_FUZZ_CHECK(change.listSize == list->records.size(), "a list of %zu records, the plug-in's has %zu",
                    change.listSize, list->records.size());
    const zphost::ListedRecord& r = list->records[change.record];
    static std::vector<uint8_t> record;  // kept from message to message, so that a check allocates nothing
    record.assign(r.record, r.record + r.size);
    const bool placeholder = zphost::MessageStart(record.data())[kPartByte] == ZP_PART_PLACEHOLDER;
    ZPXG_FUZZ_CHECK(TheHost().plugin.SetValue(record.data(), 1, change.value) != 0, "the plug-in refuses value %u",
                    change.value);
    ZPXG_FUZZ_CHECK(zphost::Value(record.data()) == change.value, "value %u set, %u kept", change.value,
                    zphost::Value(record.data()));
    ZPXG_FUZZ_CHECK(zphost::LabelView(record.data()) == change.label, "label \"%s\"", change.label.c_str());
    ZPXG_FUZZ_CHECK(zphost::ValueTextView(record.data()) == change.valueText, "value text \"%s\"",
                    change.valueText.c_str());
    ZPXG_FUZZ_CHECK(change.part == (placeholder ? m[kPartByte] + 1 : 0), "part %d", change.part);
    const uint8_t* written = zphost::MessageStart(record.data());
    const std::size_t length = zphost::MessageLength(record.data());
    ZPXG_FUZZ_CHECK(length == size, "the plug-in writes %zu bytes, the message has %zu", length, size);
    for (std::size_t i = 0; i < size; ++i) {
        if (i == kDeviceByte || (placeholder && i == kPartByte)) continue;
        ZPXG_FUZZ_CHECK(written[i] == m[i], "byte %zu: the plug-in writes %02X, the message has %02X", i, written[i],
                        m[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static zphost::XgDecoder decoder(TheHost().plugin, TheHost().user.get());
    static Lists lists;
    static zphost::DecodedChange change;
    static std::string note;
    decoder.Reset();
    // Each message ends where the buffer does, so that a read past it is
    // caught; one buffer for the input, as long as its longest message can be.
    const std::unique_ptr<uint8_t[]> buffer(new uint8_t[size + 2]);
    for (std::size_t at = 0; at < size;) {
        std::size_t end = at;
        while (end < size && data[end] != kSysexEnd) ++end;
        const bool start = data[at] == kSysexStart;
        const std::size_t length = (start ? 0 : 1) + (end - at) + 1;
        uint8_t* const m = buffer.get() + size + 2 - length;
        m[0] = kSysexStart;
        std::memcpy(m + (start ? 0 : 1), data + at, end - at);
        m[length - 1] = kSysexEnd;
        at = end + 1;

        const zphost::Decoded decoded = decoder.Decode(m, length, change, note);
        ZPXG_FUZZ_CHECK(decoded != zphost::Decoded::Fault, "%s", note.c_str());
        if (decoded == zphost::Decoded::Note) {
            ZPXG_FUZZ_CHECK(!note.empty(), "a note that says nothing");
            continue;
        }
        ZPXG_FUZZ_CHECK(!change.group.empty(), "a change of group %04X, which has no name", change.groupId);
        ZPXG_FUZZ_CHECK(change.part >= 0 && change.part <= 32, "part %d", change.part);
        if (change.exact) CheckExact(lists, m, length, change);
    }
    return 0;
}
