#include "host/xg/part_voices.h"

#include "host/xg/device_resets.h"
#include "host/xg/xg_voices.h"

namespace zphost {

namespace {

// A Multi Part parameter change: F0 43 1n 4C 08 nn aa dd F7, nn the part
// (0..31), one data byte. The addresses and defaults are the XG
// format document v1.23A's Table 3-7 (MULTI PART) and QXGEdit's
// src/XGParam.cpp (rncbc/qxgedit): part 10's Bank Select MSB is 127, each
// part's Rcv Channel its own number.
constexpr std::size_t kMultiPartSize = 9;
constexpr uint8_t kMultiPart = 0x08;
constexpr uint8_t kBankMsb = 0x01;
constexpr uint8_t kBankLsb = 0x02;
constexpr uint8_t kProgramNumber = 0x03;
constexpr uint8_t kRcvChannel = 0x04;
constexpr std::size_t kDrumPart = 9;
constexpr uint8_t kLastPart = 0x1F;

constexpr uint8_t kBankSelectMsb = 0x00;
constexpr uint8_t kBankSelectLsb = 0x20;

// The part and address of a Multi Part message of one data byte; false for
// any other message.
bool MultiPart(const uint8_t* m, std::size_t size, std::size_t& part, uint8_t& address, uint8_t& value) {
    if (size != kMultiPartSize || m[0] != 0xF0 || m[1] != 0x43 || (m[2] & 0xF0) != 0x10 || m[3] != 0x4C ||
        m[4] != kMultiPart || m[5] > kLastPart || m[7] > 0x7F || m[8] != 0xF7)
        return false;
    part = m[5];
    address = m[6];
    value = m[7];
    return address >= kBankMsb && address <= kRcvChannel;
}

}  // namespace

std::array<std::array<uint8_t, 9>, 3> VoiceChoiceMessages(const XgVoice& voice, uint8_t part) {
    const auto message = [&](uint8_t address, uint8_t value) {
        return std::array<uint8_t, 9>{0xF0, 0x43, 0x10, 0x4C, kMultiPart, part, address, value, 0xF7};
    };
    return {message(kBankMsb, voice.msb), message(kBankLsb, voice.lsb),
            message(kProgramNumber, static_cast<uint8_t>(voice.program - 1))};
}

void PartVoices::Forget() { parts_.fill({kUnknown, kUnknown, kUnknown, kUnknown}); }

void PartVoices::Defaults() {
    for (std::size_t p = 0; p < kParts; ++p) {
        parts_[p] = {static_cast<uint8_t>(p == kDrumPart ? kXgDrumKitBank : kXgNormalBank), 0, 0,
                     static_cast<uint8_t>(p)};
    }
}

void PartVoices::VoiceSelect(uint8_t status, uint8_t data1, uint8_t data2) {
    const uint8_t channel = status & 0x0F;
    const bool program = (status & 0xF0) == 0xC0;
    for (Part& p : parts_) {
        if (p.rcvChannel != channel && p.rcvChannel != kUnknown) continue;
        const uint8_t value = p.rcvChannel == kUnknown ? kUnknown : program ? data1 : data2;
        if (program) {
            p.program = value;
        } else if (data1 == kBankSelectMsb) {
            p.msb = value;
        } else if (data1 == kBankSelectLsb) {
            p.lsb = value;
        }
    }
}

void PartVoices::Take(const uint8_t* m, std::size_t size) {
    std::size_t part = 0;
    uint8_t address = 0, value = 0;
    if (MultiPart(m, size, part, address, value)) {
        Part& p = parts_[part];
        switch (address) {
            case kBankMsb: p.msb = value; break;
            case kBankLsb: p.lsb = value; break;
            case kProgramNumber: p.program = value; break;
            default: p.rcvChannel = value; break;
        }
        return;
    }
    // XG's resets are System messages (00 00 7E and 7F), of one data byte:
    // no other XG message is looked for among the resets.
    if (size > 4 && m[1] == 0x43 && (size != kMultiPartSize || m[4] != 0x00)) return;
    if (const DeviceReset* reset = ResetOf(m, size)) {
        const std::string_view name = reset->name;
        if (name == "XG System ON" || name == "XG All Parameter Reset" || name == "GM System On") {
            Defaults();
        } else {
            // Another format's reset: its banks are not XG's.
            Forget();
        }
    }
}

std::optional<uint8_t> PartVoices::RcvChannel(std::size_t part) const {
    if (part >= kParts || parts_[part].rcvChannel == kUnknown) return std::nullopt;
    return parts_[part].rcvChannel;
}

std::string PartVoices::VoiceName(std::size_t part) const {
    if (part >= kParts) return {};
    const Part& p = parts_[part];
    if (p.msb == kUnknown || p.lsb == kUnknown || p.program == kUnknown) return {};
    const std::optional<XgVoiceFound> found = FindXgVoice(p.msb, p.lsb, p.program);
    return found ? std::string(found->voice->name) : std::string();
}

void PartVoices::AddVoiceName(const uint8_t* m, std::size_t size, DecodedChange& change) const {
    std::size_t part = 0;
    uint8_t address = 0, value = 0;
    if (!MultiPart(m, size, part, address, value) || address != kProgramNumber) return;
    const std::string name = VoiceName(part);
    if (!name.empty()) change.valueText += " " + name;
}

}  // namespace zphost
