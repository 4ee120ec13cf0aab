// SPDX-License-Identifier: MIT

#include "app/error_message.h"

#include "core/failures.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace gridora {
namespace {

// U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, in UTF-8.
constexpr std::string_view kIsolateStart = "\xE2\x81\xA8";
constexpr std::string_view kIsolateEnd = "\xE2\x81\xA9";

// One UTF-8 sequence at the start of text: its code point and length, or a
// length of 0 where it is not well-formed (stray, overlong or cut short, a
// surrogate, above U+10FFFF).
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};

CodePoint decodeFirst(std::string_view text) noexcept
{
    const auto lead = static_cast<std::uint8_t>(text.front());
    std::size_t length = 0;
    std::uint32_t point = 0;
    std::uint32_t lowest = 0;
    if (lead < 0x80) {
        return {lead, 1};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1FU;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0FU;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07U;
        lowest = 0x10000;
    } else {
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<std::uint8_t>(text[k]);
        if ((next & 0xC0U) != 0x80U) {
            return {};
        }
        point = point << 6 | (next & 0x3FU);
    }
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return {};
    }
    return {point, length};
}

// The blocks of the right-to-left scripts (Hebrew to Arabic Extended-A, their
// presentation forms, and the historic and African ones above U+FFFF), and
// the marks, embeddings, overrides and isolates that steer the direction.
struct CodeRange {
    char32_t first;
    char32_t last;
};
constexpr std::array kReorderingRanges{
    CodeRange{0x0590, 0x08FF},   CodeRange{0x200E, 0x200F},   CodeRange{0x202A, 0x202E},
    CodeRange{0x2066, 0x2069},   CodeRange{0xFB1D, 0xFDFF},   CodeRange{0xFE70, 0xFEFE},
    CodeRange{0x10800, 0x10FFF}, CodeRange{0x1E800, 0x1EFFF},
};

bool reorders(char32_t point) noexcept
{
    return std::ranges::any_of(kReorderingRanges, [point](const CodeRange& range) {
        return point >= range.first && point <= range.last;
    });
}

} // namespace

bool isValidUtf8(std::string_view text) noexcept
{
    while (!text.empty()) {
        const CodePoint point = decodeFirst(text);
        if (point.length == 0) {
            return false;
        }
        text.remove_prefix(point.length);
    }
    return true;
}

bool canReorderAround(std::string_view text) noexcept
{
    while (!text.empty()) {
        const CodePoint point = decodeFirst(text);
        if (point.length != 0 && reorders(point.value)) {
            return true;
        }
        // A byte that is not UTF-8 is left to the dialog's decoding.
        text.remove_prefix(std::max<std::size_t>(point.length, 1));
    }
    return false;
}

std::string dialogMessage(std::string_view message, LocaleDecoder fromLocale)
{
    std::string text = isValidUtf8(message) ? std::string(message) : fromLocale(message);
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return text;
}

std::string errorDialogText(std::string_view message, LocaleDecoder fromLocale)
{
    std::string text = dialogMessage(message, fromLocale);
    text += "\r\r";
    text += kIgnoreSentence;
    text += '\r';
    text += kKillSentence;
    return text;
}

std::string shownMessage(const CaughtFailure& failure)
{
    if (!failure.fieldText || !canReorderAround(*failure.fieldText)) {
        return failure.message;
    }
    const std::string& text = *failure.fieldText;
    std::string isolated;
    isolated.reserve(text.size() + kIsolateStart.size() + kIsolateEnd.size());
    isolated += kIsolateStart;
    isolated += text;
    isolated += kIsolateEnd;
    return invalidIntegerMessage(isolated);
}

} // namespace gridora
