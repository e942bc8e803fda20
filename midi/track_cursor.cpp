/*
 * Walks a track's bytes in place, handing out one event per call as positions in the file. Next
 * reads delta time, status and data in that order, checking the bytes left before each read.
 * Position, tick and running status carry over between calls; a fault leaves by exception.
 */
#include "midi/track_cursor.h"

#include "midi/smf_bytes.h"
#include "midi/smf_format.h"

namespace midi::smf {

void TrackCursor::Fail(std::size_t offset, const std::string& what, bool ranOut) {
    throw TrackFault{{offset, what}, ranOut};
}

void TrackCursor::Need(std::size_t n, std::size_t event) {
    // Subtracting, rather than adding n to at_, keeps a huge n from wrapping; it relies on at_ not
    // being past end_.
    if (end_ - at_ < n) Fail(event, "the event runs past the end of its track", true);
}

// At most four bytes, as MIDI files allow.
uint32_t TrackCursor::VarLength(std::size_t event) {
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
        Need(1, event);
        const uint8_t b = file_[at_++];
        // Seven bits a byte, highest first: 81 48 gives 1, then 1 << 7 | 0x48 = 200.
        v = v << 7 | (b & 0x7F);
        if ((b & 0x80) == 0) return v;
    }
    Fail(event, "a length or delta time of more than four bytes");
}

// A length and that many bytes, which become the event's data.
void TrackCursor::Data(std::size_t event, FileEvent& e) {
    const std::size_t length = VarLength(event);
    Need(length, event);
    e.data = at_;
    e.length = static_cast<uint32_t>(length);
    at_ += length;
}

bool TrackCursor::Next(FileEvent& e) {
    if (at_ >= end_) return false;
    const std::size_t event = at_;
    tick_ += VarLength(event);
    Need(1, event);
    uint8_t status = file_[at_];
    // Under running status this byte is already the first data byte, so at_ stays on it.
    if (status < 0x80) {
        if (running_ == 0) Fail(event, "a data byte " + HexByte(status) + " where an event's status belongs");
        status = running_;
    } else {
        ++at_;
    }
    e = FileEvent{tick_, event, 0, 0, status, 0};
    if (status < 0xF0) {
        // Only channel messages set this; meta and SysEx events leave it standing for later
        // events.
        running_ = status;
        const std::size_t n = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        Need(n, event);
        for (std::size_t k = 0; k < n; ++k) {
            if (file_[at_ + k] >= 0x80) Fail(event, "a status byte inside a channel message");
        }
        e.data = at_;
        e.length = static_cast<uint32_t>(n);
        at_ += n;
    } else if (status == kMeta) {
        Need(1, event);
        e.metaType = file_[at_++];
        Data(event, e);
    } else if (status == kSysexStart || status == kSysexEscape) {
        Data(event, e);
    } else {
        Fail(event, "the status byte " + HexByte(status) + " is no event of a MIDI file");
    }
    return true;
}

}  // namespace midi::smf
