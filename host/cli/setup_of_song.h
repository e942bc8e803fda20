// decode --format setup: a song's setup (the SysEx messages it sends in its
// start, up to the tick of its first note) as a setup file that `zphost
// setup` runs to the very same messages, byte for byte and in their order.
// The setup begins at the start's last reset that clears device number 1
// (any of the resets that --into knows: XG's for that device number, GM's,
// GM2's and GS's for every device): what comes before a reset and goes to
// a device it clears, the reset clears, and a setup has room for one reset
// only, as its first step. Each step is one
// group, effect type and part as the song sends them in a row, the values
// exact (--set), the records the song sends alone (--only), with a comment
// of their labels and value texts; a message that no group of the plug-in
// writes back byte for byte (another maker's SysEx, an address it lacks, a
// bulk dump, another device number) is a step of the XG map where the map
// names it and a map step writes it back byte for byte (host/cli/map_step.h:
// the messages of one group and part or drum note in a row, each value a
// --text that reads back to it, a voice by its name), else a step of its
// bytes. What is not
// carried over (what comes before that reset or after the start) is named
// on standard error, with why. The file is walked in place, three times (its
// fault and last reset; the decoding alone, so that a list the plug-in
// cannot make stops the run before a line is written; the steps printed as
// they come), so that what is held does not grow with the song.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/xg/xg_decoder.h"

namespace zphost {

// The setup file of the song or .syx file in `bytes`. 0, or 1 when the file
// is broken, its start holds no SysEx message (or none that a step can
// hold) or the plug-in's lists cannot be made: then nothing is written.
int WriteSetupOfSong(XgDecoder& decoder, const std::string& name, const std::vector<uint8_t>& bytes,
                     std::ostream& out, std::ostream& err);

}  // namespace zphost
