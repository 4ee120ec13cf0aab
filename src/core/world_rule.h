// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_weights.h"
#include "core/map_shape.h"
#include "core/tile_kinds.h"
#include "core/world_hash.h"
#include "core/world_terrain.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace gridora {

// The room that making a block of the world needs, kept from one block to
// the next.
template <typename Cell> struct WorldScratch {
    std::vector<Cell> front;
    std::vector<Cell> back;
    std::vector<std::int64_t> heights;
    std::vector<std::uint8_t> choices;
    std::vector<Cell> doubled; // two parent rows, each cell twice
};

// The world rule: every cell a pure function of the seed, its coordinates
// and the shape, so that any block of it is the same cells wherever and
// however it is cut. The kinds are drawn (with the weights where given) on a
// grid S cells across that the zoom levels refine to single cells (S = 1:
// the drawn cells themselves), or are the bands of the terrain's height
// field; then the smoothing passes, on the world's cells beyond the block
// too. Cell is std::uint8_t where the kinds fit below kPad, else
// std::uint32_t.
class WorldRule {
public:
    // rows x columns at the shape's world coordinates is the window, which
    // only the island depends on.
    WorldRule(const MapShape& shape, std::int32_t tiles, std::int32_t rows, std::int32_t columns);

    [[nodiscard]] TileKinds kinds() const noexcept { return m_kinds; }

    // The kinds of columns x rows cells from (x, y) on into out, row after
    // row, each row stride cells after the one before.
    template <typename Cell>
    void block(WorldCoordinate x, WorldCoordinate y, std::size_t columns, std::size_t rows,
               Cell* out, std::size_t stride, WorldScratch<Cell>& scratch) const;

private:
    template <typename Cell>
    void drawn(WorldCoordinate x, WorldCoordinate y, std::size_t columns, std::size_t rows,
               Cell* out) const;
    template <typename Cell>
    void zoomed(std::uint32_t level, WorldCoordinate x, WorldCoordinate y, std::size_t columns,
                std::size_t rows, const Cell* parent, std::size_t parentColumns, Cell* out,
                WorldScratch<Cell>& scratch) const;
    template <typename Cell>
    void banded(WorldCoordinate x, WorldCoordinate y, std::size_t columns, std::size_t rows,
                Cell* out, std::vector<std::int64_t>& heights) const;

    std::uint32_t m_seed;
    TileKinds m_kinds;
    std::optional<KindWeights> m_weights;
    std::uint32_t m_levels;                 // log2 of the regions' size; 0 with the terrain
    std::uint32_t m_passes;                 // smoothing passes, the regions' own one included
    std::vector<std::uint64_t> m_stageKeys; // the drawn cells', then each level's
    std::optional<WorldTerrain> m_terrain;
};

} // namespace gridora
