// SPDX-License-Identifier: MIT

#pragma once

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
    // The first cell from cell on whose value is value, a word at a time;
    // the cell count where there is none.
    [[nodiscard]] std::size_t find(std::size_t cell, std::uint32_t value) const noexcept
    {
        return find(cell, value, m_cells);
    }
    // The same, up to end: end where there is none before it.
    [[nodiscard]] std::size_t find(std::size_t cell, std::uint32_t value,
                                   std::size_t end) const noexcept;
    // The first cell from cell up to end whose value is not value; end where
    // there is none.
    [[nodiscard]] std::size_t findOther(std::size_t cell, std::uint32_t value,
                                        std::size_t end) const noexcept;
    // The first cell of the run of value that ends at cell, going back no
    // further than begin; cell is of value.
    [[nodiscard]] std::size_t runStart(std::size_t cell, std::uint32_t value,
                                       std::size_t begin) const noexcept;
    // Cells first up to last, not last, become value.
    void fill(std::size_t first, std::size_t last, std::uint32_t value) noexcept;
    [[nodiscard]] std::size_t cells() const noexcept { return m_cells; }

private:
    struct Spread {
        std::uint64_t value; // every cell of a word holding the value
        std::uint64_t lows;  // the lowest bit of every cell
        std::uint64_t highs; // the highest bit of every cell
    };
    [[nodiscard]] Spread spread(std::uint32_t value) const noexcept;
    // A word's cells other than the spread value: the highest bit of each set.
    [[nodiscard]] std::uint64_t others(std::uint64_t word, const Spread& s) const noexcept;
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
