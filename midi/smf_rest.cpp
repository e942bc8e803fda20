/*
 * Walks the bytes chunk by chunk, trusting each header's length to find the next, and hands the
 * callback one note per piece. The walk ends at `size`, or at the first stretch that cannot be a
 * whole chunk, which gets a single note for all that remains. `fate` changes only the wording.
 */
#include "midi/smf_rest.h"

#include "midi/smf_bytes.h"
#include "midi/smf_format.h"

namespace midi::smf {

void DescribeRest(const uint8_t* bytes, std::size_t at, std::size_t size, uint32_t tracks, RestFate fate,
                  const std::function<void(std::size_t offset, const std::string& text)>& note) {
    const bool kept = fate == RestFate::Kept;
    const std::string past =
        " past the " + std::to_string(tracks) + (tracks == 1 ? " track" : " tracks") + " that the header names";
    while (at < size) {
        if (size - at < kChunkHeader) {
            // As before the rest was read at all: padding that common readers pass over.
            note(at, std::to_string(size - at) + " stray bytes after the last chunk, too few for a chunk: " +
                         (kept ? "kept as they are" : "not read"));
            return;
        }
        const uint8_t* id = bytes + at;
        bool letters = true;
        for (int k = 0; k < 4; ++k) letters = letters && id[k] >= 0x20 && id[k] <= 0x7E;
        const uint32_t length = BigEndian(bytes + at + 4, 4);
        // The test above leaves at least a header here, so the subtraction cannot wrap: with 20
        // bytes left, a length of 12 fits and 13 does not.
        if (!letters || length > size - at - kChunkHeader) {
            note(at, std::to_string(size - at) + " bytes" + past + ", not a whole chunk: " +
                         (kept ? "kept as they are" : "skipped"));
            return;
        }
        note(at, "a chunk \"" + std::string(reinterpret_cast<const char*>(id), 4) + "\"" + past + ": " +
                     (kept ? "kept as it is" : "skipped"));
        at += kChunkHeader + length;
    }
}

}  // namespace midi::smf
