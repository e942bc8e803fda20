// JSON as the page's own requests answer: texts quoted, lists joined.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zpxg::web {

// `text` as a JSON string, quotes included. Bytes from 0x80 up pass as they
// are: the page reads the answer as UTF-8.
std::string JsonString(std::string_view text);

// ["a","b"]
std::string JsonStrings(const std::vector<std::string>& texts);

}  // namespace zpxg::web
