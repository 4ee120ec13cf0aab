// SPDX-License-Identifier: MIT

#include "core/to_integer.h"

#include "core/failures.h"

namespace gridora {
namespace {

// Reads the text once from left to right: blanks, sign, base prefix, leading zeros, then digits
// gathered in 64 bits and checked against a 32-bit limit. The sign is applied last, and every
// rejection throws with the whole text.
constexpr std::size_t kMaxTextBytes = 255;
constexpr std::uint32_t kMaxPositiveDecimal = 2147483647U;
constexpr std::uint32_t kMaxNegativeDecimal = 2147483648U;

[[noreturn]] void invalidInteger(std::string_view text)
{
    throw ConversionError(text);
}

// The value of a digit character, or a value no base accepts.
constexpr unsigned digitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    return 16;
}

} // namespace

std::int32_t toInteger(std::string_view text)
{
    if (text.size() > kMaxTextBytes) {
        invalidInteger(text);
    }

    std::size_t i = 0;
    const std::size_t end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }

    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }

    unsigned base = 10;
    if (i < end) {
        switch (text[i]) {
        case '$':
        case 'x':
        case 'X':
            base = 16;
            ++i;
            break;
        case '%':
            base = 2;
            ++i;
            break;
        case '&':
            base = 8;
            ++i;
            break;
        case '0':
            // A 0 without an x stays in place as an ordinary digit, so the base remains 10.
            if (i + 1 < end && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
                base = 16;
                i += 2;
            }
            break;
        default:
            break;
        }
    }

    // Leading zeros go, but the text's last character always stays to be read.
    while (i + 1 < end && text[i] == '0') {
        ++i;
    }
    // Empty text, blanks alone, or a sign or prefix with nothing after it ends here.
    if (i >= end) {
        invalidInteger(text);
    }

    // Other bases may fill all 32 bits, so $FFFFFFFF gives -1 and -$FFFFFFFF gives 1.
    const std::uint32_t limit = base != 10 ? 0xFFFFFFFFU
                                : negative ? kMaxNegativeDecimal
                                           : kMaxPositiveDecimal;
    std::uint64_t value = 0;
    for (; i < end; ++i) {
        const unsigned digit = digitValue(text[i]);
        if (digit >= base) {
            invalidInteger(text);
        }
        value = value * base + digit;
        // Checked after each digit, so value is at most 0xFFFFFFFF before the next multiplication
        // by up to 16, which 64 bits hold.
        if (value > limit) {
            invalidInteger(text);
        }
    }

    auto bits = static_cast<std::uint32_t>(value);
    if (negative) {
        // Negated unsigned, since 2147483648 has no positive signed form: its bits stay 0x80000000
        // and convert to -2147483648.
        bits = 0U - bits;
    }
    return static_cast<std::int32_t>(bits);
}

} // namespace gridora
