// The XG voice list: every voice an XG device is asked for by Bank Select
// MSB, LSB and Program Change, with its name as the device shows it. Normal
// voices are MSB 0, the SFX voices MSB 64, the SFX kits MSB 126 and the
// drum kits MSB 127. Program numbers are as the XG list shows them, 1 to
// 128; a Program Change and the Multi Part Program Number carry one less.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zphost {

inline constexpr uint8_t kXgNormalBank = 0;
inline constexpr uint8_t kXgSfxBank = 64;
inline constexpr uint8_t kXgSfxKitBank = 126;
inline constexpr uint8_t kXgDrumKitBank = 127;

struct XgVoice {
    uint8_t msb;            // Bank Select MSB
    uint8_t lsb;            // Bank Select LSB; 0 for the kits, which take none
    uint8_t program;        // 1..128, as the XG list shows it
    std::string_view name;  // at most 13 characters ("Standard2 Kit")
};

// The whole list, by MSB, then program, then LSB.
std::span<const XgVoice> XgVoices();

// What an XG device plays for a bank and a Program Change data byte
// (`programByte`, 0..127 as sent).
struct XgVoiceFound {
    const XgVoice* voice;
    // The LSB's bank has voices of its own but none at this program: the
    // device plays the LSB 0 voice, as the XG list's banks are filled.
    bool basic;
};

// The voice at (msb, lsb, programByte), by the XG list's rules: a kit is
// chosen by its program alone; a normal voice's LSB that is a bank of the
// list but lacks the program gives the LSB 0 voice (`basic`). Nothing for
// an LSB that is no bank of the list (the device keeps the LSB it played
// last, which the list cannot say), for an SFX voice or kit the list does
// not have (no sound, or the kit played last), and for any other MSB.
std::optional<XgVoiceFound> FindXgVoice(uint8_t msb, uint8_t lsb, uint8_t programByte);

// The voice named `name`, case ignored; the first in the list's order where
// two share a name ("Rain": the normal voice, not the SFX voice). Null for
// a name the list does not have.
const XgVoice* XgVoiceNamed(std::string_view name);

}  // namespace zphost
