/*
 * Holds a compile-time table of XG parameter addresses and converts a parameter between its SysEx
 * address and data bytes, a number, and the text a person reads. An incoming address goes through
 * XgLocate, which picks the area from the leading bytes and the row from an index by low byte;
 * XgValueOfData then makes a number of the data and XgValueText makes text of the number. The way
 * back finds a row by group and name or index, reads text with XgReadValue and builds the message
 * with XgParameterChange. The row's reading chooses the rule in each conversion, so a new reading
 * has to be handled alike in all of them. The shared tables are constant: no call changes state,
 * and pointers to rows stay valid for the whole run.
 */
#include "host/xg/xg_map.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace zphost {

namespace {

using enum XgReading;
// Short names keep the table's rows in columns. They carry a prefix because the using enum above
// brings the readings in bare, and Letters and Bitmap are both a reading and an area: the bare
// word means the reading, while the area is written kLet or XgArea::Letters.
constexpr XgArea kSys = XgArea::System, kFx1 = XgArea::Effect1, kEq = XgArea::MultiEq,
                 kIn1 = XgArea::Insertion1, kIn2 = XgArea::Insertion2, kPart = XgArea::MultiPart,
                 kAd = XgArea::AdPart, kAdS = XgArea::AdSetup, kDr1 = XgArea::Drum1, kDr2 = XgArea::Drum2,
                 kDr3 = XgArea::Drum3, kDr4 = XgArea::Drum4, kLet = XgArea::Letters, kBmp = XgArea::Bitmap;
// Flags are combined with |, as in PG | ND. The functions below act on three of them: ND makes
// XgDefault give nothing, BP makes it depend on the part, and EB makes XgValueOfData refuse the
// row because its bytes are not one number.
constexpr uint8_t ND = kXgNoDefault, BP = kXgByPart, BN = kXgByNote, PG = kXgPlugin, EB = kXgOneByteEach;

// The rows are the public XG parameter change tables (the XG format's
// format document, version 1.23A: Tables 3-1 and 3-3 to 3-9), with
// QXGEdit's tables (rncbc/qxgedit, src/XGParam.cpp: SYSTEMParamTab,
// EFFECTParamTab, MULTIPARTParamTab, DRUMSETUPParamTab) settling that
// document's slips: Velocity Limit Low defaults to 1 (not 0, below its
// range), Variation Part takes 0..127 (not 00-01), Volume's default is
// 0x64, that is 100, and the controller depths read about 64. The part EQ
// 72..77 of the later XG modules is named as TiMidity++'s XG reader names
// it, with its raw value and no default. An effect parameter's range and
// text depend on the effect type, which the plug-in's catalogue knows: here
// it is the raw value. "Not used" rows are left out. Rcv Channel takes
// 00-1F and 7F, as the A/D Part's table gives it, so that the parts 17 to
// 32 of the 32-part modules receive on their own channels.
//
// Drum Setup: the defaults marked BN depend on the kit and note (the
// document's drum map); the value given is QXGEdit's one default.
constexpr auto kRecords = std::to_array<XgMapRecord>({
    // area low size  min    max    def     reading      flags    name
    {kSys, 0x00, 4,     0, 2047,  1024,   MasterTune,  0,       "Master Tune"},
    {kSys, 0x04, 1,     0,  127,   127,   Number,      PG,      "Master Volume"},
    {kSys, 0x05, 1,     0,  127,     0,   Number,      0,       "Master Attenuator"},
    {kSys, 0x06, 1,    40,   88,    64,   Semitones,   0,       "Transpose"},
    {kSys, 0x7D, 1,     0,    3,     0,   SetupNumber, ND,      "Drum Setup Reset"},
    {kSys, 0x7E, 1,     0,    0,     0,   Trigger,     PG | ND, "XG System ON"},
    {kSys, 0x7F, 1,     0,    0,     0,   Trigger,     ND,      "All Parameter Reset"},

    {kFx1, 0x00, 2,     0, 32639, 0x0100, EffectType,  PG,      "Reverb Type"},
    {kFx1, 0x02, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 1"},
    {kFx1, 0x03, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 2"},
    {kFx1, 0x04, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 3"},
    {kFx1, 0x05, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 4"},
    {kFx1, 0x06, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 5"},
    {kFx1, 0x07, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 6"},
    {kFx1, 0x08, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 7"},
    {kFx1, 0x09, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 8"},
    {kFx1, 0x0A, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 9"},
    {kFx1, 0x0B, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 10"},
    {kFx1, 0x0C, 1,     0,  127,    64,   Number,      0,       "Reverb Return"},
    {kFx1, 0x0D, 1,     1,  127,    64,   EffectPan,   0,       "Reverb Pan"},
    {kFx1, 0x10, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 11"},
    {kFx1, 0x11, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 12"},
    {kFx1, 0x12, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 13"},
    {kFx1, 0x13, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 14"},
    {kFx1, 0x14, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 15"},
    {kFx1, 0x15, 1,     0,  127,     0,   Number,      PG | ND, "Reverb Parameter 16"},
    {kFx1, 0x20, 2,     0, 32639, 0x4100, EffectType,  PG,      "Chorus Type"},
    {kFx1, 0x22, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 1"},
    {kFx1, 0x23, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 2"},
    {kFx1, 0x24, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 3"},
    {kFx1, 0x25, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 4"},
    {kFx1, 0x26, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 5"},
    {kFx1, 0x27, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 6"},
    {kFx1, 0x28, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 7"},
    {kFx1, 0x29, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 8"},
    {kFx1, 0x2A, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 9"},
    {kFx1, 0x2B, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 10"},
    {kFx1, 0x2C, 1,     0,  127,    64,   Number,      0,       "Chorus Return"},
    {kFx1, 0x2D, 1,     1,  127,    64,   EffectPan,   0,       "Chorus Pan"},
    {kFx1, 0x2E, 1,     0,  127,     0,   Number,      0,       "Send Chorus To Reverb"},
    {kFx1, 0x30, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 11"},
    {kFx1, 0x31, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 12"},
    {kFx1, 0x32, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 13"},
    {kFx1, 0x33, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 14"},
    {kFx1, 0x34, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 15"},
    {kFx1, 0x35, 1,     0,  127,     0,   Number,      PG | ND, "Chorus Parameter 16"},
    {kFx1, 0x40, 2,     0, 32639, 0x0500, EffectType,  PG,      "Variation Type"},
    {kFx1, 0x42, 2,     0, 16383,    0,   Number,      PG | ND, "Variation Parameter 1"},
    {kFx1, 0x44, 2,     0, 16383,    0,   Number,      PG | ND, "Variation Parameter 2"},
    {kFx1, 0x46, 2,     0, 16383,    0,   Number,      PG | ND, "Variation Parameter 3"},
    {kFx1, 0x48, 2,     0, 16383,    0,   Number,      PG | ND, "Variation Parameter 4"},
    {kFx1, 0x4A, 2,     0, 16383,    0,   Number,      PG | ND, "Variation Parameter 5"},
    {kFx1, 0x4C, 2,     0, 16383,    0,   Number,      PG | ND, "Variation Parameter 6"},
    {kFx1, 0x4E, 2,     0, 16383,    0,   Number,      PG | ND, "Variation Parameter 7"},
    {kFx1, 0x50, 2,     0, 16383,    0,   Number,      PG | ND, "Variation Parameter 8"},
    {kFx1, 0x52, 2,     0, 16383,    0,   Number,      PG | ND, "Variation Parameter 9"},
    {kFx1, 0x54, 2,     0, 16383,    0,   Number,      PG | ND, "Variation Parameter 10"},
    {kFx1, 0x56, 1,     0,  127,    64,   Number,      0,       "Variation Return"},
    {kFx1, 0x57, 1,     1,  127,    64,   EffectPan,   0,       "Variation Pan"},
    {kFx1, 0x58, 1,     0,  127,     0,   Number,      0,       "Send Variation To Reverb"},
    {kFx1, 0x59, 1,     0,  127,     0,   Number,      0,       "Send Variation To Chorus"},
    {kFx1, 0x5A, 1,     0,    1,     0,   Connection,  PG,      "Variation Connection"},
    {kFx1, 0x5B, 1,     0,  127,   127,   Part,        PG,      "Variation Part"},
    {kFx1, 0x5C, 1,     0,  127,    64,   Signed,      0,       "MW Variation Control Depth"},
    {kFx1, 0x5D, 1,     0,  127,    64,   Signed,      0,       "Bend Variation Control Depth"},
    {kFx1, 0x5E, 1,     0,  127,    64,   Signed,      0,       "CAT Variation Control Depth"},
    {kFx1, 0x5F, 1,     0,  127,    64,   Signed,      0,       "AC1 Variation Control Depth"},
    {kFx1, 0x60, 1,     0,  127,    64,   Signed,      0,       "AC2 Variation Control Depth"},
    {kFx1, 0x70, 1,     0,  127,     0,   Number,      PG | ND, "Variation Parameter 11"},
    {kFx1, 0x71, 1,     0,  127,     0,   Number,      PG | ND, "Variation Parameter 12"},
    {kFx1, 0x72, 1,     0,  127,     0,   Number,      PG | ND, "Variation Parameter 13"},
    {kFx1, 0x73, 1,     0,  127,     0,   Number,      PG | ND, "Variation Parameter 14"},
    {kFx1, 0x74, 1,     0,  127,     0,   Number,      PG | ND, "Variation Parameter 15"},
    {kFx1, 0x75, 1,     0,  127,     0,   Number,      PG | ND, "Variation Parameter 16"},

    {kEq,  0x00, 1,     0,    4,     0,   EqType,      0,       "EQ Type"},
    {kEq,  0x01, 1,    52,   76,    64,   EqGain,      0,       "EQ Gain 1"},
    {kEq,  0x02, 1,     4,   40,    12,   EqFrequency, 0,       "EQ Frequency 1"},
    {kEq,  0x03, 1,     1,  120,     7,   EqQ,         0,       "EQ Q 1"},
    {kEq,  0x04, 1,     0,    1,     0,   EqShape,     0,       "EQ Shape 1"},
    {kEq,  0x05, 1,    52,   76,    64,   EqGain,      0,       "EQ Gain 2"},
    {kEq,  0x06, 1,    14,   54,    28,   EqFrequency, 0,       "EQ Frequency 2"},
    {kEq,  0x07, 1,     1,  120,     7,   EqQ,         0,       "EQ Q 2"},
    {kEq,  0x09, 1,    52,   76,    64,   EqGain,      0,       "EQ Gain 3"},
    {kEq,  0x0A, 1,    14,   54,    34,   EqFrequency, 0,       "EQ Frequency 3"},
    {kEq,  0x0B, 1,     1,  120,     7,   EqQ,         0,       "EQ Q 3"},
    {kEq,  0x0D, 1,    52,   76,    64,   EqGain,      0,       "EQ Gain 4"},
    {kEq,  0x0E, 1,    14,   54,    46,   EqFrequency, 0,       "EQ Frequency 4"},
    {kEq,  0x0F, 1,     1,  120,     7,   EqQ,         0,       "EQ Q 4"},
    {kEq,  0x11, 1,    52,   76,    64,   EqGain,      0,       "EQ Gain 5"},
    {kEq,  0x12, 1,    28,   58,     0,   EqFrequency, ND,      "EQ Frequency 5"},  // the document's 3C lies past the range
    {kEq,  0x13, 1,     1,  120,     7,   EqQ,         0,       "EQ Q 5"},
    {kEq,  0x14, 1,     0,    1,     0,   EqShape,     0,       "EQ Shape 5"},

    {kIn1, 0x00, 2,     0, 32639, 0x4900, EffectType,  PG,      "Insertion Type"},
    {kIn1, 0x02, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 1"},
    {kIn1, 0x03, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 2"},
    {kIn1, 0x04, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 3"},
    {kIn1, 0x05, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 4"},
    {kIn1, 0x06, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 5"},
    {kIn1, 0x07, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 6"},
    {kIn1, 0x08, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 7"},
    {kIn1, 0x09, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 8"},
    {kIn1, 0x0A, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 9"},
    {kIn1, 0x0B, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 10"},
    {kIn1, 0x0C, 1,     0,  127,   127,   Part,        PG,      "Insertion Part"},
    {kIn1, 0x0D, 1,     0,  127,    64,   Signed,      0,       "MW Insertion Control Depth"},
    {kIn1, 0x0E, 1,     0,  127,    64,   Signed,      0,       "Bend Insertion Control Depth"},
    {kIn1, 0x0F, 1,     0,  127,    64,   Signed,      0,       "CAT Insertion Control Depth"},
    {kIn1, 0x10, 1,     0,  127,    64,   Signed,      0,       "AC1 Insertion Control Depth"},
    {kIn1, 0x11, 1,     0,  127,    64,   Signed,      0,       "AC2 Insertion Control Depth"},
    {kIn1, 0x20, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 11"},
    {kIn1, 0x21, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 12"},
    {kIn1, 0x22, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 13"},
    {kIn1, 0x23, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 14"},
    {kIn1, 0x24, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 15"},
    {kIn1, 0x25, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 16"},

    {kIn2, 0x00, 2,     0, 32639, 0x4900, EffectType,  PG,      "Insertion Type"},
    {kIn2, 0x02, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 1"},
    {kIn2, 0x03, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 2"},
    {kIn2, 0x04, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 3"},
    {kIn2, 0x05, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 4"},
    {kIn2, 0x06, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 5"},
    {kIn2, 0x07, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 6"},
    {kIn2, 0x08, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 7"},
    {kIn2, 0x09, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 8"},
    {kIn2, 0x0A, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 9"},
    {kIn2, 0x0B, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 10"},
    {kIn2, 0x0C, 1,     0,  127,   127,   Part,        PG,      "Insertion Part"},
    {kIn2, 0x0D, 1,     0,  127,    64,   Signed,      0,       "MW Insertion Control Depth"},
    {kIn2, 0x0E, 1,     0,  127,    64,   Signed,      0,       "Bend Insertion Control Depth"},
    {kIn2, 0x0F, 1,     0,  127,    64,   Signed,      0,       "CAT Insertion Control Depth"},
    {kIn2, 0x10, 1,     0,  127,    64,   Signed,      0,       "AC1 Insertion Control Depth"},
    {kIn2, 0x11, 1,     0,  127,    64,   Signed,      0,       "AC2 Insertion Control Depth"},
    {kIn2, 0x20, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 11"},
    {kIn2, 0x21, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 12"},
    {kIn2, 0x22, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 13"},
    {kIn2, 0x23, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 14"},
    {kIn2, 0x24, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 15"},
    {kIn2, 0x25, 1,     0,  127,     0,   Number,      PG | ND, "Insertion Parameter 16"},

    {kLet, 0x00, 32,   32,  127,     0,   Letters,     ND | EB, "Letters"},
    {kBmp, 0x00, 48,    0,  127,     0,   Bitmap,      ND | EB, "Bitmap"},

    {kPart, 0x00, 1,    0,   32,     2,   Number,      BP,      "Element Reserve"},
    {kPart, 0x01, 1,    0,  127,     0,   Number,      BP,      "Bank Select MSB"},
    {kPart, 0x02, 1,    0,  127,     0,   Number,      0,       "Bank Select LSB"},
    {kPart, 0x03, 1,    0,  127,     0,   Program,     0,       "Program Number"},
    {kPart, 0x04, 1,    0,   31,     0,   Channel,     BP,      "Rcv Channel"},
    {kPart, 0x05, 1,    0,    1,     1,   MonoPoly,    0,       "Mono/Poly Mode"},
    {kPart, 0x06, 1,    0,    2,     1,   KeyAssign,   0,       "Same Note Key On Assign"},
    {kPart, 0x07, 1,    0,    5,     0,   PartMode,    BP,      "Part Mode"},
    {kPart, 0x08, 1,   40,   88,    64,   Semitones,   0,       "Note Shift"},
    {kPart, 0x09, 2,    0,  255,   128,   Detune,      PG,      "Detune"},
    {kPart, 0x0B, 1,    0,  127,   100,   Number,      0,       "Volume"},
    {kPart, 0x0C, 1,    0,  127,    64,   Number,      0,       "Velocity Sense Depth"},
    {kPart, 0x0D, 1,    0,  127,    64,   Number,      0,       "Velocity Sense Offset"},
    {kPart, 0x0E, 1,    0,  127,    64,   Pan,         0,       "Pan"},
    {kPart, 0x0F, 1,    0,  127,     0,   Note,        0,       "Note Limit Low"},
    {kPart, 0x10, 1,    0,  127,   127,   Note,        0,       "Note Limit High"},
    {kPart, 0x11, 1,    0,  127,   127,   Number,      PG,      "Dry Level"},
    {kPart, 0x12, 1,    0,  127,     0,   Number,      0,       "Chorus Send"},
    {kPart, 0x13, 1,    0,  127,    40,   Number,      0,       "Reverb Send"},
    {kPart, 0x14, 1,    0,  127,     0,   Number,      0,       "Variation Send"},
    {kPart, 0x15, 1,    0,  127,    64,   Signed,      0,       "Vibrato Rate"},
    {kPart, 0x16, 1,    0,  127,    64,   Signed,      0,       "Vibrato Depth"},
    {kPart, 0x17, 1,    0,  127,    64,   Signed,      0,       "Vibrato Delay"},
    {kPart, 0x18, 1,    0,  127,    64,   Signed,      0,       "Filter Cutoff Frequency"},
    {kPart, 0x19, 1,    0,  127,    64,   Signed,      0,       "Filter Resonance"},
    {kPart, 0x1A, 1,    0,  127,    64,   Signed,      0,       "EG Attack Time"},
    {kPart, 0x1B, 1,    0,  127,    64,   Signed,      0,       "EG Decay Time"},
    {kPart, 0x1C, 1,    0,  127,    64,   Signed,      0,       "EG Release Time"},
    {kPart, 0x1D, 1,   40,   88,    64,   Semitones,   PG,      "MW Pitch Control"},
    {kPart, 0x1E, 1,    0,  127,    64,   FilterCents, PG,      "MW Filter Control"},
    {kPart, 0x1F, 1,    0,  127,    64,   Signed,      PG,      "MW Amplitude Control"},
    {kPart, 0x20, 1,    0,  127,    10,   Number,      PG,      "MW LFO PMod Depth"},
    {kPart, 0x21, 1,    0,  127,     0,   Number,      PG,      "MW LFO FMod Depth"},
    {kPart, 0x22, 1,    0,  127,     0,   Number,      PG,      "MW LFO AMod Depth"},
    {kPart, 0x23, 1,   40,   88,    66,   Semitones,   0,       "Bend Pitch Control"},
    {kPart, 0x24, 1,    0,  127,    64,   FilterCents, 0,       "Bend Filter Control"},
    {kPart, 0x25, 1,    0,  127,    64,   Signed,      0,       "Bend Amplitude Control"},
    {kPart, 0x26, 1,    0,  127,     0,   Number,      0,       "Bend LFO PMod Depth"},
    {kPart, 0x27, 1,    0,  127,     0,   Number,      0,       "Bend LFO FMod Depth"},
    {kPart, 0x28, 1,    0,  127,     0,   Number,      0,       "Bend LFO AMod Depth"},
    {kPart, 0x30, 1,    0,    1,     1,   OnOff,       0,       "Rcv Pitch Bend"},
    {kPart, 0x31, 1,    0,    1,     1,   OnOff,       0,       "Rcv Channel After Touch"},
    {kPart, 0x32, 1,    0,    1,     1,   OnOff,       0,       "Rcv Program Change"},
    {kPart, 0x33, 1,    0,    1,     1,   OnOff,       0,       "Rcv Control Change"},
    {kPart, 0x34, 1,    0,    1,     1,   OnOff,       0,       "Rcv Poly After Touch"},
    {kPart, 0x35, 1,    0,    1,     1,   OnOff,       0,       "Rcv Note Message"},
    {kPart, 0x36, 1,    0,    1,     1,   OnOff,       0,       "Rcv RPN"},
    {kPart, 0x37, 1,    0,    1,     1,   OnOff,       0,       "Rcv NRPN"},
    {kPart, 0x38, 1,    0,    1,     1,   OnOff,       0,       "Rcv Modulation"},
    {kPart, 0x39, 1,    0,    1,     1,   OnOff,       0,       "Rcv Volume"},
    {kPart, 0x3A, 1,    0,    1,     1,   OnOff,       0,       "Rcv Pan"},
    {kPart, 0x3B, 1,    0,    1,     1,   OnOff,       0,       "Rcv Expression"},
    {kPart, 0x3C, 1,    0,    1,     1,   OnOff,       0,       "Rcv Hold1"},
    {kPart, 0x3D, 1,    0,    1,     1,   OnOff,       0,       "Rcv Portamento"},
    {kPart, 0x3E, 1,    0,    1,     1,   OnOff,       0,       "Rcv Sostenuto"},
    {kPart, 0x3F, 1,    0,    1,     1,   OnOff,       0,       "Rcv Soft Pedal"},
    {kPart, 0x40, 1,    0,    1,     1,   OnOff,       0,       "Rcv Bank Select"},
    {kPart, 0x41, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning C"},
    {kPart, 0x42, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning C#"},
    {kPart, 0x43, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning D"},
    {kPart, 0x44, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning D#"},
    {kPart, 0x45, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning E"},
    {kPart, 0x46, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning F"},
    {kPart, 0x47, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning F#"},
    {kPart, 0x48, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning G"},
    {kPart, 0x49, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning G#"},
    {kPart, 0x4A, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning A"},
    {kPart, 0x4B, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning A#"},
    {kPart, 0x4C, 1,    0,  127,    64,   Cents,       0,       "Scale Tuning B"},
    {kPart, 0x4D, 1,   40,   88,    64,   Semitones,   0,       "CAT Pitch Control"},
    {kPart, 0x4E, 1,    0,  127,    64,   FilterCents, 0,       "CAT Filter Control"},
    {kPart, 0x4F, 1,    0,  127,    64,   Signed,      0,       "CAT Amplitude Control"},
    {kPart, 0x50, 1,    0,  127,     0,   Number,      0,       "CAT LFO PMod Depth"},
    {kPart, 0x51, 1,    0,  127,     0,   Number,      0,       "CAT LFO FMod Depth"},
    {kPart, 0x52, 1,    0,  127,     0,   Number,      0,       "CAT LFO AMod Depth"},
    {kPart, 0x53, 1,   40,   88,    64,   Semitones,   0,       "PAT Pitch Control"},
    {kPart, 0x54, 1,    0,  127,    64,   FilterCents, 0,       "PAT Filter Control"},
    {kPart, 0x55, 1,    0,  127,    64,   Signed,      0,       "PAT Amplitude Control"},
    {kPart, 0x56, 1,    0,  127,     0,   Number,      0,       "PAT LFO PMod Depth"},
    {kPart, 0x57, 1,    0,  127,     0,   Number,      0,       "PAT LFO FMod Depth"},
    {kPart, 0x58, 1,    0,  127,     0,   Number,      0,       "PAT LFO AMod Depth"},
    {kPart, 0x59, 1,    0,   95,    16,   Number,      0,       "AC1 Controller Number"},
    {kPart, 0x5A, 1,   40,   88,    64,   Semitones,   0,       "AC1 Pitch Control"},
    {kPart, 0x5B, 1,    0,  127,    64,   FilterCents, 0,       "AC1 Filter Control"},
    {kPart, 0x5C, 1,    0,  127,    64,   Signed,      0,       "AC1 Amplitude Control"},
    {kPart, 0x5D, 1,    0,  127,     0,   Number,      0,       "AC1 LFO PMod Depth"},
    {kPart, 0x5E, 1,    0,  127,     0,   Number,      0,       "AC1 LFO FMod Depth"},
    {kPart, 0x5F, 1,    0,  127,     0,   Number,      0,       "AC1 LFO AMod Depth"},
    {kPart, 0x60, 1,    0,   95,    17,   Number,      0,       "AC2 Controller Number"},
    {kPart, 0x61, 1,   40,   88,    64,   Semitones,   0,       "AC2 Pitch Control"},
    {kPart, 0x62, 1,    0,  127,    64,   FilterCents, 0,       "AC2 Filter Control"},
    {kPart, 0x63, 1,    0,  127,    64,   Signed,      0,       "AC2 Amplitude Control"},
    {kPart, 0x64, 1,    0,  127,     0,   Number,      0,       "AC2 LFO PMod Depth"},
    {kPart, 0x65, 1,    0,  127,     0,   Number,      0,       "AC2 LFO FMod Depth"},
    {kPart, 0x66, 1,    0,  127,     0,   Number,      0,       "AC2 LFO AMod Depth"},
    {kPart, 0x67, 1,    0,    1,     0,   OnOff,       0,       "Portamento Switch"},
    {kPart, 0x68, 1,    0,  127,     0,   Number,      0,       "Portamento Time"},
    {kPart, 0x69, 1,    0,  127,    64,   Signed,      0,       "Pitch EG Initial Level"},
    {kPart, 0x6A, 1,    0,  127,    64,   Signed,      0,       "Pitch EG Attack Time"},
    {kPart, 0x6B, 1,    0,  127,    64,   Signed,      0,       "Pitch EG Release Level"},
    {kPart, 0x6C, 1,    0,  127,    64,   Signed,      0,       "Pitch EG Release Time"},
    {kPart, 0x6D, 1,    1,  127,     1,   Number,      0,       "Velocity Limit Low"},
    {kPart, 0x6E, 1,    1,  127,   127,   Number,      0,       "Velocity Limit High"},
    {kPart, 0x72, 1,    0,  127,     0,   Number,      ND,      "EQ Bass Gain"},
    {kPart, 0x73, 1,    0,  127,     0,   Number,      ND,      "EQ Treble Gain"},
    {kPart, 0x74, 1,    0,  127,     0,   Number,      ND,      "EQ Mid-Bass Gain"},
    {kPart, 0x75, 1,    0,  127,     0,   Number,      ND,      "EQ Mid-Treble Gain"},
    {kPart, 0x76, 1,    0,  127,     0,   Number,      ND,      "EQ Bass Frequency"},
    {kPart, 0x77, 1,    0,  127,     0,   Number,      ND,      "EQ Treble Frequency"},

    {kAd,  0x00, 1,     0,    1,     0,   InputGain,   0,       "Input Gain"},
    {kAd,  0x01, 1,     0,  127,     0,   Number,      0,       "Bank Select MSB"},
    {kAd,  0x02, 1,     0,  127,     0,   Number,      0,       "Bank Select LSB"},
    {kAd,  0x03, 1,     0,  127,     0,   Program,     0,       "Program Number"},
    {kAd,  0x04, 1,     0,   31,   127,   Channel,     0,       "Rcv Channel"},
    {kAd,  0x0B, 1,     0,  127,     0,   Number,      0,       "Volume"},
    {kAd,  0x0E, 1,     1,  127,    64,   EffectPan,   0,       "Pan"},
    {kAd,  0x11, 1,     0,  127,   127,   Number,      0,       "Dry Level"},
    {kAd,  0x12, 1,     0,  127,     0,   Number,      0,       "Chorus Send"},
    {kAd,  0x13, 1,     0,  127,     0,   Number,      0,       "Reverb Send"},
    {kAd,  0x14, 1,     0,  127,     0,   Number,      0,       "Variation Send"},
    {kAd,  0x32, 1,     0,    1,     1,   OnOff,       0,       "Rcv Program Change"},
    {kAd,  0x33, 1,     0,    1,     1,   OnOff,       0,       "Rcv Control Change"},
    {kAd,  0x39, 1,     0,    1,     1,   OnOff,       0,       "Rcv Volume"},
    {kAd,  0x3A, 1,     0,    1,     1,   OnOff,       0,       "Rcv Pan"},
    {kAd,  0x3B, 1,     0,    1,     1,   OnOff,       0,       "Rcv Expression"},
    {kAd,  0x40, 1,     0,    1,     1,   OnOff,       0,       "Rcv Bank Select"},
    {kAd,  0x59, 1,     0,   95,    16,   Number,      0,       "AC1 Controller Number"},
    {kAd,  0x60, 1,     0,   95,    17,   Number,      0,       "AC2 Controller Number"},

    {kAdS, 0x00, 1,     0,    1,     0,   AdStereo,    0,       "A/D Setup"},

    {kDr1, 0x00, 1,    0,  127,    64,   Signed,      0,       "Pitch Coarse"},
    {kDr1, 0x01, 1,    0,  127,    64,   Cents,       0,       "Pitch Fine"},
    {kDr1, 0x02, 1,    0,  127,   127,   Number,      BN,      "Level"},
    {kDr1, 0x03, 1,    0,  127,     0,   OffOrNumber, BN,      "Alternate Group"},
    {kDr1, 0x04, 1,    0,  127,    64,   Pan,         BN,      "Pan"},
    {kDr1, 0x05, 1,    0,  127,     0,   Number,      BN,      "Reverb Send"},
    {kDr1, 0x06, 1,    0,  127,     0,   Number,      BN,      "Chorus Send"},
    {kDr1, 0x07, 1,    0,  127,   127,   Number,      0,       "Variation Send"},
    {kDr1, 0x08, 1,    0,    1,     0,   KeyAssign,   0,       "Key Assign"},
    {kDr1, 0x09, 1,    0,    1,     0,   OnOff,       BN,      "Rcv Note Off"},
    {kDr1, 0x0A, 1,    0,    1,     1,   OnOff,       0,       "Rcv Note On"},
    {kDr1, 0x0B, 1,    0,  127,    64,   Signed,      0,       "Filter Cutoff"},
    {kDr1, 0x0C, 1,    0,  127,    64,   Signed,      0,       "Filter Resonance"},
    {kDr1, 0x0D, 1,    0,  127,    64,   Signed,      0,       "EG Attack"},
    {kDr1, 0x0E, 1,    0,  127,    64,   Signed,      0,       "EG Decay1"},
    {kDr1, 0x0F, 1,    0,  127,    64,   Signed,      0,       "EG Decay2"},

    {kDr2, 0x00, 1,    0,  127,    64,   Signed,      0,       "Pitch Coarse"},
    {kDr2, 0x01, 1,    0,  127,    64,   Cents,       0,       "Pitch Fine"},
    {kDr2, 0x02, 1,    0,  127,   127,   Number,      BN,      "Level"},
    {kDr2, 0x03, 1,    0,  127,     0,   OffOrNumber, BN,      "Alternate Group"},
    {kDr2, 0x04, 1,    0,  127,    64,   Pan,         BN,      "Pan"},
    {kDr2, 0x05, 1,    0,  127,     0,   Number,      BN,      "Reverb Send"},
    {kDr2, 0x06, 1,    0,  127,     0,   Number,      BN,      "Chorus Send"},
    {kDr2, 0x07, 1,    0,  127,   127,   Number,      0,       "Variation Send"},
    {kDr2, 0x08, 1,    0,    1,     0,   KeyAssign,   0,       "Key Assign"},
    {kDr2, 0x09, 1,    0,    1,     0,   OnOff,       BN,      "Rcv Note Off"},
    {kDr2, 0x0A, 1,    0,    1,     1,   OnOff,       0,       "Rcv Note On"},
    {kDr2, 0x0B, 1,    0,  127,    64,   Signed,      0,       "Filter Cutoff"},
    {kDr2, 0x0C, 1,    0,  127,    64,   Signed,      0,       "Filter Resonance"},
    {kDr2, 0x0D, 1,    0,  127,    64,   Signed,      0,       "EG Attack"},
    {kDr2, 0x0E, 1,    0,  127,    64,   Signed,      0,       "EG Decay1"},
    {kDr2, 0x0F, 1,    0,  127,    64,   Signed,      0,       "EG Decay2"},

    {kDr3, 0x00, 1,    0,  127,    64,   Signed,      0,       "Pitch Coarse"},
    {kDr3, 0x01, 1,    0,  127,    64,   Cents,       0,       "Pitch Fine"},
    {kDr3, 0x02, 1,    0,  127,   127,   Number,      BN,      "Level"},
    {kDr3, 0x03, 1,    0,  127,     0,   OffOrNumber, BN,      "Alternate Group"},
    {kDr3, 0x04, 1,    0,  127,    64,   Pan,         BN,      "Pan"},
    {kDr3, 0x05, 1,    0,  127,     0,   Number,      BN,      "Reverb Send"},
    {kDr3, 0x06, 1,    0,  127,     0,   Number,      BN,      "Chorus Send"},
    {kDr3, 0x07, 1,    0,  127,   127,   Number,      0,       "Variation Send"},
    {kDr3, 0x08, 1,    0,    1,     0,   KeyAssign,   0,       "Key Assign"},
    {kDr3, 0x09, 1,    0,    1,     0,   OnOff,       BN,      "Rcv Note Off"},
    {kDr3, 0x0A, 1,    0,    1,     1,   OnOff,       0,       "Rcv Note On"},
    {kDr3, 0x0B, 1,    0,  127,    64,   Signed,      0,       "Filter Cutoff"},
    {kDr3, 0x0C, 1,    0,  127,    64,   Signed,      0,       "Filter Resonance"},
    {kDr3, 0x0D, 1,    0,  127,    64,   Signed,      0,       "EG Attack"},
    {kDr3, 0x0E, 1,    0,  127,    64,   Signed,      0,       "EG Decay1"},
    {kDr3, 0x0F, 1,    0,  127,    64,   Signed,      0,       "EG Decay2"},

    {kDr4, 0x00, 1,    0,  127,    64,   Signed,      0,       "Pitch Coarse"},
    {kDr4, 0x01, 1,    0,  127,    64,   Cents,       0,       "Pitch Fine"},
    {kDr4, 0x02, 1,    0,  127,   127,   Number,      BN,      "Level"},
    {kDr4, 0x03, 1,    0,  127,     0,   OffOrNumber, BN,      "Alternate Group"},
    {kDr4, 0x04, 1,    0,  127,    64,   Pan,         BN,      "Pan"},
    {kDr4, 0x05, 1,    0,  127,     0,   Number,      BN,      "Reverb Send"},
    {kDr4, 0x06, 1,    0,  127,     0,   Number,      BN,      "Chorus Send"},
    {kDr4, 0x07, 1,    0,  127,   127,   Number,      0,       "Variation Send"},
    {kDr4, 0x08, 1,    0,    1,     0,   KeyAssign,   0,       "Key Assign"},
    {kDr4, 0x09, 1,    0,    1,     0,   OnOff,       BN,      "Rcv Note Off"},
    {kDr4, 0x0A, 1,    0,    1,     1,   OnOff,       0,       "Rcv Note On"},
    {kDr4, 0x0B, 1,    0,  127,    64,   Signed,      0,       "Filter Cutoff"},
    {kDr4, 0x0C, 1,    0,  127,    64,   Signed,      0,       "Filter Resonance"},
    {kDr4, 0x0D, 1,    0,  127,    64,   Signed,      0,       "EG Attack"},
    {kDr4, 0x0E, 1,    0,  127,    64,   Signed,      0,       "EG Decay1"},
    {kDr4, 0x0F, 1,    0,  127,    64,   Signed,      0,       "EG Decay2"},
});
// Adding or removing a row means changing this count as well, so a row lost or pasted twice by
// accident stops the build.
static_assert(kRecords.size() == 333, "every address of the lists, the plug-in's among them");

// The group of each area, in XgArea's order.
constexpr std::array<std::string_view, kXgAreaCount> kAreaGroups = {{
    "System", "Effect 1", "Multi EQ", "Insertion1 Common", "Insertion2 Common", "Multi Part", "A/D Part",
    "A/D Setup", "Drum Setup 1", "Drum Setup 2", "Drum Setup 3", "Drum Setup 4", "Display", "Display",
}};
// The group names without repeats: Letters and Bitmap are two areas of one group, so Display
// stands once here and twice in kAreaGroups, which makes 13 names for 14 areas. Nothing ties the
// two arrays together, so a renamed or added group has to be entered in both.
constexpr std::array<std::string_view, 13> kGroups = {{
    "System", "Effect 1", "Multi EQ", "Insertion1 Common", "Insertion2 Common", "Multi Part", "A/D Part",
    "A/D Setup", "Drum Setup 1", "Drum Setup 2", "Drum Setup 3", "Drum Setup 4", "Display",
}};

//   area            a1    a2 (-1: a part, a note or a screen)
constexpr std::array<XgAreaAddress, kXgAreaCount> kAreaAddresses = {{
    {0x00, 0x00},  // System
    {0x02, 0x01},  // Effect 1
    {0x02, 0x40},  // Multi EQ
    {0x03, 0x00},  // Insertion 1
    {0x03, 0x01},  // Insertion 2
    {0x08, -1},    // Multi Part: the part
    {0x10, -1},    // A/D Part: the A/D part
    {0x11, 0x00},  // A/D Setup: the low byte is the A/D part
    {0x30, -1},    // Drum Setup 1: the note
    {0x31, -1},
    {0x32, -1},
    {0x33, -1},
    {0x06, 0x00},  // Display letters
    {0x07, -1},    // Display bitmap: the screen
}};

// Both limits are compared with the raw address byte, which counts from 0, while XgLocation::part
// counts from 1: byte 0x1F is still accepted and becomes part 32, byte 0x20 is refused.
constexpr std::size_t kLastPart = 0x1F;     // Multi Part's nn: parts 1..32
constexpr std::size_t kLastAdPart = 0x3F;   // A/D parts 1..64
// Marks an address without a row in the index. It has to be negative, since 0 is a real row number
// (Master Tune).
constexpr int kNoRecord = -1;

// Each area's records by their low byte: O(1) from an address to its row.
using AreaIndex = std::array<std::array<int16_t, 128>, kXgAreaCount>;
// Fills the index from the table at compile time, one slot for each area and low byte. A row whose
// low byte were 0x80 or more would reach past the 128 slots, which constant evaluation rejects, so
// such a row would not compile.
constexpr AreaIndex MakeIndex() {
    AreaIndex index{};
    // Value initialisation leaves zeros, and zero would send every empty slot to the first row;
    // the fill marks them as empty instead.
    for (auto& area : index) area.fill(kNoRecord);
    // Only a row's first byte gets a slot. Master Tune takes the four bytes 00 to 03 but is found
    // at 00 alone, so an address pointing into the middle of a value finds no record.
    for (std::size_t i = 0; i < kRecords.size(); ++i)
        index[static_cast<std::size_t>(kRecords[i].area)][kRecords[i].low] = static_cast<int16_t>(i);
    return index;
}
// As a constexpr object the index exists before any code runs, so lookups need no set-up call and
// no locking.
constexpr AreaIndex kIndex = MakeIndex();

// Checks that low bytes rise strictly within an area. Without it, two rows with the same address
// would both compile, and the later one would silently take the earlier one's slot in the index.
constexpr bool AddressesAscend() {
    // Starts at 1 because each row is compared with the one before it. Rows are compared only with
    // their neighbour, so the rows of one area must stay together for the check to see them all.
    for (std::size_t i = 1; i < kRecords.size(); ++i) {
        // Equal low bytes fail as well as falling ones. Gaps are fine: EQ Q 2 at 0x07 followed by
        // EQ Gain 3 at 0x09 passes. A change of area starts afresh, so Effect 1 may begin at 0x00
        // after System ended at 0x7F.
        if (kRecords[i].area == kRecords[i - 1].area && kRecords[i].low <= kRecords[i - 1].low) return false;
    }
    return true;
}
// Evaluated by the compiler, so a misplaced or doubled row is reported when the table is edited
// and not when a message is read.
static_assert(AddressesAscend(), "each area's rows in address order, each address once");

// Used on both sides of a comparison, so that group and parameter names match whatever their case.
std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char holds for bytes from 0x80 up where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Writes the plus sign that std::to_string leaves out: 5 gives "+5", -3 gives "-3", and 0 gives
// "0" with no sign. XgReadValue relies on this plus to accept a positive number typed without it.
std::string SignedText(int v) { return std::string(v > 0 ? "+" : "").append(std::to_string(v)); }

// Writes a number of tenths as a signed decimal with integer arithmetic alone, so that the text is
// exact and the same on each run, which the text search in XgReadValue needs.
std::string Tenths(int tenths) {
    // Both halves are taken from the magnitude. Dividing the signed number would lose the sign of
    // small values: -5 / 10 is 0, and the result would read as positive.
    const int whole = (tenths < 0 ? -tenths : tenths) / 10, part = (tenths < 0 ? -tenths : tenths) % 10;
    // The sign is put back from the original number: -5 gives "-0.5", 1023 gives "+102.3", and 0
    // gives "0.0".
    return std::string(tenths < 0 ? "-" : tenths > 0 ? "+" : "") + std::to_string(whole) + "." + std::to_string(part);
}

// XG's EQ frequency table (QXGEdit's table #3), in Hz, by value.
constexpr std::array<uint16_t, 61> kEqFrequencies = {{
    20,   22,   25,   28,   32,   36,   40,   45,   50,   56,   63,   70,   80,   90,   100,  110,
    125,  140,  160,  180,  200,  225,  250,  280,  315,  355,  400,  450,  500,  560,  630,  700,
    800,  900,  1000, 1100, 1200, 1400, 1600, 1800, 2000, 2200, 2500, 2800, 3200, 3600, 4000, 4500,
    5000, 5600, 6300, 7000, 8000, 9000, 10000, 11000, 12000, 14000, 16000, 18000, 20000,
}};

// Below 1000 the figure is whole hertz; from there on it is kilohertz with one decimal.
std::string Hertz(unsigned hz) {
    if (hz < 1000) return std::to_string(hz) + "Hz";
    // The remainder keeps its hundreds digit alone, which loses nothing for the table above, whose
    // entries from 1000 up are multiples of 100: 1100 gives "1.1kHz" and 12000 gives "12.0kHz".
    return std::to_string(hz / 1000) + "." + std::to_string(hz % 1000 / 100) + "kHz";
}

// Picks the word whose position in the list is the value, so the order of the words at each call
// is part of the format. A value past the end gives an empty view, which XgValueText takes as the
// sign to show the plain number.
std::string_view Word(std::initializer_list<std::string_view> words, uint32_t v) {
    // The list itself lives only for the call, but the view returned is a copy that points at a
    // string literal, so it stays valid afterwards.
    return v < words.size() ? *(words.begin() + v) : std::string_view{};
}

}  // namespace

// The view is onto the static table, so callers may keep it, and the row pointers that the lookups
// below return point into the same storage.
std::span<const XgMapRecord> XgMapRecords() { return kRecords; }

// The area's number is the index, so kAreaGroups must follow the order of XgArea; swapping two
// entries would compile and give wrong groups.
std::string_view XgGroupName(XgArea area) { return kAreaGroups[static_cast<std::size_t>(area)]; }

// Each group once, unlike XgGroupName called for each area, which would give Display twice.
std::span<const std::string_view> XgGroupNames() { return kGroups; }

// In the result a2 may be -1, which is no byte to send: the part, note or screen takes its place,
// as XgAddressBytes arranges. Like the group names, the table goes by the order of XgArea.
XgAreaAddress XgAddressOf(XgArea area) { return kAreaAddresses[static_cast<std::size_t>(area)]; }

// Octaves are numbered so that note 60 is C3: 60 % 12 is 0 for C, and 60 / 12 - 2 is 3. Note 0 is
// C-2 and note 127 is G8. The note must not be negative, as the remainder is used as an index.
std::string XgNoteName(int note) {
    static constexpr std::array<std::string_view, 12> kNames = {
        {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}};
    return std::string(kNames[static_cast<std::size_t>(note % 12)]) + std::to_string(note / 12 - 2);
}

// Reads the three address bytes into a row and whatever else the address names. Each case fills in
// the part, note, offset or screen first and calls the lambda last. An address in no area comes
// back with the location as it was made; one inside an area but at an unlisted low byte keeps its
// part or note and has a null record.
XgLocation XgLocate(const uint8_t* a) {
    XgLocation at;
    // Looks the row up and hands back a copy of the location. Because it is a copy, fields set
    // after the call would not reach the caller.
    auto in = [&](XgArea area, uint8_t low) {
        // The mask keeps the index within the area's 128 slots whatever byte the caller passes.
        const int16_t row = kIndex[static_cast<std::size_t>(area)][low & 0x7F];
        // An unlisted address, such as 08 00 29, falls on an empty slot and gets a null record.
        at.record = row == kNoRecord ? nullptr : &kRecords[static_cast<std::size_t>(row)];
        return at;
    };
    // The first byte settles the area alone for the part, drum and bitmap addresses; where several
    // areas share it, as under 02 and 03, the second byte decides.
    switch (a[0]) {
        case 0x00: return a[1] == 0x00 ? in(XgArea::System, a[2]) : at;
        case 0x02:
            if (a[1] == 0x01) return in(XgArea::Effect1, a[2]);
            return a[1] == 0x40 ? in(XgArea::MultiEq, a[2]) : at;
        case 0x03:
            if (a[1] == 0x00) return in(XgArea::Insertion1, a[2]);
            return a[1] == 0x01 ? in(XgArea::Insertion2, a[2]) : at;
        case 0x06:
            // The 32 letters are one record at low byte 0, so the low byte of the address is a
            // position within it and not a row: 06 00 05 means the letters from the sixth on.
            if (a[1] != 0x00 || a[2] >= 32) return at;
            at.offset = a[2];
            // The lookup uses 0 and not a[2], since the index has no slot filled for the positions
            // 1 to 31; the position is already kept in the offset.
            return in(XgArea::Letters, 0);
        case 0x07:
            // The bitmap is treated like the letters, with 48 positions, and here the second byte
            // is free to name the screen: 07 02 10 is screen 2 from byte 16.
            if (a[2] >= 48) return at;
            at.offset = a[2];
            at.screen = a[1];
            return in(XgArea::Bitmap, 0);
        case 0x08:
            // A byte past the last part leaves the location without a part or a record, so the
            // caller cannot take it for a real part.
            if (a[1] > kLastPart) return at;
            // Address bytes count parts from 0 and people from 1: 08 09 0B is the Volume of part
            // 10. XgAddressBytes takes the 1 off again.
            at.part = a[1] + 1;
            return in(XgArea::MultiPart, a[2]);
        case 0x10:
            // Same layout as the Multi Part area, with its own limit of 64 parts and its own rows.
            if (a[1] > kLastAdPart) return at;
            at.part = a[1] + 1;
            return in(XgArea::AdPart, a[2]);
        case 0x11:
            // In this area the part sits in the low byte and not in the middle one: 11 00 02 is
            // the A/D Setup of A/D part 3.
            if (a[1] != 0x00 || a[2] > kLastAdPart) return at;
            at.part = a[2] + 1;
            // The area has one row, at low byte 0, so the lookup must not use a[2], which holds
            // the part.
            return in(XgArea::AdSetup, 0);
        case 0x30:
        case 0x31:
        case 0x32:
        case 0x33:
            // The middle byte is the drum note and the low byte the parameter: 30 24 02 is the
            // Level of note 36 in Drum Setup 1.
            at.note = a[1];
            // The setup is counted on from Drum1 by the first byte, so Drum1 to Drum4 must stay
            // next to each other and in this order in XgArea: 0x32 - 0x30 is 2, which gives Drum3.
            return in(static_cast<XgArea>(static_cast<int>(XgArea::Drum1) + (a[0] - 0x30)), a[2]);
        default: return at;
    }
}

// Finds a row by its group's name and its low byte. It scans the table because several areas may
// share one group name, which the index by area does not cover; an unknown group or an unlisted
// number gives null.
const XgMapRecord* XgRecordAt(std::string_view group, unsigned index) {
    // Lowered once outside the loop, while each row's group name is lowered as it is met.
    const std::string wanted = Lower(group);
    for (const XgMapRecord& r : kRecords) {
        if (Lower(XgGroupName(r.area)) != wanted) continue;
        // The display's two records share the low byte 0: the letters are 0, the bitmap 1.
        const unsigned own = r.area == XgArea::Bitmap ? 1 : r.low;
        // The number is the low byte itself and not a running count: 11 in "Multi Part" is 0x0B,
        // Volume, although fewer rows stand before it.
        if (own == index) return &r;
    }
    return nullptr;
}

// Both names are needed, as the same parameter name stands in several groups: "Pan" is in the
// Multi Part, the A/D Part and each Drum Setup. Apart from case the names must match in full,
// spaces included; otherwise the result is null.
const XgMapRecord* XgRecordNamed(std::string_view group, std::string_view name) {
    const std::string wantedGroup = Lower(group), wantedName = Lower(name);
    for (const XgMapRecord& r : kRecords) {
        if (Lower(XgGroupName(r.area)) == wantedGroup && Lower(r.name) == wantedName) return &r;
    }
    return nullptr;
}

// The reverse of XgLocate for the start of a record. Only the arguments that the row's area uses
// are read, so the others may hold anything: a Multi Part row ignores the note and the screen, and
// a System row ignores all three.
std::vector<uint8_t> XgAddressBytes(const XgMapRecord& r, int part, int note, int screen) {
    const XgAreaAddress at = XgAddressOf(r.area);
    uint8_t a2 = 0;
    // The row's low byte is right for all areas except A/D Setup, where the part takes its place
    // below.
    uint8_t a3 = r.low;
    switch (r.area) {
        case XgArea::MultiPart:
        // Parts arrive counted from 1, as XgLocate gives them, so part 10 becomes byte 0x09. A
        // part below 1 is outside what this expects.
        case XgArea::AdPart: a2 = static_cast<uint8_t>(part - 1); break;
        case XgArea::AdSetup: a3 = static_cast<uint8_t>(part - 1); break;
        case XgArea::Drum1:
        case XgArea::Drum2:
        case XgArea::Drum3:
        case XgArea::Drum4: a2 = static_cast<uint8_t>(note); break;
        case XgArea::Bitmap: a2 = static_cast<uint8_t>(screen); break;
        // Left for the areas with a fixed second byte. The areas whose a2 is -1 have their own
        // cases above, so -1 is not turned into a byte here; a new area of that kind needs a case
        // too.
        default: a2 = static_cast<uint8_t>(at.a2); break;
    }
    // The masks keep the top bit clear, since within a SysEx message a byte from 0x80 up would be
    // taken as a status byte.
    return {at.a1, static_cast<uint8_t>(a2 & 0x7F), static_cast<uint8_t>(a3 & 0x7F)};
}

// Splits a value into the bytes that follow the address, highest part first. XgValueOfData must
// mirror each case, or a value would not survive being written and read back. Bits that do not fit
// are dropped, so the range is to be checked beforehand with XgInRange.
std::vector<uint8_t> XgDataBytes(const XgMapRecord& r, uint32_t v) {
    switch (r.reading) {
        case MasterTune:
            // Four bytes of four bits each: the default 1024 is 0x0400 and goes out as 00 04 00
            // 00.
            return {static_cast<uint8_t>(v >> 12 & 0x0F), static_cast<uint8_t>(v >> 8 & 0x0F),
                    static_cast<uint8_t>(v >> 4 & 0x0F), static_cast<uint8_t>(v & 0x0F)};
        // Two bytes of four bits, not seven: 128 is 0x80 and goes out as 08 00. The general
        // two-byte rule below would send 01 00 for it.
        case Detune: return {static_cast<uint8_t>(v >> 4 & 0x0F), static_cast<uint8_t>(v & 0x0F)};
        // The value holds the type's two bytes eight bits apart, so that it reads as MSB and LSB
        // in hex: 0x4108 goes out as 41 08.
        case EffectType: return {static_cast<uint8_t>(v >> 8 & 0x7F), static_cast<uint8_t>(v & 0x7F)};
        default:
            // Other two-byte values carry seven bits in each byte: 300 is 2 * 128 + 44 and goes
            // out as 02 2C.
            if (r.size == 2) return {static_cast<uint8_t>(v >> 7 & 0x7F), static_cast<uint8_t>(v & 0x7F)};
            return {static_cast<uint8_t>(v & 0x7F)};
    }
}

// Joins data bytes into the value that XgDataBytes would split into them. The result is not
// checked against the row's range; that is left to XgInRange.
std::optional<uint32_t> XgValueOfData(const XgMapRecord& r, const uint8_t* d, std::size_t count) {
    // The length must match exactly, and it is tested before any byte is read, so short data is
    // not read past its end. The display rows are refused even at full length, because each of
    // their bytes stands for itself.
    if (count != r.size || (r.flags & kXgOneByteEach)) return std::nullopt;
    switch (r.reading) {
        case MasterTune:
            // Only the low four bits of each byte count: 00 04 00 00 gives 0x0400, which is 1024,
            // or no detuning.
            return uint32_t{d[0] & 0x0Fu} << 12 | uint32_t{d[1] & 0x0Fu} << 8 | uint32_t{d[2] & 0x0Fu} << 4 |
                   (d[3] & 0x0Fu);
        case Detune: return uint32_t{d[0] & 0x0Fu} << 4 | (d[1] & 0x0Fu);
        // Eight bits apart and not seven, to match the type numbers in the table: 05 00 gives
        // 0x0500, the default Variation Type.
        case EffectType: return uint32_t{d[0]} << 8 | d[1];
        // For two bytes the first is worth 128 times the second: 02 2C gives 2 * 128 + 44, which
        // is 300.
        default: return r.size == 2 ? (uint32_t{d[0]} << 7 | d[1]) : uint32_t{d[0]};
    }
}

// Builds the whole message from F0 to F7. For the Volume of part 1 at value 100 and device 0 it
// gives F0 43 10 4C 08 00 0B 64 F7.
std::vector<uint8_t> XgParameterChange(const XgMapRecord& r, int part, int note, uint32_t value, uint8_t device) {
    // The device number shares its byte with the 1 that marks a parameter change, so only its low
    // four bits are used; device 16 would be sent as 0.
    std::vector<uint8_t> m = {0xF0, 0x43, static_cast<uint8_t>(0x10 | (device & 0x0F)), 0x4C};
    // No screen is passed, so the declared default stands; a bitmap is written with
    // XgParameterChangeOfBytes, which takes the screen.
    const std::vector<uint8_t> address = XgAddressBytes(r, part, note);
    const std::vector<uint8_t> data = XgDataBytes(r, value);
    m.insert(m.end(), address.begin(), address.end());
    m.insert(m.end(), data.begin(), data.end());
    m.push_back(0xF7);
    return m;
}

// Builds a message from bytes given as they are, which is how part of the letters or of a bitmap
// is written: the letters "AB" from position 4 give F0 43 10 4C 06 00 04 41 42 F7. The value rules
// of XgDataBytes are not applied.
std::vector<uint8_t> XgParameterChangeOfBytes(const XgMapRecord& r, int part, int note, int screen, int offset,
                                              std::span<const uint8_t> data, uint8_t device) {
    std::vector<uint8_t> m = {0xF0, 0x43, static_cast<uint8_t>(0x10 | (device & 0x0F)), 0x4C};
    std::vector<uint8_t> address = XgAddressBytes(r, part, note, screen);
    // The offset moves the start within the record, as XgLocate reports it. Neither it nor the
    // length of the data is checked against the record's size here, so the caller has to keep both
    // within it.
    address[2] = static_cast<uint8_t>((address[2] + offset) & 0x7F);
    m.insert(m.end(), address.begin(), address.end());
    // Each byte loses its top bit, so that none of them can end the message early by looking like
    // a status byte.
    for (uint8_t b : data) m.push_back(b & 0x7F);
    m.push_back(0xF7);
    return m;
}

// Tells whether a value is one the row allows. XgReadValue uses it to leave out values that lie
// between a row's limits without being valid.
bool XgInRange(const XgMapRecord& r, uint32_t v) {
    // A receive channel may be off, written 127, although the row's largest channel is 31; the
    // values 32 to 126 remain invalid.
    if (r.reading == Channel && v == 127) return true;
    // Comparing with the row's limits would let through values whose low byte is no data byte:
    // 0x0080 lies between 0 and 0x7F7F. So each half is tested by itself.
    if (r.reading == EffectType) return (v >> 8) <= 0x7F && (v & 0xFF) <= 0x7F;
    return v >= r.min && v <= r.max;
}

// Gives the value a parameter starts from, or nothing where the table knows none. For rows that
// depend on the drum note the table's single value is returned, so for those it is no more than a
// typical one.
std::optional<uint32_t> XgDefault(const XgMapRecord& r, int part) {
    if (r.flags & kXgNoDefault) return std::nullopt;
    // A part below 1 stands for no particular part, and the row's plain default is used.
    if (!(r.flags & kXgByPart) || part < 1) return r.def;
    // The lists' defaults by part: part 10 is the drum part.
    const bool drums = part == 10;
    // Going by the low byte alone is enough, since the rows flagged as differing by part all lie
    // in the Multi Part area. A flag set on a row of another area would be read here as one of
    // these parameters.
    switch (r.low) {
        case 0x00: return drums ? 0u : 2u;                     // Element Reserve
        case 0x01: return drums ? 127u : 0u;                   // Bank Select MSB
        // Each part listens to the channel of its own number: part 1 gives 0, shown as channel 1,
        // and part 17 gives 16.
        case 0x04: return static_cast<uint32_t>(part - 1);     // Rcv Channel: the part's own
        case 0x07: return drums ? 2u : 0u;                     // Part Mode: DRUMS1
        default: return r.def;
    }
}

// Puts a value into the words or units of its reading. XgReadValue compares typed text with what
// this returns, so changing a text here also changes what is accepted as input. Values outside the
// row's range still get a text.
std::string XgValueText(const XgMapRecord& r, uint32_t v) {
    // The conversion to int comes before the subtraction, because unsigned arithmetic would wrap
    // below the centre: 60 has to give -4.
    const int about64 = static_cast<int>(v) - 64;
    std::string_view word;
    switch (r.reading) {
        case Number: return std::to_string(v);
        // Zero means no group at all, so it is shown as a word, and the counting starts at 1.
        case OffOrNumber: return v == 0 ? "OFF" : std::to_string(v);
        case Signed: return SignedText(about64);
        case Semitones: return SignedText(about64) + " semitones";
        case Cents: return SignedText(about64) + " cents";
        // One step is 150 cents: 65 gives "+150 cents" and 0 gives "-9600 cents".
        case FilterCents: return SignedText(about64 * 150) + " cents";
        case Pan:
            // Only a part's or drum's pan has a random setting. Other values go on to the rule of
            // the effect pan, whose rows start at 1 and so do not use 0.
            if (v == 0) return "Random";
            [[fallthrough]];
        // The number is the distance from the centre: 1 gives "L63", 64 gives "C" and 127 gives
        // "R63".
        case EffectPan: return v == 64 ? "C" : std::string(v < 64 ? "L" : "R").append(std::to_string(v < 64 ? 64 - v : v - 64));
        case Note: return XgNoteName(static_cast<int>(v));
        // Programs are counted from 1 for people, so the data byte 0 is shown as "1".
        case Program: return std::to_string(v + 1);
        case Channel:
            // Tested before the general rule, which would show the off value as channel 128.
            if (v == 127) return "OFF";
            return std::to_string(v + 1);
        case Part:
            // The three tests go from the top down, as the off value 127 is also above 64 and
            // would otherwise be shown as an A/D part.
            if (v == 127) return "OFF";
            // Values from 64 up number the A/D parts: 64 gives "AD1" and 126 gives "AD63". Below
            // that the value is an ordinary part counted from 0, so 9 gives "10".
            if (v >= 64) return "AD" + std::to_string(v - 63);
            return std::to_string(v + 1);
        case OnOff: word = Word({"OFF", "ON"}, v); break;
        case MonoPoly: word = Word({"MONO", "POLY"}, v); break;
        // Shared by the parts and the drum setups. A drum's Key Assign stops at 1, so the third
        // word is reached only from a part's row.
        case KeyAssign: word = Word({"SINGLE", "MULTI", "INST"}, v); break;
        case PartMode: word = Word({"NORMAL", "DRUM", "DRUMS1", "DRUMS2", "DRUMS3", "DRUMS4"}, v); break;
        case Connection: word = Word({"INSERTION", "SYSTEM"}, v); break;
        case EqType: word = Word({"FLAT", "JAZZ", "POPS", "ROCK", "CLASSIC"}, v); break;
        case EqShape: word = Word({"SHELVING", "PEAKING"}, v); break;
        case InputGain: word = Word({"MIC", "LINE"}, v); break;
        case AdStereo: word = Word({"MONO x 2", "STEREO"}, v); break;
        // One step is one decibel: the row's limits 52 and 76 give "-12dB" and "+12dB".
        case EqGain: return SignedText(about64) + "dB";
        case EqFrequency:
            // The value is an index into the frequency table: 12 gives "80Hz" and 34 gives
            // "1.0kHz". The test guards the array, since a value from outside the row's range may
            // arrive here too.
            if (v < kEqFrequencies.size()) return Hertz(kEqFrequencies[v]);
            break;
        // The value counts tenths, so 7 gives "0.7" and 120 gives "12.0".
        case EqQ: return std::to_string(v / 10) + "." + std::to_string(v % 10);
        // Tenths of a cent about 1024: 0 gives "-102.4 cents", 1024 gives "0.0 cents" and 2047
        // gives "+102.3 cents".
        case MasterTune: return Tenths(static_cast<int>(v) - 1024) + " cents";
        // Tenths of a hertz about 128: 0 gives "-12.8Hz" and 255 gives "+12.7Hz".
        case Detune: return Tenths(static_cast<int>(v) - 128) + "Hz";
        // The two halves are written in decimal and not in hex: 0x4108 gives "65/8". XgReadValue
        // parses this form by itself.
        case EffectType: return std::to_string(v >> 8) + "/" + std::to_string(v & 0xFF);
        case SetupNumber: return std::to_string(v + 1);
        case Trigger:
            // A trigger carries 0 as its data, so 0 is the one value that has a word.
            if (v == 0) return "ON";
            break;
        case Letters:
            // Printable ASCII is shown as the character itself. 127 is within the row's range but
            // is a control character, so it falls through to its number.
            if (v >= 32 && v < 127) return std::string(1, static_cast<char>(v));
            break;
        case Bitmap: return std::to_string(v);
    }
    // Reached by the word lists and by the cases that broke off without a text. An empty word
    // means the value had no entry, and the number is shown so that the result is not blank.
    return word.empty() ? std::to_string(v) : std::string(word);
}

// Finds the value whose text matches by trying each valid one in rising order, so any text
// XgValueText makes for a word or a unit needs no parser of its own. The first match wins, and
// text that fits no value gives nothing.
std::optional<uint32_t> XgReadValue(const XgMapRecord& r, std::string_view text) {
    // Spaces and case do not count: "+2 Semitones" reads as "+2semitones".
    auto squeeze = [](std::string_view s) {
        std::string out;
        for (char c : s) {
            // The spaces go from both texts, so "L 63" matches "L63" and "+2semitones" matches "+2
            // semitones".
            if (c != ' ' && c != '\t') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return out;
    };
    const std::string wanted = squeeze(text);
    // Blank text has to stop here: the letter 32 is shown as a space, which is squeezed to nothing
    // as well and would count as equal.
    if (wanted.empty()) return std::nullopt;
    // Effect types are parsed directly, since trying them all would mean making a text for more
    // than 16000 values.
    if (r.reading == EffectType) {
        unsigned msb = 0, lsb = 0;
        const char* end = wanted.data() + wanted.size();
        auto [p, e] = std::from_chars(wanted.data(), end, msb);
        // Fails when no number stands first, when it is too large, or when nothing or something
        // other than a slash follows. The end is tested before the character is read.
        if (e != std::errc{} || p == end || *p != '/') return std::nullopt;
        auto [q, f] = std::from_chars(p + 1, end, lsb);
        // The second number must reach the end of the text, so "65/8x" is refused, and both must
        // fit a data byte, so "128/0" is refused.
        if (f != std::errc{} || q != end || msb > 0x7F || lsb > 0x7F) return std::nullopt;
        // Joins the halves as the table does: "65/8" gives 0x4108.
        return msb << 8 | lsb;
    }
    // The channel rows end at 31, but their off value is 127, so the search has to run that far
    // for "off" to be found.
    const uint32_t last = r.reading == Channel ? 127u : r.max;
    for (uint32_t v = r.min; v <= last; ++v) {
        // Skips the channels 32 to 126, which the longer search would otherwise offer: "40" is no
        // channel here.
        if (!XgInRange(r, v)) continue;
        const std::string shown = squeeze(XgValueText(r, v));
        if (shown == wanted) return v;
        // Without its unit: the number's end is where the unit begins.
        const std::size_t unit = shown.find_first_not_of("+-0123456789.");
        // Lets the bare number stand for the whole text: "+2" for "+2semitones", or "80" for
        // "80hz". A text that starts with a letter, such as "off" or "l63", has its unit at 0 and
        // takes no part in this.
        if (unit != std::string::npos && unit > 0 && shown.compare(0, unit, wanted) == 0 && wanted.size() == unit)
            return v;
        // With its unit cut short: "+10.0c" for "+10.0 cents".
        if (unit != std::string::npos && unit > 0 && wanted.size() > unit && wanted.compare(0, unit, shown, 0, unit) == 0 &&
            shown.compare(unit, wanted.size() - unit, wanted, unit) == 0)
            return v;
        // A positive number without its sign.
        if (shown[0] == '+' && wanted[0] != '+') {
            // Where the text has no unit, the number runs to its end; "+5" then has two
            // characters, sign included.
            const std::size_t digits = unit == std::string::npos ? shown.size() : unit;
            // The unit must be whole or absent in this form: for "+2semitones" both "2semitones"
            // and "2" are read, but "2semi" is not.
            if (wanted == shown.substr(1) || wanted == shown.substr(1, digits - 1)) return v;
        }
    }
    // No valid value has this text, which covers numbers outside the row's range as well as
    // unknown words.
    return std::nullopt;
}

}  // namespace zphost
