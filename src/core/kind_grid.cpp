// SPDX-License-Identifier: MIT

#include "core/kind_grid.h"

#include <algorithm>
#include <bit>

namespace gridora {
namespace {

unsigned bitsShiftFor(std::uint32_t limit)
{
    unsigned shift = 0;
    while (shift < 4 && (std::uint64_t{1} << (1U << shift)) < limit) {
        ++shift;
    }
    return shift;
}

} // namespace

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

std::size_t KindGrid::find(std::size_t cell, std::uint32_t value) const noexcept
{
    const unsigned bits = 1U << m_bitsShift;
    // Every cell of a word holding value, and a 1 in the lowest and in the
    // highest bit of every cell.
    std::uint64_t spread = value;
    std::uint64_t lows = 1;
    for (unsigned filled = bits; filled < 64; filled *= 2) {
        spread |= spread << filled;
        lows |= lows << filled;
    }
    const std::uint64_t highs = lows << (bits - 1);
    for (std::size_t word = cell >> m_perWordShift; word < m_words.size(); ++word) {
        // The cells equal to value are the ones that are 0 after the xor. The
        // cells before cell are made other than 0 first, so that no borrow
        // from them reaches the ones after.
        std::uint64_t x = m_words[word] ^ spread;
        if (word == cell >> m_perWordShift) {
            x |= lows & ~(~std::uint64_t{0} << ((cell & m_perWordMask) << m_bitsShift));
        }
        const std::uint64_t zeros = bits == 1 ? ~x : (x - lows) & ~x & highs;
        if (zeros != 0) {
            const std::size_t found =
                (word << m_perWordShift) +
                (static_cast<std::size_t>(std::countr_zero(zeros)) >> m_bitsShift);
            return found < m_cells ? found : m_cells;
        }
    }
    return m_cells;
}

} // namespace gridora
