// Any bytes as a .syx and as a .mid file. The readers stay inside what they
// were given (AddressSanitizer sees every read, the input is a copy of its
// own size), and whatever they find is whole: each message runs from F0 to
// F7, every offset lies inside the file, and times never go backwards. What
// they find, the writer writes into a file that the reader takes whole, with
// the same messages at the same times; or it refuses, where a message comes
// longer after the one before it than a MIDI file can say. Read watching
// its voice selects, a file gives the same messages and fault, and each
// select is a Bank Select or Program Change of 7-bit data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "midi/midi_input.h"
#include "midi/smf_bytes.h"
#include "midi/smf_writer.h"

namespace {

void CheckFound(const midi::MidiInput& input, std::size_t size, bool timed) {
    uint64_t last = 0;
    for (const midi::FoundSysex& m : input.messages) {
        ZPXG_FUZZ_CHECK(m.bytes.size() >= 2 && m.bytes.front() == 0xF0 && m.bytes.back() == 0xF7, "%zu bytes",
                        m.bytes.size());
        ZPXG_FUZZ_CHECK(m.offset < size, "offset %zu of %zu", m.offset, size);
        ZPXG_FUZZ_CHECK(m.tenthsOfMs.has_value() == timed, "timed %d", timed ? 1 : 0);
        if (timed) {
            ZPXG_FUZZ_CHECK(*m.tenthsOfMs >= last, "time %llu after %llu",
                            static_cast<unsigned long long>(*m.tenthsOfMs), static_cast<unsigned long long>(last));
            last = *m.tenthsOfMs;
        }
    }
    for (const midi::InputNote& n : input.notes) ZPXG_FUZZ_CHECK(n.offset <= size, "note at %zu", n.offset);
    if (input.broken) ZPXG_FUZZ_CHECK(input.broken->offset <= size, "fault at %zu", input.broken->offset);
}

// 500,000 us a quarter in 5,000 ticks: a tick is 100 us, so a time in
// tenths of a millisecond is its tick.
constexpr midi::SmfTiming kTenthTicks{500000, 5000};

void CheckWrittenBack(const midi::MidiInput& input) {
    std::vector<std::vector<uint8_t>> messages;
    std::vector<uint64_t> ticks;
    for (const midi::FoundSysex& m : input.messages) {
        messages.push_back(m.bytes);
        ticks.push_back(m.tenthsOfMs.value_or(0));
    }
    std::string file;
    std::size_t unwritable = 0;
    if (!midi::WriteSmf(messages, ticks, kTenthTicks, file, unwritable)) {
        ZPXG_FUZZ_CHECK(unwritable < ticks.size(), "refused message %zu of %zu", unwritable, ticks.size());
        const uint64_t delta = ticks[unwritable] - (unwritable == 0 ? 0 : ticks[unwritable - 1]);
        ZPXG_FUZZ_CHECK(delta > midi::smf::kLargestVarLength, "refused message %zu, %llu ticks after the one before",
                        unwritable, static_cast<unsigned long long>(delta));
        return;
    }
    const midi::MidiInput back = midi::ReadSmf(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    ZPXG_FUZZ_CHECK(!back.broken, "the written file is broken: %s", back.broken ? back.broken->text.c_str() : "");
    // Its one note: the tempo event that the writer puts first, counted.
    const std::string counted = "this track's 0 channel messages and 1 meta event were counted; only SysEx is decoded";
    for (const midi::InputNote& n : back.notes)
        ZPXG_FUZZ_CHECK(n.text == counted, "the written file has a note: %s", n.text.c_str());
    ZPXG_FUZZ_CHECK(back.notes.size() == 1, "the written file has %zu notes", back.notes.size());
    ZPXG_FUZZ_CHECK(back.messages.size() == messages.size(), "%zu messages written, %zu read back", messages.size(),
                    back.messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        ZPXG_FUZZ_CHECK(back.messages[i].bytes == messages[i], "message %zu reads back otherwise", i);
        ZPXG_FUZZ_CHECK(back.messages[i].tenthsOfMs == ticks[i], "message %zu at %llu, read back at %llu", i,
                        static_cast<unsigned long long>(ticks[i]),
                        static_cast<unsigned long long>(back.messages[i].tenthsOfMs.value_or(0)));
    }
}

void Check(const midi::MidiInput& input, std::size_t size, bool timed) {
    CheckFound(input, size, timed);
    CheckWrittenBack(input);
}

class Selects final : public midi::NoteSink, public midi::VoiceSelectSink {
public:
    void Note(std::size_t, const std::string&) override {}
    void VoiceSelect(uint8_t status, uint8_t data1, uint8_t data2) override {
        const bool bank = (status & 0xF0) == 0xB0 && (data1 == 0x00 || data1 == 0x20);
        const bool program = (status & 0xF0) == 0xC0 && data2 == 0;
        ZPXG_FUZZ_CHECK((bank || program) && data1 < 0x80 && data2 < 0x80, "select %02x %02x %02x", status, data1,
                        data2);
    }
};

void CheckWatching(const std::vector<uint8_t>& file, const midi::MidiInput& plain) {
    Selects selects;
    const auto reader = midi::OpenSmfWatchingVoices(file.data(), file.size(), selects, selects);
    midi::SysexView m;
    std::size_t i = 0;
    while (reader->Next(m)) {
        ZPXG_FUZZ_CHECK(i < plain.messages.size(), "message %zu past the %zu read without watching", i,
                        plain.messages.size());
        const midi::FoundSysex& p = plain.messages[i++];
        ZPXG_FUZZ_CHECK(m.offset == p.offset && m.tenthsOfMs == p.tenthsOfMs &&
                            std::vector<uint8_t>(m.bytes, m.bytes + m.size) == p.bytes,
                        "message %zu differs when watching", i - 1);
    }
    ZPXG_FUZZ_CHECK(i == plain.messages.size(), "%zu messages watching, %zu without", i, plain.messages.size());
    ZPXG_FUZZ_CHECK(reader->Broken().has_value() == plain.broken.has_value() &&
                        (!plain.broken || reader->Broken()->offset == plain.broken->offset),
                    "the fault differs when watching");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    Check(midi::ReadSyx(file.data(), file.size()), size, false);
    // The SMF reader also gets every input with a valid header in front, so
    // that the fuzzer spends its time in the tracks.
    const midi::MidiInput smf = midi::ReadSmf(file.data(), file.size());
    Check(smf, size, true);
    CheckWatching(file, smf);
    std::vector<uint8_t> withHeader = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0};
    withHeader.insert(withHeader.end(), data, data + size);
    const midi::MidiInput headed = midi::ReadSmf(withHeader.data(), withHeader.size());
    Check(headed, withHeader.size(), true);
    CheckWatching(withHeader, headed);
    return 0;
}
