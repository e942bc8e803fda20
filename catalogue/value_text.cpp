// The numeric formats of display types 100 and above, and their plain
// reading. Texts are built in a stack buffer: formatting never allocates.
#include "catalogue/value_text.h"

#include <charconv>
#include <string_view>

#include "catalogue/number_reading.h"

namespace zpxg {
namespace {

// Room for any int32 reading with its sign, letters and point.
using Buffer = char[24];

// Every number shown is an int32 value less an offset of at most 128, so its
// magnitude fits 32 unsigned bits: digits and tenths come from 32-bit
// division, and the runtime's 64-bit division helpers stay out of the plug-in.
struct Magnitude {
    bool negative;
    uint32_t digits;
};

constexpr Magnitude MagnitudeOf(int64_t n) { return {n < 0, static_cast<uint32_t>(n < 0 ? -n : n)}; }

char* PutSign(char* out, const Magnitude& m) {
    if (m.negative) *out++ = '-';
    return out;
}

char* PutDecimal(char* out, int64_t n) {
    const Magnitude m = MagnitudeOf(n);
    out = PutSign(out, m);
    return std::to_chars(out, out + 10, m.digits).ptr;
}

// Tenths with a sign of their own, so that -5 shows as -0.5.
char* PutTenths(char* out, int64_t tenths) {
    const Magnitude m = MagnitudeOf(tenths);
    out = PutSign(out, m);
    out = std::to_chars(out, out + 10, m.digits / 10).ptr;
    *out++ = '.';
    *out++ = static_cast<char>('0' + m.digits % 10);
    return out;
}

// 64 is the midpoint; the side named with the distance is the greater one.
char* PutBalance(char* out, int64_t value, char first, char second) {
    *out++ = first;
    if (value == 64) {
        *out++ = '=';
        *out++ = second;
    } else if (value < 64) {
        out = PutDecimal(out, 64 - value);
        *out++ = '>';
        *out++ = second;
    } else {
        *out++ = '<';
        *out++ = second;
        out = PutDecimal(out, value - 64);
    }
    return out;
}

}  // namespace

ValueText FormatValueText(const ParamDescriptor& descriptor, int32_t value) {
    Buffer buffer;
    char* end = buffer;
    const int64_t v = value;
    switch (descriptor.displayType) {
        case DisplayType::Tenths: end = PutTenths(buffer, v); break;
        case DisplayType::Offset64: end = PutDecimal(buffer, v - 64); break;
        case DisplayType::Plain: end = PutDecimal(buffer, v); break;
        case DisplayType::DetuneHz: end = PutTenths(buffer, v - 128); break;
        case DisplayType::DryWet: end = PutBalance(buffer, v, 'D', 'W'); break;
        case DisplayType::ErRevBalance: end = PutBalance(buffer, v, 'E', 'R'); break;
        case DisplayType::Offset127: end = PutDecimal(buffer, v - 127); break;
        default: break;  // table codes and EffectType are shown by value assignment
    }
    return ValueText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

int32_t ParseValueText(const ParamDescriptor& descriptor, const char* text) {
    using namespace number_reading;
    const Reading reading = ReadingOf(descriptor.displayType);
    if (reading.kind == NumberKind::None) return 0;
    // No number reads as 0, before the offset.
    const NumberRead read = ReadLeadingNumber(reading, text ? std::string_view(text) : std::string_view());
    return read.found ? read.value : reading.offset;
}

}  // namespace zpxg
