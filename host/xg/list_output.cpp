/*
 * Formats generated records as hex lines, an aligned table or raw SysEx bytes. The table and the
 * SysEx bytes both take their messages from MessageForPart, so they agree for a given part, while
 * the hex lines copy the list buffer as it is, placeholders included.
 */
#include "host/xg/list_output.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>

#include "plugin/abi.h"

namespace zphost {

namespace {

constexpr uint8_t kPartPlaceholder = ZP_PART_PLACEHOLDER;

}  // namespace

std::string Hex(const uint8_t* bytes, std::size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Three characters a byte less the last space, so 3 bytes give 8; for none, 0 * 3 - 1 would
    // wrap round to a huge size.
    std::string text(n == 0 ? 0 : n * 3 - 1, ' ');
    for (std::size_t i = 0; i < n; ++i) {
        text[3 * i] = kDigits[bytes[i] >> 4];
        text[3 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return text;
}

void PrintHex(std::ostream& out, const uint8_t* buffer, const std::vector<ListedRecord>& records) {
    // The offset leads to the size word within `buffer`, which must be the one these records were
    // read from.
    for (const ListedRecord& r : records) out << Hex(buffer + r.offset, kSizeWordBytes + r.size) << '\n';
    out << "00 00\n";
}

std::vector<uint8_t> MessageForPart(const uint8_t* record, int part) {
    std::vector<uint8_t> message = Message(record);
    // Leaves the first and last byte alone; for part 5 each placeholder between them becomes 04.
    // Writing k + 1 < size, not k < size - 1, keeps an empty message from wrapping.
    for (std::size_t k = 1; part > 0 && k + 1 < message.size(); ++k) {
        if (message[k] == kPartPlaceholder) message[k] = static_cast<uint8_t>(part - 1);
    }
    return message;
}

void PrintTable(std::ostream& out, const std::vector<ListedRecord>& records, int part) {
    // Start at the widths of the headings "label" and "text", so short values cannot break the
    // alignment.
    std::size_t labelWidth = 5, textWidth = 4;
    for (const ListedRecord& r : records) {
        labelWidth = std::max(labelWidth, Label(r.record).size());
        textWidth = std::max(textWidth, ValueText(r.record).size());
    }
    const int labelColumn = static_cast<int>(labelWidth);
    const int textColumn = static_cast<int>(textWidth);
    out << std::left << std::setw(3) << "#" << "  " << std::setw(labelColumn) << "label" << "  " << std::right
        << std::setw(6) << "value" << "  " << std::left << std::setw(textColumn) << "text" << "  message\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const uint8_t* r = records[i].record;
        const std::vector<uint8_t> message = MessageForPart(r, part);
        out << std::left << std::setw(3) << records[i].index << "  " << std::setw(labelColumn) << Label(r) << "  " << std::right
            << std::setw(6) << Value(r) << "  " << std::left << std::setw(textColumn) << ValueText(r) << "  "
            << Hex(message.data(), message.size()) << '\n';
    }
}

bool BuildSysex(const std::vector<ListedRecord>& records, int part, std::string& bytes, std::string& error) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::vector<uint8_t> message = MessageForPart(records[i].record, part);
        for (std::size_t k = 1; k + 1 < message.size(); ++k) {
            if (message[k] >= 0x80) {
                char why[96];
                std::snprintf(why, sizeof why, "record %zu: its message holds the byte 0x%02X inside its data",
                              records[i].index, message[k]);
                error = why;
                return false;
            }
        }
        // Appends to what `bytes` already holds; after a false return the messages before the bad
        // record remain in it.
        bytes.append(message.begin(), message.end());
    }
    return true;
}

}  // namespace zphost
