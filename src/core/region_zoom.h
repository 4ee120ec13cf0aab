// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_rows.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gridora {

// Which of the four parents around it a cell of a zoom level takes, 0 to 15:
// 0 to 8 its own parent, 9 to 11 the one above or below, 12 to 14 the one on
// its left or right, 15 the one across the corner; 9/16, 3/16, 3/16 and 1/16,
// the weights of bilinear interpolation at a quarter cell. u and v are the
// cell's row and column plus one; key is the level's word of the draw.
// One 64-bit mix serves 16 cells of a row.
[[nodiscard]] constexpr std::uint64_t zoomBits(std::uint32_t key, std::uint32_t u,
                                               std::uint32_t block) noexcept
{
    std::uint64_t z = (std::uint64_t{key} << 32) ^ (std::uint64_t{u} * 0x9E3779B97F4A7C15U) ^
                      (std::uint64_t{block} * 0xC2B2AE3D27D4EB4FU);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31);
}

[[nodiscard]] constexpr std::uint32_t zoomChoice(std::uint32_t key, std::uint32_t u,
                                                 std::uint32_t v) noexcept
{
    return static_cast<std::uint32_t>(zoomBits(key, u, v >> 4) >> (4 * (v & 15))) & 15U;
}

// One zoom step: rows twice as fine as parent's. Row y and column x of this
// level lie in the parent's row y >> 1 and column x >> 1 (shifts that round
// down, -1 >> 1 being -1), nearest the parent's neighbour on the side given
// by their lowest bits: the row below for odd y, above for even y, and
// likewise for x. The parent's rows and columns start at -1; this level's at
// origin, -1 for a level between, 0 for the map.
template <typename Cell> class ZoomedKinds final : public KindRows<Cell> {
public:
    ZoomedKinds(KindRows<Cell>& parent, std::size_t parentWidth, std::size_t width,
                std::int32_t origin, std::uint32_t key);

    void next(Cell* cells) override;

private:
    [[nodiscard]] const std::vector<Cell>& parentRow(std::int32_t row);

    KindRows<Cell>& m_parent;
    std::size_t m_width;
    std::int32_t m_origin;
    std::uint32_t m_key;
    std::vector<Cell> m_fetchedRow;
    std::vector<Cell> m_held[3];         // parent row r at (r + 1) % 3, doubled
    std::vector<std::uint64_t> m_bits;   // the mixes of the row being made
    std::vector<std::uint8_t> m_choices; // and their choices, one a cell
    std::int32_t m_fetched = -1;
    std::int32_t m_next;
};

} // namespace gridora
