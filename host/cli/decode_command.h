// zphost decode: the XG parameter changes of .syx and .mid files, in time
// order, as the plug-in shows them; notes and faults on the error stream.
#pragma once

#include <ostream>
#include <string>
#include <cstdint>
#include <vector>

#include "host/cli/options.h"
#include "host/loader/plugin_library.h"
#include "host/user/scripted_user.h"
#include "host/xg/xg_decoder.h"

namespace zphost {

// For a file that is no MIDI file and holds no SysEx message at all (a
// file given by mistake: a text, an image), what to say of it; empty for
// any other.
std::string NothingToDecode(const std::string& name, const std::vector<uint8_t>& bytes);

// One file's bytes; `name` tells a .mid by its ending when its header is
// broken. 0, or 1 when the input is broken, holds no MIDI file and no SysEx
// at all, or the decoder failed (what came before is still printed). A file
// read whole gets one line on `err` of what it held; `verbose` adds each
// track's count of channel messages and meta events.
int DecodeBytes(XgDecoder& decoder, const std::string& name, const std::vector<uint8_t>& bytes, bool tsv,
                std::ostream& out, std::ostream& err, bool verbose = false);

// 0 when every file was read to its end, 1 when one was broken (what came
// before the fault is still printed) or when the plug-in's lists cannot be
// made (the run ends there), 2 when a file cannot be read (the others are
// decoded all the same). "-" is standard input.
int Decode(PluginLibrary& plugin, ScriptedUser* user, const std::vector<std::string>& files, bool tsv,
           std::ostream& out, std::ostream& err, bool verbose = false);

// Decode with the platform's scripted user answering the effect type dialog.
int RunDecode(PluginLibrary& plugin, const Options& o);

}  // namespace zphost
