/*
 * Makes the steps of a setup file in one plug-in and writes them as one output. RunSetup checks
 * the output place, reads the file and any song, then has MakeSteps turn each line into a MadeStep
 * and WriteSteps join them. All steps are made in memory before output begins, so a step that
 * fails leaves nothing written. StepMessages gives the bytes of a step both to the reset check and
 * to the writer, and one ResetOrder sees the messages of all steps in order.
 */
#include "host/cli/setup_command.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/into_song.h"
#include "host/cli/setup_file.h"
#include "host/xg/device_resets.h"
#include "host/xg/list_output.h"
#include "host/xg/message_timing.h"
#include "midi/sysex.h"

namespace zphost {

namespace {

// The step's messages checked against the resets of the steps before it.
bool ResetsComeFirst(ResetOrder& order, const MadeStep& step) {
    // A fresh buffer each time: StepMessages appends, and `order` must see the messages of this
    // step alone.
    std::string bytes, error;
    if (!StepMessages(step, bytes, error)) return true;  // said when the step is written
    for (const std::vector<uint8_t>& m : midi::SplitSysex(bytes)) {
        if (const std::string why = order.Next(m.data(), m.size()); !why.empty()) {
            std::cerr << "zphost: " << step.where << why << '\n';
            return false;
        }
    }
    return true;
}

// A step of bytes in the table and hex formats: its message on a line.
void PrintBytes(std::ostream& out, const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t k = 0; k < bytes.size(); ++k)
        out << (k ? " " : "") << kDigits[bytes[k] >> 4] << kDigits[bytes[k] & 0x0F];
    out << '\n';
}

int WriteSteps(const std::vector<MadeStep>& steps, const GenerateOptions& run, SongInto* song) {
    std::string bytes;
    if (run.format == "table" || run.format == "hex") {
        std::ostringstream text;
        for (const MadeStep& step : steps) {
            text << (&step == &steps.front() ? "" : "\n") << step.where << step.group << '\n';
            if (step.target == StepTarget::Bytes) {
                PrintBytes(text, step.bytes);
            } else if (step.target == StepTarget::MapArea) {
                if (run.format == "hex") PrintMapHex(text, step.map); else PrintMapTable(text, step.map);
            } else if (run.format == "hex") {
                PrintHex(text, step.list.buffer.data(), step.list.records);
            } else {
                PrintTable(text, step.list.records, step.partGiven ? step.part : 0);
            }
        }
        bytes = text.str();
    } else {
        // Running totals: steps of 3, 0 and 2 messages give 3, 3, 5. If message 3, counted from 0,
        // cannot be written, upper_bound finds the first total above 3, which is 5, and so names
        // the third step; a step with no messages is passed over.
        std::vector<std::size_t> messagesThrough;  // how many the steps up to each one make
        std::string error;
        for (const MadeStep& step : steps) {
            messagesThrough.push_back(MessageCount(step) + (messagesThrough.empty() ? 0 : messagesThrough.back()));
            if (!StepMessages(step, bytes, error)) {
                std::cerr << "zphost: " << step.where << "not written as SysEx: " << error << '\n';
                return kExitPluginRefused;
            }
        }
        if (song) return song->Write(midi::SplitSysex(bytes), run);
        std::size_t unwritable = 0;
        if (run.format == "mid" && !WritePlacedSmf(midi::SplitSysex(bytes), run.timing, bytes, unwritable, error)) {
            // The step whose list holds the message.
            const std::size_t step = static_cast<std::size_t>(
                std::upper_bound(messagesThrough.begin(), messagesThrough.end(), unwritable) - messagesThrough.begin());
            std::cerr << "zphost: " << steps[step].where << "not written as a MIDI file: " << error << '\n';
            return kExitPluginRefused;
        }
    }
    return WriteOutput(bytes, run);
}

}  // namespace

bool StepMessages(const MadeStep& step, std::string& bytes, std::string& error) {
    if (step.target == StepTarget::Bytes) {
        bytes.append(step.bytes.begin(), step.bytes.end());
        return true;
    }
    if (step.target == StepTarget::MapArea) {
        bytes += MapBytes(step.map);
        return true;
    }
    return BuildSysex(step.list.records, step.part, bytes, error);
}

// Must agree with what StepMessages appends, one message for each row or record, because
// WriteSteps finds a failing step by these counts.
std::size_t MessageCount(const MadeStep& step) {
    if (step.target == StepTarget::MapArea) return step.map.rows.size();
    return step.target == StepTarget::Bytes ? 1 : step.list.records.size();
}

// Looks at the messages so far, then records this one, so a reset counts as an earlier message for
// the next. After f0 43 10 ..., bit 0 of devices_ is set: an XG reset for device 0 is refused,
// while one that begins f0 43 11 still passes. A GM reset sets only anyMessage_, so an XG reset
// may follow it, but not the other way round.
std::string ResetOrder::Next(const uint8_t* m, std::size_t size) {
    // F0 43 xn: Yamaha's messages name their device number in the low nibble.
    const bool yamaha = size > 3 && m[1] == 0x43;
    // Another maker's message leaves devices_ as it is; the 0 here is not recorded.
    const unsigned device = yamaha ? m[2] & 0x0F : 0;
    std::string why;
    if (const DeviceReset* reset = ResetOf(m, size)) {
        const bool xg = m[1] == 0x43;
        if (!xg && anyMessage_) {
            why = std::string(reset->name) + " resets every device: it must be the first step";
        } else if (xg && (devices_ >> device & 1) != 0) {
            // The low nibble counts from 0 and the text from 1, so nibble 1 is named as device
            // number 2.
            why = device == 0 ? std::string(reset->name) + " resets the device: it must be the first step"
                              : std::string(reset->name) + " resets device number " + std::to_string(device + 1) +
                                    ": it must come before every other message of the setup for it";
        }
    }
    anyMessage_ = true;
    if (yamaha) devices_ = static_cast<uint16_t>(devices_ | 1u << device);
    return why;
}

// Makes each line's step in file order and stops at the first failure. A plug-in step is pushed
// before its list is made, so MakeList fills it in place inside `steps`.
int MakeSteps(PluginLibrary& plugin, ScriptedUser* user, const std::string& path, const std::vector<SetupStep>& lines,
              bool show, std::vector<MadeStep>& steps) {
    steps.clear();
    steps.reserve(lines.size());
    ResetOrder order;
    for (const SetupStep& s : lines) {
        const std::string where = path + ":" + std::to_string(s.line) + ": ";
        if (s.target == StepTarget::Bytes) {
            steps.push_back({where, std::string(kBytesStep), 0, false, {}, StepTarget::Bytes, s.bytes, {}});
            // No MakeList runs for this step, so its empty list is marked complete by hand.
            steps.back().list.complete = true;
        } else if (s.target == StepTarget::MapArea) {
            try {
                const GenerateOptions step = ParseStep(s.Words());
                steps.push_back({where, step.group, step.part, step.partGiven, {}, StepTarget::MapArea, {}, {}});
                steps.back().map = MakeMapList(plugin, user, step);
                steps.back().list.complete = true;
            } catch (const UsageError& e) {
                std::cerr << "zphost: " << where << e.message << '\n';
                return kExitUsage;
            } catch (const MapValueRefused& e) {
                std::cerr << "zphost: " << where << e.message << '\n'
                          << "zphost: " << where << "this step was refused: nothing is written\n";
                return kExitPluginRefused;
            }
        } else {
            try {
                GenerateOptions step = ParseStep(s.Words());
                step.show = show;
                steps.push_back({where, step.group, step.part, step.partGiven, {}, StepTarget::PluginGroup, {}, {}});
                const int status = MakeList(plugin, user, step, steps.back().list, where);
                if (status == kExitPluginRefused && steps.back().list.complete)
                    std::cerr << "zphost: " << where << "this step was refused: nothing is written\n";
                if (status != kExitOk) return status;
            } catch (const UsageError& e) {
                std::cerr << "zphost: " << where << e.message << '\n';
                return kExitUsage;
            }
        }
        // Checked before the next step is made, so a misplaced reset stops the plug-in work at
        // once.
        if (!ResetsComeFirst(order, steps.back())) return kExitUsage;
    }
    return kExitOk;
}

int RunSetup(PluginLibrary& plugin, const Options& o) {
    if (!OutputPlaceFits(o.generate)) return kExitWriteError;
    const std::string& file = o.files.at(0);
    const std::string path = InputName(file);
    std::vector<SetupStep> lines;
    int line = 0;
    std::string error;
    if (!ReadSetupFile(file, lines, line, error)) {
        std::cerr << "zphost: " << path;
        if (line > 0) std::cerr << ':' << line;
        std::cerr << ": " << error << '\n';
        return kExitUsage;
    }
    if (lines.empty()) {
        std::cerr << "zphost: " << path << ": holds no step\n";
        return kExitUsage;
    }
    SongInto song;
    if (!o.generate.into.empty()) {
        // Read before any step is made, so a song that cannot be read stops the run before the
        // plug-in makes a list.
        if (const int read = song.Read(o.generate.into); read != kExitOk) return read;
    }
    std::unique_ptr<ScriptedUser> user;
    if (!CreateScriptedUser(plugin, o.generate.interactive, user)) return kExitUsage;
    std::vector<MadeStep> steps;
    if (const int made = MakeSteps(plugin, user.get(), path, lines, o.generate.show, steps); made != kExitOk)
        return made;
    for (const MadeStep& step : steps) {
        if (step.target != StepTarget::PluginGroup) continue;
        // The step's own group and part stand in for those of the command line; the other options
        // hold for the whole output.
        GenerateOptions asWritten = o.generate;
        asWritten.group = step.group;
        asWritten.partGiven = step.partGiven;
        WarnOfPartOne(plugin, step.list, asWritten, step.where);
    }
    return WriteSteps(steps, o.generate, o.generate.into.empty() ? nullptr : &song);
}

}  // namespace zphost
