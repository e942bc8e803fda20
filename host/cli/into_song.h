// --into SONG: the song read and checked before any step runs, so that a
// song that cannot take a setup stops the run before the plug-in's dialogs;
// then the setup's messages put in at its start, and the whole written to
// -o OUT. SONG is changed only where OUT names it, and then whole or not at
// all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/cli/options.h"
#include "midi/song.h"

namespace zphost {

class SongInto {
public:
    // 0 when `path` holds a song of format 0 or 1 timed in ticks a quarter
    // note; otherwise the exit status (2: it cannot be read; 1: it is broken
    // or of another kind), the reason said on standard error.
    int Read(const std::string& path);

    // Puts the messages (each F0 ... F7) into the song and writes it to
    // o.output; what went out of the song and how far it moved is said on
    // standard error. 0, 2 for a lead-in too short, 1 for any other fault.
    int Write(const std::vector<std::vector<uint8_t>>& messages, const GenerateOptions& o);

private:
    std::string path_;
    midi::Song song_;
};

}  // namespace zphost
