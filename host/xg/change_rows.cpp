#include "host/xg/change_rows.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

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

// Writes into room made for it beforehand, so that a row costs one check
// of the buffer, not one a character.
class RowWriter {
public:
    explicit RowWriter(char* at) : at_(at) {}
    char* End() const { return at_; }

    void Put(std::string_view s) {
        std::memcpy(at_, s.data(), s.size());
        at_ += s.size();
    }
    void Put(char c) { *at_++ = c; }
    void Pad(std::size_t n) {
        std::memset(at_, ' ', n);
        at_ += n;
    }
    void Left(std::string_view s, std::size_t width) {
        Put(s);
        if (s.size() < width) Pad(width - s.size());
    }
    void Right(std::string_view s, std::size_t width) {
        if (s.size() < width) Pad(width - s.size());
        Put(s);
    }
    // Each byte with a space after it, the last one's taken back.
    void Hex(const uint8_t* bytes, std::size_t n) {
        static constexpr char kDigits[] = "0123456789abcdef";
        char* at = at_;
        for (std::size_t i = 0; i < n; ++i, at += 3) {
            const uint8_t b = bytes[i];
            at[0] = kDigits[b >> 4];
            at[1] = kDigits[b & 0x0F];
            at[2] = ' ';
        }
        at_ = n > 0 ? at - 1 : at;
    }

private:
    char* at_;
};

}  // namespace

ChangeRows::ChangeRows(std::ostream& out, bool tsv, const ColumnWidths& widths, std::ostream* notes)
    : out_(out), notes_(notes), tsv_(tsv),
      widths_{std::max<std::size_t>(widths.group, 5), std::max<std::size_t>(widths.label, 5),
              std::max<std::size_t>(widths.text, 4)} {}

void ChangeRows::Flush() {
    Send(buffer_, used_);
    used_ = 0;
}

void ChangeRows::Send(const char* rows, std::size_t size) {
    if (notes_) notes_->flush();
    out_.write(rows, static_cast<std::streamsize>(size));
    // Whole rows go on, so that no note meets a row cut short.
    if (notes_) out_.flush();
}

void ChangeRows::Header() {
    if (tsv_) return;
    const std::size_t length = kMsColumn + kPartColumn + widths_.group + widths_.label + kValueColumn + widths_.text +
                               6 * kGap.size() + std::string_view("message\n").size();
    if (kBufferSize - used_ < length) Flush();
    RowWriter w(buffer_ + used_);
    w.Right("ms", kMsColumn);
    w.Put(kGap);
    w.Right("part", kPartColumn);
    w.Put(kGap);
    w.Left("group", widths_.group);
    w.Put(kGap);
    w.Left("label", widths_.label);
    w.Put(kGap);
    w.Right("value", kValueColumn);
    w.Put(kGap);
    w.Left("text", widths_.text);
    w.Put(kGap);
    w.Put("message\n");
    used_ = static_cast<std::size_t>(w.End() - buffer_);
}

void ChangeRows::Row(const std::optional<uint64_t>& tenthsOfMs, const uint8_t* message, std::size_t size,
                     const DecodedChange& change) {
    const Number ms = Milliseconds(tenthsOfMs);
    const Number value = Decimal(change.value);
    const Number part = PartText(change.part);
    // At most every text and every column's width, the message's hex and
    // the gaps between: the room the row needs, whichever its format.
    const std::size_t most = ms.size + kMsColumn + part.size + kPartColumn + change.group.size() + widths_.group +
                             change.label.size() + widths_.label + value.size + kValueColumn +
                             change.valueText.size() + widths_.text + 3 * size + 6 * kGap.size() + 1;
    if (kBufferSize - used_ < most) Flush();
    // A row longer than the buffer (a long bulk dump) goes out through one of its own.
    std::string longRow;
    if (most > kBufferSize) longRow.resize(most);
    char* const start = longRow.empty() ? buffer_ + used_ : longRow.data();
    RowWriter w(start);
    if (tsv_) {
        w.Put(ms.view());
        w.Put('\t');
        w.Hex(message, size);
        w.Put('\t');
        w.Put(change.group);
        w.Put('\t');
        w.Put(change.label);
        w.Put('\t');
        w.Put(value.view());
        w.Put('\t');
        w.Put(change.valueText);
        w.Put('\t');
        w.Put(part.view());
        w.Put('\n');
    } else {
        w.Right(ms.view(), kMsColumn);
        w.Put(kGap);
        w.Right(part.view(), kPartColumn);
        w.Put(kGap);
        w.Left(change.group, widths_.group);
        w.Put(kGap);
        w.Left(change.label, widths_.label);
        w.Put(kGap);
        w.Right(value.view(), kValueColumn);
        w.Put(kGap);
        w.Left(change.valueText, widths_.text);
        w.Put(kGap);
        w.Hex(message, size);
        w.Put('\n');
    }
    const auto length = static_cast<std::size_t>(w.End() - start);
    if (longRow.empty()) {
        used_ += length;
    } else {
        Send(start, length);
    }
}

}  // namespace zphost
