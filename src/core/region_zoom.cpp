// SPDX-License-Identifier: MIT

#include "core/region_zoom.h"

#include <algorithm>
#include <array>

namespace gridora {
namespace {

// The neighbour on the side of the half that the finer index lies in.
constexpr std::int32_t towards(std::int32_t fine)
{
    return (fine >> 1) + ((fine & 1) != 0 ? 1 : -1);
}

// A row's cells from the choices: each cell's own parent column and its
// side one, in parent rows stored doubled (see held()), so that every read
// is contiguous and the choice is a blend.
template <typename Cell>
void zoomCells(Cell* __restrict out, const Cell* __restrict own, const Cell* __restrict side,
               const std::uint8_t* __restrict choices, std::size_t width, std::int32_t origin)
{
    for (std::size_t i = 0; i < width; ++i) {
        const bool odd = ((static_cast<std::int32_t>(i) + origin) & 1) != 0;
        // Every candidate read first, so that the choice is a blend, not a branch.
        const Cell a = own[i + 2];
        const Cell b = side[i + 2];
        const Cell ownLeft = own[i];
        const Cell ownRight = own[i + 4];
        const Cell sideLeft = side[i];
        const Cell sideRight = side[i + 4];
        const Cell c = odd ? ownRight : ownLeft;
        const Cell d = odd ? sideRight : sideLeft;
        const std::uint8_t choice = choices[i];
        const Cell near = choice < 9 ? a : b;
        const Cell far = choice < 15 ? c : d;
        out[i] = choice < 12 ? near : far;
    }
}

// Each cell twice.
template <typename Cell>
void doubleCells(Cell* __restrict out, const Cell* __restrict cells, std::size_t count)
{
    for (std::size_t k = 0; k < 2 * count; ++k) {
        out[k] = cells[k >> 1];
    }
}

// The choice of v = x + 1 is nibble v & 15 of mix v >> 4, from the lowest.
void spreadChoices(std::uint8_t* __restrict choices, const std::uint64_t* __restrict mixes,
                   std::size_t count)
{
    for (std::size_t q = 0; q < 8 * count; ++q) {
        const auto byte = static_cast<std::uint8_t>(mixes[q >> 3] >> (8 * (q & 7)));
        choices[2 * q] = byte & 15U;
        choices[2 * q + 1] = byte >> 4;
    }
}

} // namespace

template <typename Cell>
ZoomedKinds<Cell>::ZoomedKinds(KindRows<Cell>& parent, std::size_t parentWidth, std::size_t width,
                               std::int32_t origin, std::uint32_t key)
    : m_parent(parent), m_width(width), m_origin(origin), m_key(key), m_fetchedRow(parentWidth),
      m_next(origin)
{
    // Each parent cell twice, after two cells of padding, and room to read
    // past the end where a choice is not taken.
    for (std::vector<Cell>& line : m_held) {
        line.resize(2 * parentWidth + 8);
    }
    // One mix for each 16 columns from v = 0 to the last, 16 choices each.
    m_bits.resize((width + static_cast<std::size_t>(origin + 1)) / 16 + 1);
    m_choices.resize(m_bits.size() * 16);
}

template <typename Cell> const std::vector<Cell>& ZoomedKinds<Cell>::parentRow(std::int32_t row)
{
    for (; m_fetched <= row; ++m_fetched) {
        m_parent.next(m_fetchedRow.data());
        doubleCells(m_held[static_cast<std::size_t>((m_fetched + 1) % 3)].data() + 2,
                    m_fetchedRow.data(), m_fetchedRow.size());
    }
    return m_held[static_cast<std::size_t>((row + 1) % 3)];
}

template <typename Cell> void ZoomedKinds<Cell>::next(Cell* cells)
{
    const std::int32_t y = m_next++;
    const std::int32_t own = y >> 1;
    const std::int32_t side = towards(y);
    // The later of the two first, so that both are held.
    const std::vector<Cell>& later = parentRow(std::max(own, side));
    const std::vector<Cell>& earlier = parentRow(std::min(own, side));
    const Cell* ownRow = (own > side ? later : earlier).data();
    const Cell* sideRow = (own > side ? earlier : later).data();
    const auto u = static_cast<std::uint32_t>(y + 1);
    for (std::size_t block = 0; block < m_bits.size(); ++block) {
        m_bits[block] = zoomBits(m_key, u, static_cast<std::uint32_t>(block));
    }
    spreadChoices(m_choices.data(), m_bits.data(), m_bits.size());
    // Parent column c is at c + 1 of its row, and so at 2c + 4 and 2c + 5
    // doubled: column x >> 1 of cell x at x + 4, the side ones at x + 2 and
    // x + 6.
    // origin is -1 or 0.
    const std::size_t start = m_origin < 0 ? 1 : 2;
    const std::uint8_t* cellChoices = m_choices.data() + (start - 1);
    zoomCells(cells, ownRow + start, sideRow + start, cellChoices, m_width, m_origin);
}

template class ZoomedKinds<std::uint8_t>;
template class ZoomedKinds<std::uint32_t>;

} // namespace gridora
