// SPDX-License-Identifier: MIT

#include "core/majority_smoothing.h"

#include <algorithm>
#include <array>

namespace gridora {
namespace {

// Up to this many kinds, the blocks are counted kind by kind across the row
// in bytes, which vectorises; above it, cell by cell.
constexpr std::uint32_t kFewKinds = 16;
// Columns a piece, so that the counts stay in the first-level cache.
constexpr std::size_t kPiece = 2048;

// A piece of a row, kind by kind: for each kind, the count of each column's
// three cells, then of each block's three columns; the counts so far keep the
// highest, the lowest kind that reached it, and the cell's own kind's.
void smoothFew(std::uint8_t* __restrict out, const std::uint8_t* above, const std::uint8_t* row,
               const std::uint8_t* below, std::size_t width, std::uint32_t kinds)
{
    std::array<std::uint8_t, kPiece + 2> column{};
    std::array<std::uint8_t, kPiece> best{};
    std::array<std::uint8_t, kPiece> bestKind{};
    std::array<std::uint8_t, kPiece> own{};
    for (std::uint32_t k = 0; k < kinds; ++k) {
        const auto kind = static_cast<std::uint8_t>(k);
        for (std::size_t i = 0; i < width + 2; ++i) {
            column[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(above[i] == kind) +
                                                  static_cast<std::uint8_t>(row[i] == kind) +
                                                  static_cast<std::uint8_t>(below[i] == kind));
        }
        for (std::size_t i = 0; i < width; ++i) {
            const auto count = static_cast<std::uint8_t>(column[i] + column[i + 1] + column[i + 2]);
            const bool higher = count > best[i];
            best[i] = higher ? count : best[i];
            bestKind[i] = higher ? kind : bestKind[i];
            own[i] = row[i + 1] == kind ? count : own[i];
        }
    }
    for (std::size_t i = 0; i < width; ++i) {
        // Both read first, so that the choice is a blend, not a branch.
        const std::uint8_t self = row[i + 1];
        const std::uint8_t other = bestKind[i];
        out[i] = own[i] == best[i] ? self : other;
    }
}

// Any number of kinds: the block's cells counted against each other.
template <typename Cell>
void smoothAny(Cell* out, const Cell* above, const Cell* row, const Cell* below, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i) {
        std::array<Cell, 9> block{};
        std::size_t size = 0;
        for (const Cell* line : {above, row, below}) {
            for (std::size_t j = i; j < i + 3; ++j) {
                if (line[j] != kPad<Cell>) {
                    block[size++] = line[j];
                }
            }
        }
        const Cell self = row[i + 1];
        std::size_t best = 0;
        Cell bestKind = kPad<Cell>;
        std::size_t ownCount = 0;
        for (std::size_t j = 0; j < size; ++j) {
            const auto count = static_cast<std::size_t>(std::count(
                block.begin(), block.begin() + static_cast<std::ptrdiff_t>(size), block[j]));
            if (count > best || (count == best && block[j] < bestKind)) {
                best = count;
                bestKind = block[j];
            }
            if (block[j] == self) {
                ownCount = count;
            }
        }
        out[i] = ownCount == best ? self : bestKind;
    }
}

} // namespace

template <typename Cell>
void smoothRow(Cell* out, const Cell* above, const Cell* row, const Cell* below, std::size_t width,
               std::uint32_t kinds)
{
    if constexpr (sizeof(Cell) == 1) {
        if (kinds <= kFewKinds) {
            for (std::size_t done = 0; done < width; done += kPiece) {
                smoothFew(out + done, above + done, row + done, below + done,
                          std::min(kPiece, width - done), kinds);
            }
            return;
        }
    }
    smoothAny(out, above, row, below, width);
}

template <typename Cell>
SmoothedKinds<Cell>::SmoothedKinds(KindRows<Cell>& source, std::int32_t rows, std::size_t width,
                                   std::uint32_t kinds)
    : m_source(source), m_rows(rows), m_width(width), m_kinds(kinds),
      m_outside(width + 2, kPad<Cell>)
{
    for (std::vector<Cell>& line : m_held) {
        line.assign(width + 2, kPad<Cell>);
    }
}

template <typename Cell> std::vector<Cell>& SmoothedKinds<Cell>::held(std::int32_t row)
{
    return m_held[static_cast<std::size_t>(row % 3)];
}

template <typename Cell> void SmoothedKinds<Cell>::next(Cell* cells)
{
    const std::int32_t row = m_next++;
    const std::int32_t last = std::min(row + 1, m_rows - 1);
    for (; m_fetched <= last; ++m_fetched) {
        m_source.next(held(m_fetched).data() + 1);
    }
    const Cell* above = row > 0 ? held(row - 1).data() : m_outside.data();
    const Cell* below = row + 1 < m_rows ? held(row + 1).data() : m_outside.data();
    smoothRow(cells, above, held(row).data(), below, m_width, m_kinds);
}

template void smoothRow(std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                        const std::uint8_t*, std::size_t, std::uint32_t);
template void smoothRow(std::uint32_t*, const std::uint32_t*, const std::uint32_t*,
                        const std::uint32_t*, std::size_t, std::uint32_t);
template class SmoothedKinds<std::uint8_t>;
template class SmoothedKinds<std::uint32_t>;

} // namespace gridora
