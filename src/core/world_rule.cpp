// SPDX-License-Identifier: MIT

#include "core/world_rule.h"

#include "core/majority_smoothing.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace gridora {
namespace {

// A block of one level: its first column and row, and its size.
struct Rect {
    WorldCoordinate x;
    WorldCoordinate y;
    std::size_t columns;
    std::size_t rows;
};

// The parents that a level's block takes its cells from: each cell's own
// and the side ones, one more on every side.
Rect parentOf(const Rect& rect)
{
    const WorldCoordinate x = (rect.x >> 1) - 1;
    const WorldCoordinate y = (rect.y >> 1) - 1;
    const WorldCoordinate lastX =
        ((rect.x + static_cast<WorldCoordinate>(rect.columns) - 1) >> 1) + 1;
    const WorldCoordinate lastY = ((rect.y + static_cast<WorldCoordinate>(rect.rows) - 1) >> 1) + 1;
    return {x, y, static_cast<std::size_t>(lastX - x + 1), static_cast<std::size_t>(lastY - y + 1)};
}

// A zoomed row from its parent rows doubled, starting at the row's first
// cell: its own parent at [i + 2], the side ones at [i] and [i + 4], the
// left one for a cell whose column is even.
template <typename Cell>
void zoomRow(Cell* __restrict out, const Cell* __restrict own, const Cell* __restrict side,
             const std::uint8_t* __restrict choices, std::size_t columns, std::size_t oddStart)
{
    // where is all ones where the condition holds, then a blend of the two.
    const auto blend = [](bool condition, Cell ifTrue, Cell ifFalse) {
        const auto where = static_cast<Cell>(Cell{0} - static_cast<Cell>(condition));
        return static_cast<Cell>(ifFalse ^ ((ifTrue ^ ifFalse) & where));
    };
    for (std::size_t i = 0; i < columns; ++i) {
        const bool odd = ((oddStart + i) & 1) != 0;
        const std::uint8_t pick = choices[i];
        const Cell c = blend(odd, own[i + 4], own[i]);
        const Cell d = blend(odd, side[i + 4], side[i]);
        const Cell near = blend(pick < 9, own[i + 2], side[i + 2]);
        const Cell far = blend(pick < 15, c, d);
        out[i] = blend(pick < 12, near, far);
    }
}

} // namespace

WorldRule::WorldRule(const MapShape& shape, std::int32_t tiles, std::int32_t rows,
                     std::int32_t columns)
    : m_seed(shape.world ? shape.world->seed : 0), m_kinds(tileKindsOf(tiles)), m_levels(0),
      m_passes(shape.smoothPasses)
{
    const WorldOptions world = shape.world.value_or(WorldOptions{});
    if (world.terrain || world.island) {
        std::optional<WorldTerrain::Window> island;
        if (world.island) {
            island =
                WorldTerrain::Window{world.x, world.y, std::max(rows, 1), std::max(columns, 1)};
        }
        m_terrain.emplace(m_seed, shape.regionSize > 1 ? shape.regionSize : kDefaultTerrainSize,
                          m_kinds.count, shape.weights, island);
    } else {
        if (!shape.weights.empty()) {
            m_weights.emplace(shape.weights);
        }
        m_levels = static_cast<std::uint32_t>(std::countr_zero(shape.regionSize));
        // The regions' own pass clears the zoom's single stray cells.
        m_passes += m_levels > 0 ? 1 : 0;
    }
    for (std::uint32_t stage = kDrawnStage; stage <= m_levels; ++stage) {
        m_stageKeys.push_back(worldStageKey(m_seed, stage));
    }
}

template <typename Cell>
void WorldRule::block(WorldCoordinate x, WorldCoordinate y, std::size_t columns, std::size_t rows,
                      Cell* out, std::size_t stride, WorldScratch<Cell>& scratch) const
{
    const std::size_t margin = m_passes;
    std::vector<Rect> rects(m_levels + 1);
    rects[m_levels] = {x - static_cast<WorldCoordinate>(margin),
                       y - static_cast<WorldCoordinate>(margin), columns + 2 * margin,
                       rows + 2 * margin};
    std::size_t most = rects[m_levels].columns * rects[m_levels].rows;
    for (std::uint32_t level = m_levels; level > 0; --level) {
        rects[level - 1] = parentOf(rects[level]);
        most = std::max(most, rects[level - 1].columns * rects[level - 1].rows);
    }
    scratch.front.resize(most);
    scratch.back.resize(most);
    // The levels take turns in the two, so that the finest ends in front.
    Cell* cells = m_levels % 2 == 0 ? scratch.front.data() : scratch.back.data();
    Cell* other = m_levels % 2 == 0 ? scratch.back.data() : scratch.front.data();
    const Rect& base = rects[0];
    if (m_terrain) {
        banded(base.x, base.y, base.columns, base.rows, cells, scratch.heights);
    } else {
        drawn(base.x, base.y, base.columns, base.rows, cells);
    }
    for (std::uint32_t level = 1; level <= m_levels; ++level) {
        const Rect& rect = rects[level];
        zoomed(level, rect.x, rect.y, rect.columns, rect.rows, cells, rects[level - 1].columns,
               other, scratch);
        std::swap(cells, other);
    }
    // Each pass makes the block one cell smaller on every side, from the
    // world's own cells around it.
    std::size_t width = rects[m_levels].columns;
    std::size_t height = rects[m_levels].rows;
    for (std::uint32_t pass = 0; pass < m_passes; ++pass) {
        for (std::size_t row = 0; row + 2 < height; ++row) {
            smoothRow(other + row * (width - 2), cells + row * width, cells + (row + 1) * width,
                      cells + (row + 2) * width, width - 2, m_kinds.count);
        }
        std::swap(cells, other);
        width -= 2;
        height -= 2;
    }
    for (std::size_t row = 0; row < rows; ++row) {
        std::copy_n(cells + row * columns, columns, out + row * stride);
    }
}

template <typename Cell>
void WorldRule::drawn(WorldCoordinate x, WorldCoordinate y, std::size_t columns, std::size_t rows,
                      Cell* out) const
{
    const auto first = static_cast<std::uint64_t>(x);
    const std::uint64_t count = m_kinds.count;
    for (std::size_t row = 0; row < rows; ++row) {
        const std::uint64_t key =
            worldRowKey(m_stageKeys[kDrawnStage], static_cast<std::uint64_t>(y) + row);
        Cell* cells = out + row * columns;
        if (m_weights) {
            for (std::size_t i = 0; i < columns; ++i) {
                cells[i] = static_cast<Cell>(
                    m_weights->kindOf(static_cast<std::uint32_t>(worldCell(key, first + i) >> 32)));
            }
        } else {
            for (std::size_t i = 0; i < columns; ++i) {
                cells[i] = static_cast<Cell>((count * (worldCell(key, first + i) >> 32)) >> 32);
            }
        }
    }
}

template <typename Cell>
void WorldRule::zoomed(std::uint32_t level, WorldCoordinate x, WorldCoordinate y,
                       std::size_t columns, std::size_t rows, const Cell* parent,
                       std::size_t parentColumns, Cell* out, WorldScratch<Cell>& scratch) const
{
    std::vector<std::uint8_t>& choices = scratch.choices;
    const WorldCoordinate parentY = (y >> 1) - 1;
    const auto oddStart = static_cast<std::size_t>(x & 1);
    const auto firstBlock = static_cast<std::uint64_t>(x >> 4);
    const auto blockStart = static_cast<std::size_t>(x & 15);
    const std::size_t blocks = (blockStart + columns + 15) / 16;
    choices.resize(blocks * 16);
    scratch.doubled.resize(4 * parentColumns);
    Cell* ownTwice = scratch.doubled.data();
    Cell* sideTwice = ownTwice + 2 * parentColumns;
    for (std::size_t row = 0; row < rows; ++row) {
        const WorldCoordinate cellY = y + static_cast<WorldCoordinate>(row);
        const WorldCoordinate ownY = cellY >> 1;
        const WorldCoordinate sideY = ownY + ((cellY & 1) != 0 ? 1 : -1);
        const Cell* own = parent + static_cast<std::size_t>(ownY - parentY) * parentColumns;
        const Cell* side = parent + static_cast<std::size_t>(sideY - parentY) * parentColumns;
        // The parent rows with each cell twice: column x's own parent is then
        // at x + 2 from the row's start, its side ones at x and x + 4.
        for (std::size_t k = 0; k < 2 * parentColumns; ++k) {
            ownTwice[k] = own[k >> 1];
            sideTwice[k] = side[k >> 1];
        }
        const std::uint64_t key =
            worldRowKey(m_stageKeys[level], static_cast<std::uint64_t>(cellY));
        // The row's choices: one hash for every 16 columns, a nibble each
        // from the lowest.
        for (std::size_t block = 0; block < blocks; ++block) {
            const std::uint64_t bits = worldCell(key, firstBlock + block);
            for (std::size_t k = 0; k < 16; ++k) {
                choices[16 * block + k] = static_cast<std::uint8_t>((bits >> (4 * k)) & 15U);
            }
        }
        zoomRow(out + row * columns, ownTwice + oddStart, sideTwice + oddStart,
                choices.data() + blockStart, columns, oddStart);
    }
}

template <typename Cell>
void WorldRule::banded(WorldCoordinate x, WorldCoordinate y, std::size_t columns, std::size_t rows,
                       Cell* out, std::vector<std::int64_t>& heights) const
{
    heights.resize(columns);
    for (std::size_t row = 0; row < rows; ++row) {
        m_terrain->heights(x, y + static_cast<WorldCoordinate>(row), columns, heights.data());
        Cell* cells = out + row * columns;
        for (std::size_t i = 0; i < columns; ++i) {
            cells[i] = static_cast<Cell>(m_terrain->bandOf(heights[i]));
        }
    }
}

template void WorldRule::block(WorldCoordinate, WorldCoordinate, std::size_t, std::size_t,
                               std::uint8_t*, std::size_t, WorldScratch<std::uint8_t>&) const;
template void WorldRule::block(WorldCoordinate, WorldCoordinate, std::size_t, std::size_t,
                               std::uint32_t*, std::size_t, WorldScratch<std::uint32_t>&) const;

} // namespace gridora
