// SPDX-License-Identifier: MIT

#include "core/kind_grid.h"

#include <algorithm>

namespace gridora {
namespace {

// Doubles a cell's bits until 2^bits reaches limit, stopping at 16: limit 3 takes 2 bits (shift
// 1), limit 17 takes 8 (shift 3).
unsigned bitsShiftFor(std::uint32_t limit)
{
    unsigned shift = 0;
    while (shift < 4 && (std::uint64_t{1} << (1U << shift)) < limit) {
        ++shift;
    }
    return shift;
}

} // namespace

// The initialisers build on each other in the order the members are declared. The extra word holds
// the cells left over: 100 cells of 2 bits take 3 + 1 words.
KindGrid::KindGrid(std::int32_t rows, std::int32_t columns, std::uint32_t limit)
    : m_rows(rows), m_columns(columns), m_bitsShift(bitsShiftFor(limit)),
      m_perWordShift(6 - m_bitsShift), m_perWordMask((std::size_t{1} << m_perWordShift) - 1),
      m_mask(static_cast<std::uint32_t>((std::uint64_t{1} << (1U << m_bitsShift)) - 1)),
      m_cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)),
      m_words((m_cells >> m_perWordShift) + 1)
{
}

void KindGrid::clear() noexcept
{
    std::fill(m_words.begin(), m_words.end(), 0);
}

// Each pass doubles the filled bits, five passes for 2-bit cells; value must fit in one cell.
KindGrid::Spread KindGrid::spread(std::uint32_t value) const noexcept
{
    const unsigned bits = 1U << m_bitsShift;
    Spread s{value, 1, 0};
    for (unsigned filled = bits; filled < 64; filled *= 2) {
        s.value |= s.value << filled;
        s.lows |= s.lows << filled;
    }
    s.highs = s.lows << (bits - 1);
    return s;
}

} // namespace gridora
