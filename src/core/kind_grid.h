// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gridora {

// A whole map's cells, each a small number packed into 1, 2, 4, 8 or 16 bits
// of 64-bit words: the level's steps hold a map of 10^8 cells of two kinds
// in 25 MB, not in 100.
class KindGrid {
public:
    // rows x columns cells, each of them 0, able to hold values below limit.
    KindGrid(std::int32_t rows, std::int32_t columns, std::uint32_t limit);

    [[nodiscard]] std::int32_t rows() const noexcept { return m_rows; }
    [[nodiscard]] std::int32_t columns() const noexcept { return m_columns; }
    [[nodiscard]] std::size_t index(std::int32_t row, std::int32_t column) const noexcept
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
               static_cast<std::size_t>(column);
    }

    [[nodiscard]] std::uint32_t at(std::size_t cell) const noexcept
    {
        return static_cast<std::uint32_t>(m_words[cell >> m_perWordShift] >>
                                          ((cell & m_perWordMask) << m_bitsShift)) &
               m_mask;
    }
    [[nodiscard]] std::uint32_t at(std::int32_t row, std::int32_t column) const noexcept
    {
        return at(index(row, column));
    }
    void set(std::size_t cell, std::uint32_t value) noexcept
    {
        const unsigned shift = static_cast<unsigned>((cell & m_perWordMask) << m_bitsShift);
        std::uint64_t& word = m_words[cell >> m_perWordShift];
        word = (word & ~(std::uint64_t{m_mask} << shift)) | (std::uint64_t{value} << shift);
    }
    void set(std::int32_t row, std::int32_t column, std::uint32_t value) noexcept
    {
        set(index(row, column), value);
    }
    // Every cell 0 again.
    void clear() noexcept;

    // A value in every cell of a word, for the searches below, made once
    // for many of them.
    struct Spread {
        std::uint64_t value; // every cell of a word holding the value
        std::uint64_t lows;  // the lowest bit of every cell
        std::uint64_t highs; // the highest bit of every cell
    };
    [[nodiscard]] Spread spread(std::uint32_t value) const noexcept;

    // The first cell from cell on whose value is value, a word at a time;
    // the cell count where there is none.
    [[nodiscard]] std::size_t find(std::size_t cell, std::uint32_t value) const noexcept
    {
        return find(cell, spread(value), m_cells);
    }
    // The same, up to end: end where there is none before it.
    [[nodiscard]] std::size_t find(std::size_t cell, std::uint32_t value,
                                   std::size_t end) const noexcept
    {
        return find(cell, spread(value), end);
    }
    [[nodiscard]] std::size_t find(std::size_t cell, const Spread& s,
                                   std::size_t end) const noexcept
    {
        for (std::size_t word = cell >> m_perWordShift;
             cell < end && word < m_words.size() && (word << m_perWordShift) < end; ++word) {
            std::uint64_t same = ~others(m_words[word], s) & (m_bitsShift == 0 ? ~0ULL : s.highs);
            if (word == cell >> m_perWordShift) {
                same &= fromCell(cell);
            }
            if (same != 0) {
                const std::size_t found =
                    (word << m_perWordShift) +
                    (static_cast<std::size_t>(std::countr_zero(same)) >> m_bitsShift);
                return found < end ? found : end;
            }
        }
        return end;
    }
    // The first cell from cell up to end whose value is not value; end where
    // there is none.
    [[nodiscard]] std::size_t findOther(std::size_t cell, std::uint32_t value,
                                        std::size_t end) const noexcept
    {
        return findOther(cell, spread(value), end);
    }
    [[nodiscard]] std::size_t findOther(std::size_t cell, const Spread& s,
                                        std::size_t end) const noexcept
    {
        for (std::size_t word = cell >> m_perWordShift; word < m_words.size(); ++word) {
            std::uint64_t other = others(m_words[word], s);
            if (word == cell >> m_perWordShift) {
                other &= fromCell(cell);
            }
            if (other != 0) {
                const std::size_t found =
                    (word << m_perWordShift) +
                    (static_cast<std::size_t>(std::countr_zero(other)) >> m_bitsShift);
                return found < end ? found : end;
            }
            if (((word + 1) << m_perWordShift) >= end) {
                break;
            }
        }
        return end;
    }
    // The first cell of the run of value that ends at cell, going back no
    // further than begin; cell is of value.
    [[nodiscard]] std::size_t runStart(std::size_t cell, std::uint32_t value,
                                       std::size_t begin) const noexcept
    {
        return runStart(cell, spread(value), begin);
    }
    [[nodiscard]] std::size_t runStart(std::size_t cell, const Spread& s,
                                       std::size_t begin) const noexcept
    {
        for (std::size_t word = cell >> m_perWordShift;; --word) {
            std::uint64_t other = others(m_words[word], s);
            if (word == cell >> m_perWordShift) {
                // Not the cells after cell.
                const unsigned shift = static_cast<unsigned>((cell & m_perWordMask) + 1)
                                       << m_bitsShift;
                other &= shift >= 64 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} << shift);
            }
            if (other != 0) {
                const std::size_t last =
                    (word << m_perWordShift) +
                    (static_cast<std::size_t>(63 - std::countl_zero(other)) >> m_bitsShift);
                return last + 1 > begin ? last + 1 : begin;
            }
            if ((word << m_perWordShift) <= begin) {
                return begin;
            }
        }
    }
    // Cells first up to last, not last, become value.
    void fill(std::size_t first, std::size_t last, std::uint32_t value) noexcept
    {
        fill(first, last, spread(value));
    }
    void fill(std::size_t first, std::size_t last, const Spread& s) noexcept
    {
        while (first < last) {
            const std::size_t word = first >> m_perWordShift;
            const std::size_t wordEnd = (word + 1) << m_perWordShift;
            std::uint64_t mask = fromCell(first);
            if (last < wordEnd) {
                mask &= ~fromCell(last);
            }
            m_words[word] = (m_words[word] & ~mask) | (s.value & mask);
            first = wordEnd;
        }
    }
    // Cells first on take values[0] to values[count - 1], a word at a time.
    template <typename Value>
    void assign(std::size_t first, const Value* values, std::size_t count) noexcept
    {
        const unsigned bits = 1U << m_bitsShift;
        std::size_t cell = first;
        const std::size_t last = first + count;
        while (cell < last) {
            const std::size_t word = cell >> m_perWordShift;
            const std::size_t wordEnd = std::min(last, (word + 1) << m_perWordShift);
            std::uint64_t mask = 0;
            std::uint64_t bitsIn = 0;
            for (unsigned shift = static_cast<unsigned>((cell & m_perWordMask) << m_bitsShift);
                 cell < wordEnd; ++cell, shift += bits) {
                mask |= std::uint64_t{m_mask} << shift;
                bitsIn |= (std::uint64_t{static_cast<std::uint32_t>(*values++)} & m_mask) << shift;
            }
            m_words[word] = (m_words[word] & ~mask) | bitsIn;
        }
    }
    // values[0] to values[count - 1] take cells first on, a word at a time.
    template <typename Value>
    void copyOut(std::size_t first, Value* values, std::size_t count) const noexcept
    {
        const unsigned bits = 1U << m_bitsShift;
        std::size_t cell = first;
        const std::size_t last = first + count;
        while (cell < last) {
            const std::size_t word = cell >> m_perWordShift;
            const std::size_t wordEnd = std::min(last, (word + 1) << m_perWordShift);
            std::uint64_t bitsIn = m_words[word] >> ((cell & m_perWordMask) << m_bitsShift);
            for (; cell < wordEnd; ++cell, bitsIn >>= bits) {
                *values++ = static_cast<Value>(bitsIn & m_mask);
            }
        }
    }
    [[nodiscard]] std::size_t cells() const noexcept { return m_cells; }

private:
    // A word's cells other than the spread value: the highest bit of each set.
    [[nodiscard]] std::uint64_t others(std::uint64_t word, const Spread& s) const noexcept
    {
        const std::uint64_t x = word ^ s.value;
        if (m_bitsShift == 0) {
            return x;
        }
        // Each cell's lower bits plus all ones reach its highest bit, and no
        // further, unless they are all 0.
        const std::uint64_t low = ~s.highs;
        return (((x & low) + low) | x) & s.highs;
    }
    // The bits of a word's cells from cell on.
    [[nodiscard]] std::uint64_t fromCell(std::size_t cell) const noexcept
    {
        return ~std::uint64_t{0} << ((cell & m_perWordMask) << m_bitsShift);
    }

    std::int32_t m_rows;
    std::int32_t m_columns;
    unsigned m_bitsShift;    // log2 of the bits a cell
    unsigned m_perWordShift; // log2 of the cells a word
    std::size_t m_perWordMask;
    std::uint32_t m_mask;
    std::size_t m_cells;
    std::vector<std::uint64_t> m_words;
};

} // namespace gridora
