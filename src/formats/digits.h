// SPDX-License-Identifier: MIT

#pragma once

#include "core/tile_kinds.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace gridora {

// The one place where tile numbers become decimal text, for every text
// format: formatted one by one, or looked up where the kinds are few.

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

} // namespace detail

// The number of decimal digits of v. Comparisons rather than a loop: no
// branch to mispredict on mixed widths.
[[nodiscard]] constexpr int decimalWidth(std::uint64_t v) noexcept
{
    int width = 1;
    std::uint64_t bound = 10;
    for (int i = 1; i < 20; ++i, bound *= 10) {
        width += int{v >= bound};
    }
    return width;
}

// The length of a number's decimal text, its "-" included.
[[nodiscard]] constexpr std::size_t textWidth(std::int64_t value) noexcept
{
    const auto magnitude = static_cast<std::uint64_t>(value);
    return value < 0 ? 1 + static_cast<std::size_t>(decimalWidth(0 - magnitude))
                     : static_cast<std::size_t>(decimalWidth(magnitude));
}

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
    char* const end = out + decimalWidth(magnitude);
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

// The texts of a bound's tile numbers (each plus an offset, and each led by
// the same few bytes where a writer wants them), looked up rather than
// formatted where the kinds are few: one 8-byte slot per kind, its last byte
// the text's length. A slot is copied whole in one load and one store and
// only its length counts, so a writer keeps kRoom bytes free for a copy.
class CellTexts {
public:
    // The most bytes one copy() writes.
    static constexpr std::size_t kRoom = 8;
    // The most kinds for a table.
    static constexpr std::uint32_t kMaxKinds = 4096;

    // Each text begins with lead: one store then writes what would otherwise
    // take two. Not available() for more kinds than kMaxKinds, or where a
    // text with its lead is longer than a slot holds (7 bytes): up to
    // kMaxKinds, every tile number plus an offset of 0 or as the Tiled maps
    // give it fits with a one-byte lead.
    CellTexts(TileKinds kinds, std::int32_t offset, std::string_view lead = {});

    [[nodiscard]] bool available() const noexcept { return !m_slots.empty(); }

    // The longest text of one cell, its lead included.
    [[nodiscard]] std::size_t longestCell() const noexcept { return m_longestCell; }

    // The table to look texts up in, as a value that a loop keeps in its
    // registers: stores through char* could alias the table's own members.
    class Lookup {
    public:
        explicit Lookup(const char* slots) noexcept : m_slots(slots) {}

        // Copies the text of a kind, counted from 0, to out, which needs
        // kRoom bytes; returns the end of the text there.
        [[nodiscard]] char* copy(char* out, std::uint32_t kind) const noexcept
        {
            const std::uint64_t word = slot(kind);
            std::memcpy(out, &word, kRoom);
            return out + lengthOf(word);
        }

        // Copies the texts of four kinds one after another, as four copy()
        // would, to out, which needs 3 * longestCell() + kRoom bytes. Each
        // store waits on the lengths before it, summed apart, not on the
        // copy before it: one addition a four carries the end on.
        [[nodiscard]] char* copyFour(char* out,
                                     const std::array<std::uint32_t, 4>& kinds) const noexcept
        {
            std::array<std::uint64_t, 4> words{};
            std::array<std::size_t, 4> lengths{};
            for (std::size_t i = 0; i < 4; ++i) {
                words[i] = slot(kinds[i]);
                lengths[i] = lengthOf(words[i]);
            }
            const std::size_t two = lengths[0] + lengths[1];
            std::memcpy(out, &words[0], kRoom);
            std::memcpy(out + lengths[0], &words[1], kRoom);
            std::memcpy(out + two, &words[2], kRoom);
            std::memcpy(out + two + lengths[2], &words[3], kRoom);
            const std::size_t all = two + (lengths[2] + lengths[3]);
            return out + all;
        }

        // A kind's text, where kRoom bytes are not free.
        [[nodiscard]] std::string_view text(std::uint32_t kind) const noexcept
        {
            const char* const start = m_slots + std::size_t{kind} * kRoom;
            return {start, static_cast<std::uint8_t>(start[kRoom - 1])};
        }

    private:
        [[nodiscard]] std::uint64_t slot(std::uint32_t kind) const noexcept
        {
            std::uint64_t word = 0;
            std::memcpy(&word, m_slots + std::size_t{kind} * kRoom, kRoom);
            return word;
        }

        [[nodiscard]] static std::size_t lengthOf(std::uint64_t word) noexcept
        {
            if constexpr (std::endian::native == std::endian::little) {
                return static_cast<std::size_t>(word >> 56);
            } else {
                return static_cast<std::size_t>(word & 0xFF);
            }
        }

        const char* m_slots;
    };

    [[nodiscard]] Lookup lookup() const noexcept { return Lookup(m_slots.data()); }

private:
    std::size_t m_longestCell = 0;
    std::vector<char> m_slots;
};

} // namespace gridora
