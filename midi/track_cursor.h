// One MTrk chunk's events, one at a time as they lie in the file, walked in
// place: the one reading of a track's bytes that the SysEx reader, the song
// reader and the first-note finder share, so that they take a file's events
// alike and name its faults in the same words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "midi/midi_input.h"

namespace midi::smf {

// An event as the file holds it, running status written out.
struct FileEvent {
    uint64_t tick;        // from the start of the track
    std::size_t offset;   // of the event (its delta time)
    std::size_t data;     // where its data begins: a channel message's data bytes, a meta or SysEx event's after its length
    uint32_t length;
    uint8_t status;       // a channel message's status, or FF, F0, F7
    uint8_t metaType;     // a meta event's type
};

// The first fault in a track: `ranOut` where the track's bytes end inside
// an event (a chunk cut short by the end of the file is the fault then).
struct TrackFault {
    InputNote note;
    bool ranOut;
};

class TrackCursor {
public:
    TrackCursor(const uint8_t* file, std::size_t begin, std::size_t end, uint64_t tick = 0, uint8_t running = 0)
        : file_(file), at_(begin), end_(end), tick_(tick), running_(running) {}

    // The next event, the end-of-track event among them; false at the
    // chunk's end. Throws TrackFault at the first fault.
    bool Next(FileEvent& e);

    std::size_t At() const { return at_; }        // where the next event begins
    uint64_t Tick() const { return tick_; }       // of the event read last
    uint8_t Running() const { return running_; }  // the running status after it

private:
    [[noreturn]] static void Fail(std::size_t offset, const std::string& what, bool ranOut = false);
    void Need(std::size_t n, std::size_t event);
    uint32_t VarLength(std::size_t event);
    void Data(std::size_t event, FileEvent& e);

    const uint8_t* file_;
    std::size_t at_;
    std::size_t end_;
    uint64_t tick_;
    uint8_t running_;
};

// A note-on with a velocity above 0.
inline bool IsNoteOn(uint8_t status, uint32_t length, const uint8_t* data) {
    return (status & 0xF0) == 0x90 && length == 2 && data[1] > 0;
}

}  // namespace midi::smf
