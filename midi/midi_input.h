// What the .syx and .mid readers find in a file: the SysEx messages in time
// order, notes on everything else, and where the input broke, if it did.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace midi {

struct FoundSysex {
    std::size_t offset;                   // of the message's first byte or event in the file
    std::optional<uint64_t> tenthsOfMs;   // from the tempo map; none in a .syx file
    std::vector<uint8_t> bytes;           // F0 ... F7, packets joined
};

struct InputNote {
    std::size_t offset;
    std::string text;
};

struct MidiInput {
    std::vector<FoundSysex> messages;  // in time order
    std::vector<InputNote> notes;      // in file order
    std::optional<InputNote> broken;   // what stopped the reading
};

// SysEx messages back to back.
MidiInput ReadSyx(const uint8_t* bytes, std::size_t size);

// A Standard MIDI File, format 0 or 1, any number of tracks.
MidiInput ReadSmf(const uint8_t* bytes, std::size_t size);

// "MThd" at the start.
bool LooksLikeSmf(const uint8_t* bytes, std::size_t size);

}  // namespace midi
