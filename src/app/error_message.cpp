// SPDX-License-Identifier: MIT

#include "app/error_message.h"

#include "core/failures.h"

#include <cstdint>

namespace gridora {
namespace {

// U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, in UTF-8.
constexpr std::string_view kIsolateStart = "\xE2\x81\xA8";
constexpr std::string_view kIsolateEnd = "\xE2\x81\xA9";

} // namespace

bool isValidUtf8(std::string_view text) noexcept
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        std::uint32_t lowest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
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
            return false;
        }
        if (text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + k]);
            if ((next & 0xC0U) != 0x80U) {
                return false;
            }
            point = point << 6 | (next & 0x3FU);
        }
        if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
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

std::string shownMessage(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ConversionError& conversion) {
        std::string isolated;
        isolated.reserve(conversion.text().size() + kIsolateStart.size() + kIsolateEnd.size());
        isolated += kIsolateStart;
        isolated += conversion.text();
        isolated += kIsolateEnd;
        return invalidIntegerMessage(isolated);
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        return {};
    }
}

} // namespace gridora
