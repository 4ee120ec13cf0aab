// SPDX-License-Identifier: MIT

#pragma once

#include "core/draw_rule.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gridora {

// The longest cell text: "-2147483648".
inline constexpr std::size_t kMaxCellChars = 11;

namespace detail {

inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Comparisons rather than a loop: no branch to mispredict on mixed widths.
[[nodiscard]] inline int decimalWidth(std::uint32_t v) noexcept
{
    return 1 + int{v >= 10U} + int{v >= 100U} + int{v >= 1000U} + int{v >= 10000U} +
           int{v >= 100000U} + int{v >= 1000000U} + int{v >= 10000000U} + int{v >= 100000000U} +
           int{v >= 1000000000U};
}

} // namespace detail

// Writes the decimal text of a tile number at out (a "-" for negatives, no
// leading zeros, "0" for zero) and returns the end. out needs kMaxCellChars.
// Inline: it runs once per cell.
inline char* formatCell(char* out, std::int32_t value) noexcept
{
    auto magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0U - magnitude;
    }
    char* const end = out + detail::decimalWidth(magnitude);
    char* p = end;
    while (magnitude >= 100U) {
        const std::uint32_t pair = magnitude % 100U;
        magnitude /= 100U;
        p -= 2;
        std::memcpy(p, &detail::kDigitPairs[std::size_t{2} * pair], 2);
    }
    if (magnitude >= 10U) {
        std::memcpy(p - 2, &detail::kDigitPairs[std::size_t{2} * magnitude], 2);
    } else {
        p[-1] = static_cast<char>('0' + magnitude);
    }
    return end;
}

// The one-character cell of a word drawn with a factor from 0 to 10.
[[nodiscard]] inline char digitCell(std::uint32_t factor, std::uint32_t word) noexcept
{
    return static_cast<char>('0' + scaleWordUnsigned(factor, word));
}

// The single-digit cells of words drawn with a factor from 0 to 10: one
// character per word, written to out.
void formatDigitCells(char* out, const std::uint32_t* words, std::size_t count,
                      std::int32_t factor) noexcept;

} // namespace gridora
