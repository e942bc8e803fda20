// decode --format setup: a song's setup (the XG parameter changes it sends in
// its start, up to the tick of its first note) as a setup file that `zphost
// setup` runs to the very same messages, byte for byte and in their order.
// Each step is one group, effect type and part as the song sends them in a
// row, the values exact (--set), the records the song sends alone (--only),
// with a comment of their labels and value texts. What cannot be carried
// over is named on standard error.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/xg/xg_decoder.h"

namespace zphost {

// The setup file of the song or .syx file in `bytes`. 0, or 1 when the file
// is broken or the plug-in's lists cannot be made: then nothing is written.
int WriteSetupOfSong(XgDecoder& decoder, const std::string& name, const std::vector<uint8_t>& bytes,
                     std::ostream& out, std::ostream& err);

// A word as a setup file's line quotes it where it must: "..." with \", \\,
// \$ and \` inside.
std::string QuotedWord(const std::string& word);

}  // namespace zphost
