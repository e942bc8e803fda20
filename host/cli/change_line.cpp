#include "host/cli/change_line.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "host/xg/parameter_survey.h"

namespace zphost {

namespace {

std::string WithoutUnit(const std::string& text) {
    ShownNumber n;
    return ReadShownNumber(text, n) ? text.substr(0, text.size() - n.unit.size()) : text;
}

// A typed text as a line can show it: control characters as \r, \n, \xNN.
std::string Printable(const std::string& text) {
    static const char* kDigits = "0123456789abcdef";
    std::string shown;
    for (unsigned char c : text) {
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            shown += std::string("\\x") + kDigits[c >> 4] + kDigits[c & 15];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

// `x` with `decimals` more decimals; false where that passes what 64 bits
// hold, when it lies beyond any number that they hold.
bool ScaleUp(int64_t& x, int decimals) {
    for (int d = 0; d < decimals; ++d) {
        if (x > std::numeric_limits<int64_t>::max() / 10 || x < std::numeric_limits<int64_t>::min() / 10) return false;
        x *= 10;
    }
    return true;
}

// `a` and `b` as the same count of decimals, compared (a number typed past
// 64 bits reads as the largest, which may not take more decimals).
int Compare(const ShownNumber& a, const ShownNumber& b) {
    int64_t x = a.scaled, y = b.scaled;
    if (!ScaleUp(x, b.decimals - a.decimals)) return x < 0 ? -1 : 1;
    if (!ScaleUp(y, a.decimals - b.decimals)) return y < 0 ? 1 : -1;
    return x < y ? -1 : x > y ? 1 : 0;
}

// "1000 is past 0 to 10; set to 10", or nothing where the value is the one asked.
std::optional<std::string> SetNote(const RecordOp& op, const ListedRecord& r, const ParameterSurvey& s) {
    const uint32_t value = Value(r.record);
    const std::string now = ValueText(r.record);
    const std::string shown = now == std::to_string(value) ? now : now + " (" + std::to_string(value) + ")";
    if (op.value < s.min || op.value > s.max)
        return std::to_string(op.value) + " is past " + std::to_string(s.min) + " to " + std::to_string(s.max) +
               "; set to " + shown;
    return std::to_string(op.value) + " is no value it takes; set to " + shown;
}

// A number typed with --text that the plug-in held at an end of the range
// or rounded: "99999 is past 0.1 to 1486.0 ms; set to 1486.0ms".
std::optional<std::string> TextNote(const RecordOp& op, const ListedRecord& r, const ParameterSurvey& s) {
    const std::string now = ValueText(r.record);
    ShownNumber typed, shown;
    if (!ReadShownNumber(op.argument, typed)) return std::nullopt;
    if (s.takes == Takes::Number && s.numeric) {
        if (!ReadShownNumber(now, shown)) return std::nullopt;
        // The plug-in reads the number in the parameter's own unit, whatever follows it.
        const std::size_t unitStart = typed.unit.find_first_not_of(" \t\r\n");
        if (unitStart != std::string::npos && typed.unit.substr(unitStart) != shown.unit)
            return Printable(op.argument) + " is read as " + WithoutUnit(op.argument) +
                   (shown.unit.empty() ? "" : " " + shown.unit) + "; set to " + now;
        if (Compare(typed, shown) == 0) return std::nullopt;
        ShownNumber low, high;
        const std::string asked = Printable(WithoutUnit(op.argument));
        if (ReadShownNumber(s.texts[0], low) && ReadShownNumber(s.texts[1], high) &&
            (Compare(typed, low) < 0 || Compare(typed, high) > 0))
            return asked + " is past " + WithoutUnit(s.texts[0]) + " to " + WithoutUnit(s.texts[1]) +
                   (s.unit.empty() ? "" : " " + s.unit) + "; set to " + now;
        return asked + " is rounded to " + now;
    }
    // Dry/Wet and the like: a whole number of steps from the middle.
    if (s.readsOffset && typed.decimals == 0 && typed.unit.empty() &&
        (typed.scaled < s.typedMin || typed.scaled > s.typedMax))
        return Printable(op.argument) + " is past " + std::to_string(s.typedMin) + " to " + std::to_string(s.typedMax) +
               "; set to " + now;
    return std::nullopt;
}

// A delay calculator's time that the record could not take: "tempo=60,note=L1
// is 4000.0ms, past 0.1 to 1486.0 ms; set to 1486.0ms".
std::optional<std::string> CalculatorNote(const RecordOp& op, const ListedRecord& r, const ParameterSurvey& s,
                                          const std::string& calculated) {
    const std::string now = ValueText(r.record);
    ShownNumber asked, shown, low, high;
    if (!ReadShownNumber(calculated, asked) || !ReadShownNumber(now, shown) || Compare(asked, shown) == 0)
        return std::nullopt;
    std::string note = Printable(op.argument) + " is " + calculated;
    if (s.texts.size() >= 2 && ReadShownNumber(s.texts[0], low) && ReadShownNumber(s.texts[1], high) &&
        (Compare(asked, low) < 0 || Compare(asked, high) > 0))
        note += ", past " + WithoutUnit(s.texts[0]) + " to " + WithoutUnit(s.texts[1]) +
                (s.unit.empty() ? "" : " " + s.unit);
    return note + "; set to " + now;
}

const char* Verb(const RecordOp& op) { return op.kind == OpKind::Edit ? "edit " : "set "; }

}  // namespace

std::string ChangeLine(PluginLibrary& plugin, const RecordOp& op, const ListedRecord& r, const ChangeContext& context) {
    const std::string name = ParameterName(r.record);
    std::string line = context.where + Verb(op) + std::to_string(r.index) + ": " + name;
    const bool typeRecord = IsEffectTypeRecord(r.record);
    std::optional<std::string> note;
    // The calculator's time as it was shown, without the blanks that align it.
    const std::size_t timeStart = context.calculatorTime.find_first_not_of(' ');
    if (op.cancel) {
        note = "cancelled; stays " + ValueText(r.record);
    } else if (op.kind == OpKind::Edit && timeStart != std::string::npos) {
        const ParameterSurvey s = SurveyRecord(plugin, r.record, r.size, r.index, {});
        note = CalculatorNote(op, r, s, context.calculatorTime.substr(timeStart));
    } else if (!typeRecord) {
        // What the parameter takes is surveyed only where the value may not be the one asked.
        ShownNumber typed;
        const bool maybeHeld = op.kind == OpKind::SetValue ? Value(r.record) != op.value
                                                           : op.kind == OpKind::SetText && ReadShownNumber(op.argument, typed);
        if (maybeHeld) {
            const ParameterSurvey s = SurveyRecord(plugin, r.record, r.size, r.index, {});
            note = op.kind == OpKind::SetValue ? SetNote(op, r, s) : TextNote(op, r, s);
        }
    }
    if (note) {
        line.append(": ").append(*note);
    } else {
        line.append(" ").append(ValueText(r.record));
    }
    if (!typeRecord && !context.typeInForce.empty()) line.append(" (").append(context.typeInForce).append(")");
    return line;
}

}  // namespace zphost
