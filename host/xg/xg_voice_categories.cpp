#include "host/xg/xg_voice_categories.h"

#include <array>

namespace zphost {

namespace {

// The General MIDI Level 1 sound set's families, programs 1-8, 9-16, ...
// (the MMA's GM1 instrument list), then the XG list's banks of their own.
//                                               name
constexpr std::array<XgVoiceCategory, 19> kCategories{{
    {"Piano"},
    {"Chromatic Percussion"},
    {"Organ"},
    {"Guitar"},
    {"Bass"},
    {"Strings"},
    {"Ensemble"},
    {"Brass"},
    {"Reed"},
    {"Pipe"},
    {"Synth Lead"},
    {"Synth Pad"},
    {"Synth Effects"},
    {"Ethnic"},
    {"Percussive"},
    {"Sound Effects"},
    {"SFX Voices"},
    {"SFX Kits"},
    {"Drum Kits"},
}};

constexpr std::size_t kFamilies = 16;
constexpr std::size_t kProgramsAFamily = 8;

}  // namespace

std::span<const XgVoiceCategory> XgVoiceCategories() { return kCategories; }

std::size_t XgVoiceCategoryOf(const XgVoice& voice) {
    switch (voice.msb) {
        case kXgSfxBank: return kFamilies;
        case kXgSfxKitBank: return kFamilies + 1;
        case kXgDrumKitBank: return kFamilies + 2;
        default: return (voice.program - 1u) / kProgramsAFamily % kFamilies;
    }
}

}  // namespace zphost
