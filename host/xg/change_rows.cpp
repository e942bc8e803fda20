#include "host/xg/change_rows.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zphost {

namespace {

// The table's fixed columns, as wide as their header or their widest value.
constexpr std::size_t kMsColumn = 9;
constexpr std::size_t kPartColumn = 4;
constexpr std::size_t kValueColumn = 5;
constexpr std::string_view kGap = "  ";

// Room for the decimal digits of any 64-bit number, a point and one more.
struct Number {
    char digits[24];
    std::size_t size = 0;
    std::string_view view() const { return {digits, size}; }
};

Number Decimal(uint64_t v) {
    Number n;
    n.size = static_cast<std::size_t>(std::to_chars(n.digits, n.digits + sizeof n.digits, v).ptr - n.digits);
    return n;
}

// Milliseconds with one decimal; empty without a time.
Number Milliseconds(const std::optional<uint64_t>& tenths) {
    Number n;
    if (!tenths) return n;
    n = Decimal(*tenths / 10);
    n.digits[n.size++] = '.';
    n.digits[n.size++] = static_cast<char>('0' + *tenths % 10);
    return n;
}

Number PartText(int part) { return part ? Decimal(static_cast<uint64_t>(part)) : Number{}; }

}  // namespace

ChangeRows::ChangeRows(std::ostream& out, bool tsv, const ColumnWidths& widths)
    : out_(out), tsv_(tsv), widths_{std::max<std::size_t>(widths.group, 5), std::max<std::size_t>(widths.label, 5),
                                    std::max<std::size_t>(widths.text, 4)} {}

void ChangeRows::Flush() {
    out_.write(buffer_, static_cast<std::streamsize>(used_));
    used_ = 0;
}

void ChangeRows::Put(std::string_view s) {
    if (kBufferSize - used_ < s.size()) {
        Flush();
        if (s.size() > kBufferSize) {
            out_.write(s.data(), static_cast<std::streamsize>(s.size()));
            return;
        }
    }
    std::memcpy(buffer_ + used_, s.data(), s.size());
    used_ += s.size();
}

void ChangeRows::Put(char c) {
    if (used_ == kBufferSize) Flush();
    buffer_[used_++] = c;
}

void ChangeRows::Pad(std::size_t n) {
    while (n-- > 0) Put(' ');
}

void ChangeRows::Left(std::string_view s, std::size_t width) {
    Put(s);
    if (s.size() < width) Pad(width - s.size());
}

void ChangeRows::Right(std::string_view s, std::size_t width) {
    if (s.size() < width) Pad(width - s.size());
    Put(s);
}

void ChangeRows::PutHex(const uint8_t* bytes, std::size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) Put(' ');
        Put(kDigits[bytes[i] >> 4]);
        Put(kDigits[bytes[i] & 0x0F]);
    }
}

void ChangeRows::Header() {
    if (tsv_) return;
    Right("ms", kMsColumn);
    Put(kGap);
    Right("part", kPartColumn);
    Put(kGap);
    Left("group", widths_.group);
    Put(kGap);
    Left("label", widths_.label);
    Put(kGap);
    Right("value", kValueColumn);
    Put(kGap);
    Left("text", widths_.text);
    Put(kGap);
    Put("message\n");
}

void ChangeRows::Row(const std::optional<uint64_t>& tenthsOfMs, const uint8_t* message, std::size_t size,
                     const DecodedChange& change) {
    const Number ms = Milliseconds(tenthsOfMs);
    const Number value = Decimal(change.value);
    const Number part = PartText(change.part);
    if (tsv_) {
        Put(ms.view());
        Put('\t');
        PutHex(message, size);
        Put('\t');
        Put(change.group);
        Put('\t');
        Put(change.label);
        Put('\t');
        Put(value.view());
        Put('\t');
        Put(change.valueText);
        Put('\t');
        Put(part.view());
        Put('\n');
        return;
    }
    Right(ms.view(), kMsColumn);
    Put(kGap);
    Right(part.view(), kPartColumn);
    Put(kGap);
    Left(change.group, widths_.group);
    Put(kGap);
    Left(change.label, widths_.label);
    Put(kGap);
    Right(value.view(), kValueColumn);
    Put(kGap);
    Left(change.valueText, widths_.text);
    Put(kGap);
    PutHex(message, size);
    Put('\n');
}

}  // namespace zphost
