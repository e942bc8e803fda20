// Any bytes as a .syx and as a .mid file. The readers stay inside what they
// were given (AddressSanitizer sees every read, the input is a copy of its
// own size), and whatever they find is whole: each message runs from F0 to
// F7, every offset lies inside the file, and times never go backwards.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "midi/midi_input.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    CheckFound(midi::ReadSyx(file.data(), file.size()), size, false);
    // The SMF reader also gets every input with a valid header in front, so
    // that the fuzzer spends its time in the tracks.
    CheckFound(midi::ReadSmf(file.data(), file.size()), size, true);
    std::vector<uint8_t> withHeader = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0};
    withHeader.insert(withHeader.end(), data, data + size);
    CheckFound(midi::ReadSmf(withHeader.data(), withHeader.size()), withHeader.size(), true);
    return 0;
}
