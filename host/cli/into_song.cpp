#include "host/cli/into_song.h"

#include <iostream>

#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/output_file.h"
#include "host/xg/list_output.h"
#include "host/xg/song_setup.h"
#include "midi/midi_input.h"

namespace zphost {

namespace {

std::string Bars(uint64_t n) { return std::to_string(n) + (n == 1 ? " bar" : " bars"); }

std::string Milliseconds(uint64_t microseconds) {
    const uint64_t tenths = (microseconds + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " ms";
}

}  // namespace

int SongInto::Read(const std::string& path) {
    path_ = InputName(path);
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadInput(path, bytes, error)) {
        std::cerr << "zphost: " << path_ << ": cannot be read: " << error << '\n';
        return kExitUsage;
    }
    // The fault, where there is one, as decode names it.
    const midi::MidiInput decoded = midi::ReadSmf(bytes.data(), bytes.size());
    midi::SongReading reading = midi::ReadSong(bytes.data(), bytes.size());
    const std::optional<midi::InputNote>& broken = decoded.broken ? decoded.broken : reading.broken;
    if (broken) {
        std::cerr << "zphost: " << path_ << ": offset " << broken->offset << ": broken input: " << broken->text << '\n';
        return kExitPluginRefused;
    }
    if (reading.song.format == 2) {
        std::cerr << "zphost: " << path_ << ": format 2, whose tracks are songs of their own: it has no one start "
                  << "for a setup\n";
        return kExitPluginRefused;
    }
    if (reading.song.division & 0x8000) {
        std::cerr << "zphost: " << path_ << ": timed in SMPTE frames: --into needs a song timed in ticks a "
                  << "quarter note, whose bars it can count\n";
        return kExitPluginRefused;
    }
    for (const midi::InputNote& n : reading.notes) std::cerr << path_ << ": offset " << n.offset << ": " << n.text << '\n';
    song_ = std::move(reading.song);
    return kExitOk;
}

int SongInto::Write(const std::vector<std::vector<uint8_t>>& messages, const GenerateOptions& o) {
    SetupInSong done;
    const SetupFault fault = PutSetupIntoSong(song_, messages, o.leadInBars, done);
    switch (fault.fit) {
        case SetupFit::Fits: break;
        case SetupFit::LeadInTooShort:
            std::cerr << "zphost: --lead-in " << *o.leadInBars << " is too short: the setup needs "
                      << Bars(fault.barsNeeded) << " to end before " << path_ << "'s " << fault.why << '\n';
            return kExitUsage;
        case SetupFit::LeadInNotWhole:
            std::cerr << "zphost: --lead-in " << *o.leadInBars << ": " << path_ << "'s bars fill whole ticks "
                      << "only " << fault.barsNeeded << " at a time: give a multiple of " << fault.barsNeeded << '\n';
            return kExitUsage;
        case SetupFit::NoRoom:
            std::cerr << "zphost: " << path_ << ": no lead-in makes room for the setup: " << fault.why << '\n';
            return kExitPluginRefused;
    }
    for (const TakenOut& t : done.takenOut) {
        std::cerr << path_ << ": offset " << t.offset << ": taken out: " << (t.what.empty() ? "" : t.what + ", ")
                  << Hex(t.bytes.data(), t.bytes.size()) << '\n';
    }
    if (done.leadInTicks > 0) {
        std::cerr << path_ << ": moved " << Bars(done.leadInBars) << " later to make room for the setup: "
                  << done.leadInTicks << " ticks, " << Milliseconds(done.leadInMicroseconds) << '\n';
    }
    std::string file, error;
    if (!midi::WriteSong(song_, file, error)) {
        std::cerr << "zphost: " << o.output << ": not written: " << error << '\n';
        return kExitPluginRefused;
    }
    if (!WriteWholeFile(o.output, file, error)) {
        std::cerr << "zphost: " << o.output << ": write error: " << error << '\n';
        return kExitWriteError;
    }
    std::cerr << o.output << ": " << messages.size() << (messages.size() == 1 ? " message" : " messages")
              << " put in the first track at "
              << (done.firstTick == done.lastTick ? "tick " + std::to_string(done.firstTick)
                                                  : "ticks " + std::to_string(done.firstTick) + " to " +
                                                        std::to_string(done.lastTick))
              << '\n';
    return kExitOk;
}

}  // namespace zphost
