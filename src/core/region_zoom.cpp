// SPDX-License-Identifier: MIT

#include "core/region_zoom.h"

#include <algorithm>

namespace gridora {
namespace {

// The neighbour on the side of the half that the finer index lies in.
constexpr std::int32_t towards(std::int32_t fine)
{
    return (fine >> 1) + ((fine & 1) != 0 ? 1 : -1);
}

} // namespace

template <typename Cell>
ZoomedKinds<Cell>::ZoomedKinds(KindRows<Cell>& parent, std::size_t parentWidth, std::size_t width,
                               std::int32_t origin, std::uint32_t key)
    : m_parent(parent), m_width(width), m_origin(origin), m_key(key), m_next(origin)
{
    for (std::vector<Cell>& line : m_held) {
        line.resize(parentWidth);
    }
}

template <typename Cell> const std::vector<Cell>& ZoomedKinds<Cell>::parentRow(std::int32_t row)
{
    for (; m_fetched <= row; ++m_fetched) {
        m_parent.next(m_held[static_cast<std::size_t>((m_fetched + 1) % 3)].data());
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
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < m_width; ++i) {
        const std::int32_t x = static_cast<std::int32_t>(i) + m_origin;
        // Parent columns start at -1, so column c is at c + 1.
        const auto ownColumn = static_cast<std::size_t>((x >> 1) + 1);
        const auto sideColumn = static_cast<std::size_t>(towards(x) + 1);
        const auto v = static_cast<std::uint32_t>(x + 1);
        if (i == 0 || (v & 15) == 0) {
            bits = zoomBits(m_key, u, v >> 4);
        }
        const auto choice = static_cast<std::uint32_t>(bits >> (4 * (v & 15))) & 15U;
        const Cell* line = choice < 9 || (choice >= 12 && choice < 15) ? ownRow : sideRow;
        cells[i] = line[choice < 12 ? ownColumn : sideColumn];
    }
}

template class ZoomedKinds<std::uint8_t>;
template class ZoomedKinds<std::uint32_t>;

} // namespace gridora
