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

std::uint64_t KindGrid::others(std::uint64_t word, const Spread& s) const noexcept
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

std::size_t KindGrid::find(std::size_t cell, std::uint32_t value, std::size_t end) const noexcept
{
    const Spread s = spread(value);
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

std::size_t KindGrid::findOther(std::size_t cell, std::uint32_t value,
                                std::size_t end) const noexcept
{
    const Spread s = spread(value);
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

std::size_t KindGrid::runStart(std::size_t cell, std::uint32_t value,
                               std::size_t begin) const noexcept
{
    const Spread s = spread(value);
    for (std::size_t word = cell >> m_perWordShift;; --word) {
        std::uint64_t other = others(m_words[word], s);
        if (word == cell >> m_perWordShift) {
            // Not the cells after cell.
            const unsigned shift = static_cast<unsigned>((cell & m_perWordMask) + 1) << m_bitsShift;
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

void KindGrid::fill(std::size_t first, std::size_t last, std::uint32_t value) noexcept
{
    const Spread s = spread(value);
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

} // namespace gridora
