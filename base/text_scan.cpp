/*
 * Finds where a number in a text begins and ends, then converts just that stretch. StartOf and
 * DigitsEnd do the finding for integers and decimals alike, so both scans agree on white space,
 * sign and digits. ScanTenths builds on the decimal scan and ReadWholeDigits on the integer scan;
 * no state is kept between calls.
 */
#include "base/text_scan.h"

#include "base/decimal_number.h"
#include "base/saturate.h"

namespace zpxg {

std::string_view SkipWhiteSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    return TailFrom(text, i);
}

std::string_view TrimWhiteSpace(std::string_view text) {
    text = SkipWhiteSpace(text);
    std::size_t n = text.size();
    while (n > 0 && IsWhiteSpace(text[n - 1])) --n;
    return HeadOf(text, n);
}

namespace {

// Where the digits of a number start, behind white space and a sign.
struct Start {
    std::size_t digits;
    bool negative;
};

Start StartOf(std::string_view text) {
    // The white space is what the skipping took off: for "  -5" that is 2, and the sign then moves
    // the start to 3. A text of white space alone gives its own size, so no digits follow.
    std::size_t i = text.size() - SkipWhiteSpace(text).size();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    return {i, negative};
}

std::size_t DigitsEnd(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

}  // namespace

IntegerScan ScanInteger(std::string_view text) {
    const Start start = StartOf(text);
    const std::size_t end = DigitsEnd(text, start.digits);
    if (end == start.digits) return {false, 0, 0};
    int64_t magnitude = 0;
    // Stopping once the limit is reached keeps the product far inside 64 bits, however long the
    // digits run. The length returned still covers all of them.
    for (std::size_t i = start.digits; i < end && magnitude < kScanLimit; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    if (magnitude > kScanLimit) magnitude = kScanLimit;
    return {true, end, start.negative ? -magnitude : magnitude};
}

DecimalScan ScanDecimal(std::string_view text) {
    const Start start = StartOf(text);
    std::size_t end = DigitsEnd(text, start.digits);
    bool anyDigit = end > start.digits;
    if (end < text.size() && text[end] == '.') {
        // With "5." the fraction is empty but the point is taken, giving length 2; a lone "." has
        // no digit on either side and is not found.
        const std::size_t fractionEnd = DigitsEnd(text, end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!anyDigit) return {false, 0, 0.0};
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        const std::size_t exponentEnd = DigitsEnd(text, e);
        // Without digits the "e" is left to the caller: "1e+" has length 1.
        if (exponentEnd > e) end = exponentEnd;
    }
    const double magnitude = DecimalToDouble(text.data() + start.digits, text.data() + end);
    return {true, end, start.negative ? -magnitude : magnitude};
}

IntegerScan ScanTenths(std::string_view text) {
    const DecimalScan scan = ScanDecimal(text);
    // A number at the limit or beyond is held there before it is multiplied,
    // so that ten times the largest double never overflows.
    const double limit = static_cast<double>(kScanLimit);
    const double number = Clamp(scan.value, -limit, limit);
    return {scan.found, scan.length, TruncateWithin(number * 10.0, kScanLimit)};
}

bool ReadWholeDigits(std::string_view text, int64_t* value) {
    // ScanInteger would accept white space or a sign, so the first character is checked here. On
    // failure *value stays untouched.
    if (text.empty() || !IsDigit(text.front())) return false;
    const IntegerScan scan = ScanInteger(text);
    if (scan.length != text.size()) return false;
    *value = scan.value;
    return true;
}

}  // namespace zpxg
