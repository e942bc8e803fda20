// Which voice each XG part has chosen, as a song's messages choose it: the
// part's Bank Select MSB and LSB and its Program Number, set by the Multi
// Part messages (08 nn 01, 02, 03) or by Bank Select and Program Change on
// the channel the part receives (its Rcv Channel, 08 nn 04), and reset by
// XG System ON, XG All Parameter Reset and GM System On. Decode names a
// part's voice on its Program Number message where all three are known.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/xg/xg_decoder.h"
#include "host/xg/xg_voices.h"
#include "midi/midi_input.h"

namespace zphost {

// The Multi Part messages that choose `voice` for `part` (0..31), device
// number 1, as a setup step that names a voice writes them: Bank Select MSB
// (08 nn 01), LSB (02) and Program Number (03), F0 to F7 each.
std::array<std::array<uint8_t, 9>, 3> VoiceChoiceMessages(const XgVoice& voice, uint8_t part);

class PartVoices final : public midi::VoiceSelectSink {
public:
    PartVoices() { Forget(); }

    // Nothing known, as at the start of a song: the device keeps whatever
    // it was given before, which the song does not say.
    void Forget();

    // A Bank Select or Program Change on a channel: every part that
    // receives the channel takes it; a part whose Rcv Channel is not known
    // may have taken it, so that what it sets is no longer known there.
    void VoiceSelect(uint8_t status, uint8_t data1, uint8_t data2) override;

    // A SysEx message, F0 to F7, of any device number: the resets and the
    // Multi Part messages above; others change nothing.
    void Take(const uint8_t* message, std::size_t size);

    // For a Program Number message that another reader made a row of,
    // the voice's name after its text; nothing for any
    // other message, or where the voice is not known.
    void AddVoiceName(const uint8_t* message, std::size_t size, DecodedChange& change) const;

    // The name of the voice part `part` (0..31) has chosen; empty where its
    // bank or program is not known or the list has no voice there.
    std::string VoiceName(std::size_t part) const;

    // The channel part `part` (0..31) receives, 0..31, or kChannelOff;
    // nullopt where it is not known (no reset and no Rcv Channel message).
    std::optional<uint8_t> RcvChannel(std::size_t part) const;

    static constexpr uint8_t kChannelOff = 0x7F;

    static constexpr std::size_t kParts = 32;

private:
    static constexpr uint8_t kUnknown = 0xFF;
    struct Part {
        uint8_t msb, lsb, program;  // as sent, 0..127, or kUnknown
        uint8_t rcvChannel;         // 0..31, 0x7F for OFF, or kUnknown
    };
    void Defaults();
    std::array<Part, kParts> parts_;
};

}  // namespace zphost
