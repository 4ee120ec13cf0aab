// SPDX-License-Identifier: MIT

#include "formats/tiled/markup_text.h"

#include <array>

namespace gridora {

// Escapes text for XML attributes and JSON strings, each function in one pass over the bytes that
// builds a new string and shares no state.
std::string xmlAttribute(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // Reading only the input keeps an added entity's own & from being escaped again.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

std::string jsonString(std::string_view text)
{
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string escaped = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 would be negative and pass for control
        // characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            escaped += '\\';
            escaped += c;
        } else if (byte < 0x20) {
            escaped += "\\u00";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        } else {
            escaped += c;
        }
    }
    escaped += '"';
    return escaped;
}

} // namespace gridora
