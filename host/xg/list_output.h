// Writing a generated record list in zphost's formats: `table` for people,
// `hex` for scripts (each entry's size word and record, then 00 00), `syx`
// with the messages alone.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/xg/record_list.h"

namespace zphost {

// The records given, in their order; the table numbers each by its place
// in the list.
void PrintHex(std::ostream& out, const uint8_t* buffer, const std::vector<ListedRecord>& records);
// `part` 1 to 32 shows each message as it is sent for that part, 0 as the
// plug-in wrote it (the multi-part placeholder in place).
void PrintTable(std::ostream& out, const std::vector<ListedRecord>& records, int part = 0);

// A record's message with the multi-part placeholder replaced by `part`
// (sent as part - 1); `part` 0 leaves it.
std::vector<uint8_t> MessageForPart(const uint8_t* record, int part);

// The messages back to back, the multi-part placeholder replaced by `part`
// (1 to 32, sent as part - 1). False, with `error`, when a message holds a
// byte that SysEx cannot carry inside its data.
bool BuildSysex(const std::vector<ListedRecord>& records, int part, std::string& bytes, std::string& error);

// Lowercase hex pairs separated by single spaces.
std::string Hex(const uint8_t* bytes, std::size_t n);

}  // namespace zphost
