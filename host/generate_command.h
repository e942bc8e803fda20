// zphost generate: one group's list made through the plug-in's entry points,
// its records changed as the options say, then written out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/options.h"
#include "host/plugin_library.h"
#include "host/record_list.h"
#include "host/scripted_user.h"

namespace zphost {

inline constexpr int kExitOk = 0;
inline constexpr int kExitPluginRefused = 1;
inline constexpr int kExitUsage = 2;

// The host's buffer, filled with kBufferFill before the plug-in writes it.
struct GeneratedList {
    std::vector<uint8_t> buffer;
    std::vector<ListedRecord> records;  // into `buffer`
    bool complete = false;              // every action ran: the list may be written
};

// Why a generation gave no list.
enum class GenerateFault {
    None,
    AnswerMisfit,    // the scripted user's answer did not fit the dialog
    NothingWritten,  // the plug-in answered 0
    BadList,         // what it wrote is no record list
};

// Fills a fresh host buffer with group `groupId`'s list, `user` (if any)
// answering the effect type dialog as `answer` says. `error` tells a misfit
// answer or a bad list.
GenerateFault GenerateGroup(PluginLibrary& plugin, ScriptedUser* user, uint16_t groupId, const DialogAnswer& answer,
                            GeneratedList& list, std::string& error);

// The platform's scripted user into `user`, or none when the person at the
// screen answers the dialogs (`interactive`). False, with the reason on
// standard error, when the plug-in offers no way to answer them.
bool CreateScriptedUser(PluginLibrary& plugin, bool interactive, std::unique_ptr<ScriptedUser>& user);

// Generates the group and runs the record actions, `user` answering the
// dialogs (null: the person at the screen does). An exit status; the list
// is complete when every action ran, even where the plug-in answered 0.
// `where` goes before each error ("FILE:LINE: " for a step of a setup file).
int MakeList(PluginLibrary& plugin, ScriptedUser* user, const GenerateOptions& o, GeneratedList& list,
             const std::string& where = "");

// Writes the list in the chosen format to the output file or standard output.
int WriteList(const GeneratedList& list, const GenerateOptions& o);

// Writes `bytes` whole to the output file, or to standard output when none
// is named.
int WriteOutput(const std::string& bytes, const GenerateOptions& o);

// MakeList with the platform's scripted user, then WriteList.
int RunGenerate(PluginLibrary& plugin, const GenerateOptions& o);

}  // namespace zphost
