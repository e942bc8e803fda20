/*
 * Builds JSON text by appending to a string, with the list writer quoting each element through the
 * single-string writer.
 */
#include "web/json_text.h"

#include <cstdio>

namespace zpxg::web {

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': json += "\\\""; break;
            case '\\': json += "\\\\"; break;
            case '\n': json += "\\n"; break;
            case '\t': json += "\\t"; break;
            case '\r': json += "\\r"; break;
            default:
                // Where char is signed, bytes from 0x80 up are negative and would pass this test
                // without the cast.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    return json + '"';
}

std::string JsonStrings(const std::vector<std::string>& texts) {
    std::string json = "[";
    // Past the first element size exceeds 1, even after an empty text, which adds two quotes.
    for (const std::string& t : texts) json.append(json.size() > 1 ? "," : "").append(JsonString(t));
    return json + ']';
}

}  // namespace zpxg::web
