// SPDX-License-Identifier: MIT

// The field-number conversion against a second, deliberately different
// reading of the same rules: a regular expression for the grammar and wide
// arithmetic for the ranges. Also: an accepted value prints back to itself,
// and a refusal quotes the text exactly.

#include "core/failures.h"
#include "core/to_integer.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace {

// Wide enough that no accepted digit run comes near overflowing it.
__extension__ using Wide = __int128;

std::optional<std::int32_t> transcribedGrammar(const std::string& text)
{
    if (text.size() > 255) {
        return std::nullopt;
    }
    static const std::regex grammar("^[ \\t]*([+-]?)(0[xX]|[$xX%&]?)([0-9A-Fa-f]+)$");
    std::smatch parts;
    if (!std::regex_match(text, parts, grammar)) {
        return std::nullopt;
    }
    const std::string sign = parts[1];
    const std::string prefix = parts[2];
    const std::string digits = parts[3];
    int base = 10;
    if (prefix == "%") {
        base = 2;
    } else if (prefix == "&") {
        base = 8;
    } else if (!prefix.empty()) {
        base = 16;
    }
    Wide magnitude = 0;
    for (const char c : digits) {
        const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        if (digit >= base) {
            return std::nullopt;
        }
        magnitude = magnitude * base + digit;
        if (magnitude > (Wide{1} << 33)) {
            return std::nullopt; // beyond every limit; stop before overflowing
        }
    }
    const bool negative = sign == "-";
    const Wide limit = base != 10 ? 0xFFFFFFFF : negative ? 2147483648 : 2147483647;
    if (magnitude > limit) {
        return std::nullopt;
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative) {
        bits = ~bits + 1U;
    }
    return static_cast<std::int32_t>(bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<std::int32_t> converted;
    try {
        converted = gridora::toInteger(text);
    } catch (const gridora::ConversionError& failure) {
        if (failure.message() != "\"" + text + "\" is an invalid integer") {
            std::abort();
        }
    }
    if (converted != transcribedGrammar(text)) {
        std::abort();
    }
    if (converted && gridora::toInteger(std::to_string(*converted)) != *converted) {
        std::abort();
    }
    return 0;
}
