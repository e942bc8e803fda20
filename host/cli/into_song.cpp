/*
 * Reads a song, puts a setup's messages into it and writes the result, giving an exit status and a
 * reason on standard error for each refusal. Read() has to come first and return kExitOk: it fills
 * song_ and path_, and Write() uses both. Write() changes song_ itself through PutSetupIntoSong,
 * then hands it to midi::WriteSong from inside WriteWholeFile's callback. A song that cannot be
 * written and an output that fails give different statuses, kept apart by the flag in SongToFile.
 */
#include "host/cli/into_song.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>

#include "host/cli/block_stream.h"
#include "host/cli/generate_command.h"
#include "host/cli/input_file.h"
#include "host/cli/output_file.h"
#include "host/xg/list_output.h"
#include "host/xg/song_setup.h"
#include "midi/midi_input.h"

namespace zphost {

namespace {

std::string Bars(uint64_t n) { return std::to_string(n) + (n == 1 ? " bar" : " bars"); }

// The song's fault as decode names it: the first one in file order.
class IgnoreNotes final : public midi::NoteSink {
    void Note(std::size_t, const std::string&) override {}
};

// Pulls each message out of the reader and drops it, because a fault can lie anywhere in the file:
// Broken() is asked after the last Next(). No value means the walk met no fault. The sink is
// declared before the reader, so it is still there when the reader is destroyed.
std::optional<midi::InputNote> DecodeFault(const std::vector<uint8_t>& bytes) {
    IgnoreNotes ignore;
    const std::unique_ptr<midi::SysexReader> reader = midi::OpenSmf(bytes.data(), bytes.size(), ignore);
    for (midi::SysexView m; reader->Next(m);) {
    }
    return reader->Broken();
}

// WriteSong's pieces into the output file.
class SongToFile final : public midi::SongSink {
public:
    explicit SongToFile(OutputStream& out) : out_(out) {}
    bool Put(const uint8_t* bytes, std::size_t size) override {
        // A failure sticks: once failed_ is set, || skips out_.Put for later pieces, and false
        // goes back to the writer each time.
        failed_ = failed_ || !out_.Put(bytes, size);
        return !failed_;
    }
    // A write failed, as opposed to a song that cannot be written.
    bool Failed() const { return failed_; }

private:
    OutputStream& out_;
    bool failed_ = false;
};

// Each message taken out, a line on standard error as it is named.
class PrintTakenOut final : public TakenOutSink {
public:
    explicit PrintTakenOut(const std::string& path) : path_(path), err_(std::cerr) {}
    void Taken(std::size_t offset, const char* what, const std::vector<uint8_t>& bytes) override {
        // `what` may be null; then the bytes follow "taken out: " with no name before them.
        err_ << path_ << ": offset " << offset << ": taken out: " << (what ? std::string(what) + ", " : "")
             << Hex(bytes.data(), bytes.size()) << '\n';
    }

private:
    // A reference, so the string given to the constructor must outlive the sink; Write() passes
    // its own path_.
    const std::string& path_;
    BlockStream err_;
};

std::string Milliseconds(uint64_t microseconds) {
    // Adding 50 rounds to the nearest tenth of a millisecond: 1250 microseconds give 13 tenths,
    // "1.3 ms", and 1249 give 12, "1.2 ms".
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
    // The fault, where there is one, as decode names it. Only the song's
    // start is held as events: the rest is walked in the file's bytes as
    // the song is written, so that a long song takes little more room than
    // its bytes.
    const std::optional<midi::InputNote> decodeFault = DecodeFault(bytes);
    // The bytes are moved away here, so DecodeFault has to run before this line and nothing after
    // it may read them.
    midi::SongReading reading = midi::ReadSongStart(std::move(bytes));
    // Decode's wording goes first; the fault of the start's own reading is named only when
    // decode's walk met none.
    const std::optional<midi::InputNote>& broken = decodeFault ? decodeFault : reading.broken;
    if (broken) {
        std::cerr << "zphost: " << path_ << ": offset " << broken->offset << ": broken input: " << broken->text << '\n';
        return kExitPluginRefused;
    }
    if (reading.song.format == 2) {
        std::cerr << "zphost: " << path_ << ": format 2, whose tracks are songs of their own: it has no one start "
                  << "for a setup\n";
        return kExitPluginRefused;
    }
    // The top bit of a MIDI file's division marks SMPTE timing: 0x01E0 has it clear and means 480
    // ticks a quarter note, 0xE728 has it set.
    if (reading.song.division & 0x8000) {
        std::cerr << "zphost: " << path_ << ": timed in SMPTE frames: --into needs a song timed in ticks a "
                  << "quarter note, whose bars it can count\n";
        return kExitPluginRefused;
    }
    for (const midi::InputNote& n : reading.notes) std::cerr << path_ << ": offset " << n.offset << ": " << n.text << '\n';
    // song_ is set only once the checks above have passed, so a refused file never replaces it.
    song_ = std::move(reading.song);
    return kExitOk;
}

int SongInto::Write(const std::vector<std::vector<uint8_t>>& messages, const GenerateOptions& o) {
    SetupInSong done;
    SetupFault fault;
    {
        // The inner block destroys the sink, and its BlockStream with it, before the lines below
        // go to std::cerr directly.
        PrintTakenOut printed(path_);
        fault = PutSetupIntoSong(song_, messages, o.leadInBars, done, &printed);
    }
    // A lead-in the user can correct is a usage error; a song that no lead-in helps is refused as
    // such. The two lead-in cases read *o.leadInBars, so they count on PutSetupIntoSong reporting
    // them only when a lead-in was given.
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
    if (done.inPlace && done.takenOut > 0) {
        std::cerr << path_ << ": " << done.takenOut << (done.takenOut == 1 ? " message" : " messages")
                  << " of its start taken out that the setup does not set; to keep them, put them in the song's own "
                  << "setup (zphost decode " << path_ << " --format setup) and give that\n";
    }
    if (done.leadInTicks > 0) {
        std::cerr << path_ << ": moved " << Bars(done.leadInBars) << " later to make room for the setup: "
                  << done.leadInTicks << " ticks, " << Milliseconds(done.leadInMicroseconds) << '\n';
    }
    // The song is measured before a byte goes out: one that cannot be
    // written is refused, and the file is left as it was.
    std::string error;
    bool unwritable = false;
    const auto make = [&](OutputStream& out, std::string& why) {
        SongToFile sink(out);
        const bool written = midi::WriteSong(song_, sink, why);
        // When WriteSong fails though no Put did, the song itself was refused; after a failed Put
        // the output is to blame. The flag is captured by reference because WriteWholeFile passes
        // back only success or failure.
        unwritable = !written && !sink.Failed();
        return written;
    };
    // A failure of WriteWholeFile outside the callback leaves `unwritable` false and so counts as
    // a write error.
    if (!WriteWholeFile(o.output, make, error)) {
        if (unwritable) {
            std::cerr << "zphost: " << o.output << ": not written: " << error << '\n';
            return kExitPluginRefused;
        }
        std::cerr << "zphost: " << o.output << ": write error: " << error << '\n';
        return kExitWriteError;
    }
    if (done.inPlace) {
        // Messages not put in as new were found in the song: of 10 with 3 put in, 7 were found.
        // putIn must not exceed the number of messages, or the unsigned difference wraps.
        const std::size_t found = messages.size() - done.putIn;
        std::cerr << o.output << ": " << found << (found == 1 ? " message" : " messages")
                  << " of the setup found in the song's start and set where " << (found == 1 ? "it" : "they")
                  << " stood, " << done.changed << " changed";
        if (done.putIn > 0) {
            // `first` starts at the largest value so that the first new message's tick replaces
            // it; putIn above 0 means there is one.
            uint64_t first = ~uint64_t{0}, last = 0;
            for (std::size_t k = 0; k < messages.size(); ++k) {
                // setAt and ticks run parallel to messages. Those found in the song are passed
                // over, so the range covers the new ones alone: new ones at ticks 0, 10 and 20
                // read "ticks 0 to 20".
                if (done.setAt[k] != SetupInSong::kPutIn) continue;
                first = std::min(first, done.ticks[k]);
                last = std::max(last, done.ticks[k]);
            }
            std::cerr << "; " << done.putIn << " new, put in the first track at "
                      << (first == last ? "tick " + std::to_string(first)
                                        : "ticks " + std::to_string(first) + " to " + std::to_string(last));
        }
        std::cerr << '\n';
        return kExitOk;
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
