// Numbers in zphost's own arguments: the whole argument is the number, with
// nothing around it, so that a slip such as "--part 3x" is a usage error
// rather than a different part.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zphost {

// Decimal with an optional sign.
std::optional<int64_t> ReadSignedWhole(std::string_view text);

// Decimal, or hexadecimal behind "0x"; no sign. Nothing beyond `max`.
std::optional<uint64_t> ReadUnsignedWhole(std::string_view text, uint64_t max);

}  // namespace zphost
