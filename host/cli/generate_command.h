// zphost generate: one group's list made through the plug-in's entry points,
// its records changed as the options say, then written out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/cli/options.h"
#include "host/loader/plugin_library.h"
#include "host/user/scripted_user.h"
#include "host/xg/generated_list.h"

namespace zphost {

inline constexpr int kExitOk = 0;
inline constexpr int kExitPluginRefused = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitWriteError = 1;  // an output could not be written whole

// A group's id: GROUP as an id such as 0x0200 (passed through as given) or
// a display name the plug-in lists. Throws UsageError for a name it lacks.
uint16_t ResolveGroup(PluginLibrary& plugin, const std::string& group);

// What the effect type dialog is answered with: `type` where given; without
// it, the block's own XG default type, which the scripted user picks (the
// person at the screen chooses for themselves).
std::optional<std::string> TypeAnswer(PluginLibrary& plugin, ScriptedUser* user, uint16_t groupId,
                                      const std::optional<std::string>& type, bool cancel);

// Why GenerateGroup gave no list, said on standard error after `where`; the
// exit status.
// `unanswerable`: the dialogs were left to a person who cannot be there.
int GenerateFailure(GenerateFault fault, const std::string& error, const std::string& group, const std::string& where,
                    bool unanswerable = false);

// Generates the group and runs the record actions, `user` answering the
// dialogs (null: the person at the screen does). An exit status; the list
// is complete when every action ran, even where the plug-in answered 0.
// `where` goes before each error ("FILE:LINE: " for a step of a setup file).
int MakeList(PluginLibrary& plugin, ScriptedUser* user, const GenerateOptions& o, GeneratedList& list,
             const std::string& where = "");

class SongInto;

// Where a list of multi-part messages is written as bytes (syx, mid) without
// --part, says on standard error (after `where`) that part 1 was taken.
// `o`: the step's options, the format the run's.
void WarnOfPartOne(PluginLibrary& plugin, const GeneratedList& list, const GenerateOptions& o,
                   const std::string& where);

// Writes the list in the chosen format to the output file or standard output,
// or into the song that --into names.
int WriteList(const GeneratedList& list, const GenerateOptions& o, SongInto* song = nullptr);

// Writes `bytes` whole to the output file, or to standard output when none
// is named (checked by FlushStandardOutput at the end). A file that cannot be
// written whole is left as it was: status 1.
int WriteOutput(const std::string& bytes, const GenerateOptions& o);

// False, with the reason on standard error, when -o names a place that
// cannot take a file (a folder, a folder that does not exist): said before
// anything else is done.
bool OutputPlaceFits(const GenerateOptions& o);

// MakeList with the platform's scripted user, then WriteList when every
// action was taken: after a refusal nothing is written anywhere.
int RunGenerate(PluginLibrary& plugin, const GenerateOptions& o);

}  // namespace zphost
