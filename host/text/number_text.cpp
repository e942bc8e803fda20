/*
 * Both readers want the number to fill the text and return nothing otherwise, without telling a
 * bad form from a value out of range.
 */
#include "host/text/number_text.h"

#include "base/text_scan.h"

namespace zphost {

std::optional<int64_t> ReadSignedWhole(std::string_view text) {
    if (text.empty() || zpxg::IsWhiteSpace(text.front())) return std::nullopt;
    const zpxg::IntegerScan scan = zpxg::ScanInteger(text);
    // A scan that ends before the text does has met something else, as in "3x".
    if (!scan.found || scan.length != text.size()) return std::nullopt;
    return scan.value;
}

std::optional<uint64_t> ReadUnsignedWhole(std::string_view text, uint64_t max) {
    // A bare "0x" has no digit behind it and is left to the decimal reader.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    uint64_t value = 0;
    if (hex) {
        for (const char c : zpxg::TailFrom(text, 2)) {
            const int digit = zpxg::IsDigit(c)            ? c - '0'
                              : (c >= 'a' && c <= 'f')    ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F')    ? c - 'A' + 10
                                                          : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<uint64_t>(digit);
            // With `max` 255, "0x1000" runs 1, 16, 256 and stops there, before its last digit.
            if (value > max) return std::nullopt;
        }
        return value;
    }
    int64_t decimal = 0;
    if (!zpxg::ReadWholeDigits(text, &decimal) || static_cast<uint64_t>(decimal) > max) return std::nullopt;
    return static_cast<uint64_t>(decimal);
}

}  // namespace zphost
