// The tempo in force where a step of a setup goes in a song, for the delay
// calculator of a step's dialog: the page's request
//   tempo FILE LINE SONG   {"tempo": "96", "tick": N}
// the tick at which the first message of the step at LINE goes when setup
// FILE is put into SONG as `setup --into` puts it, and the song's tempo
// there in whole beats a minute, as the calculator's tempo field takes it.
#pragma once

#include <string>
#include <vector>

#include "host/loader/plugin_library.h"

namespace zpxg::web {

bool IsStepTempoRequest(const std::string& word);

// Prints the answer on standard output; the exit status. A setup or song
// that zphost refuses is said as `setup --into` says it.
int StepTempoRequest(zphost::PluginLibrary& plugin, const std::vector<std::string>& words);

}  // namespace zpxg::web
