// What each record of a generated list takes, found through the entry
// points alone: zpSetValue on a copy of the record finds each end of its
// range (the plug-in clamps) and each value's text; zpSetString tells
// whether the record reads a number or only its shown texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/loader/plugin_library.h"

namespace zphost {

enum class Takes {
    Texts,       // one of its shown texts: a value table
    Number,      // a number in its unit
    EffectType,  // an effect type's name
    Nothing,     // the plug-in sets no value on it
};

struct ParameterSurvey {
    std::size_t index = 0;
    std::string name;  // as ParameterName gives it
    uint32_t min = 0, max = 0;
    uint32_t defaultValue = 0;  // as generation left it
    std::string defaultText;
    Takes takes = Takes::Nothing;
    // Texts: each value's text, min to max. Number: the texts of min and
    // max. EffectType: the names of the effect type dialog that the record
    // takes, min and max then the smallest and largest of their values.
    std::vector<std::string> texts;
    // Texts: the value that reading each text gives; where several values
    // share a text, the one the plug-in reads it as.
    std::vector<uint32_t> reads;
    // Number shown as a number: its unit and the step between two values
    // ("0.1"). Shown otherwise (D63>W ... D<W63), the number read as 0 is
    // `zeroText`'s value and the numbers typed run over `typedMin..typedMax`.
    bool numeric = false;
    std::string unit, step;
    bool readsOffset = false;
    int64_t typedMin = 0, typedMax = 0;
    std::string zeroText;
};

// Record `index` of a list, left as it is: every call works on a copy.
// `typeNames` are the effect type dialog's lines, for a type record.
ParameterSurvey SurveyRecord(PluginLibrary& plugin, const uint8_t* record, std::size_t recordSize, std::size_t index,
                             const std::vector<std::string>& typeNames);

// The shortest start of a shown `text` that the record reads as the same
// value: "1.0" for "1.0s", "2.0k" for "2.0kHz"; `text` itself when none is.
std::string ShortestForm(PluginLibrary& plugin, const uint8_t* record, std::size_t recordSize, const std::string& text);

// The number a shown text begins with, as tenths, hundredths ... of its
// unit: "-12.8Hz" is -128 with 1 decimal and the unit "Hz". False when the
// text does not begin with a number.
struct ShownNumber {
    int64_t scaled;
    int decimals;
    std::string unit;
};
bool ReadShownNumber(const std::string& text, ShownNumber& number);

}  // namespace zphost
