// What lies in a MIDI file past the tracks that its header counts. Common
// readers read that many tracks and stop, so the bytes after them are no
// part of the song: a second copy of the file stored behind the first, a
// chunk of another kind, padding. They are described here, not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace midi::smf {

// What becomes of those bytes, as the notes say it.
enum class RestFate { Skipped, Kept };

// Notes on the bytes from `at` to `size`, past the `tracks` tracks that
// the header names: each chunk there by its type, then any bytes that are
// no chunk, or too few for one, each at its offset.
void DescribeRest(const uint8_t* bytes, std::size_t at, std::size_t size, uint32_t tracks, RestFate fate,
                  const std::function<void(std::size_t offset, const std::string& text)>& note);

}  // namespace midi::smf
