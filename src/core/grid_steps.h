// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_grid.h"
#include "core/level_shape.h"

#include <cstdint>
#include <deque>
#include <type_traits>

namespace gridora {

// Calls step(neighbour) for each of the cell's 4-neighbours inside the grid,
// in the one order every level step takes them: above, left, right, below.
template <typename Step> void forEachNeighbour(const KindGrid& grid, GridCell cell, Step&& step)
{
    if (cell.row > 0) {
        step(GridCell{cell.row - 1, cell.column});
    }
    if (cell.column > 0) {
        step(GridCell{cell.row, cell.column - 1});
    }
    if (cell.column + 1 < grid.columns()) {
        step(GridCell{cell.row, cell.column + 1});
    }
    if (cell.row + 1 < grid.rows()) {
        step(GridCell{cell.row + 1, cell.column});
    }
}

[[nodiscard]] inline std::size_t indexOf(const KindGrid& grid, GridCell cell) noexcept
{
    return grid.index(cell.row, cell.column);
}

// Whether a comes before b in row-major order.
[[nodiscard]] inline bool before(GridCell a, GridCell b) noexcept
{
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

// Nothing to do beside a flood.
struct NothingBeside {
    void operator()(GridCell /*cell*/) const noexcept {}
};

// Gives every cell 4-connected to seed through cells of kind from the kind
// to (seed too, where it is of kind from), a run of a row at a time, found
// and filled a word of cells at a time, and returns how many changed.
// beside(cell) is called for each 4-neighbour of those cells that is of
// neither kind, once or more. pending is scratch space, left empty: last
// in, first out, so that the next run is beside the one just filled, in
// rows still in the cache (first in, first out went over a large region's
// rows far apart: the connection of a 10^8 cave took 15 % longer).
template <typename Beside = NothingBeside>
std::uint64_t floodRuns(KindGrid& grid, GridCell seed, std::uint32_t from, std::uint32_t to,
                        std::deque<GridCell>& pending, Beside&& beside = {})
{
    constexpr bool kBeside = !std::is_same_v<std::remove_cvref_t<Beside>, NothingBeside>;
    std::uint64_t changed = 0;
    const auto columns = static_cast<std::size_t>(grid.columns());
    const KindGrid::Spread fromSpread = grid.spread(from);
    const KindGrid::Spread toSpread = grid.spread(to);
    const auto other = [&](std::int32_t row, std::size_t column, std::uint32_t kind) {
        if (kind != to) {
            beside(GridCell{row, static_cast<std::int32_t>(column)});
        }
    };
    pending.push_back(seed);
    while (!pending.empty()) {
        const GridCell cell = pending.back();
        pending.pop_back();
        const std::size_t at = indexOf(grid, cell);
        if (grid.at(at) != from) {
            continue;
        }
        const std::size_t rowStart = grid.index(cell.row, 0);
        const std::size_t left = grid.runStart(at, fromSpread, rowStart) - rowStart;
        const std::size_t right = grid.findOther(at, fromSpread, rowStart + columns) - rowStart;
        grid.fill(rowStart + left, rowStart + right, toSpread);
        changed += right - left;
        if constexpr (kBeside) {
            if (left > 0) {
                other(cell.row, left - 1, grid.at(rowStart + left - 1));
            }
            if (right < columns) {
                other(cell.row, right, grid.at(rowStart + right));
            }
        }
        // The first cell of each run of from beside this one, above and below.
        for (const std::int32_t row : {cell.row - 1, cell.row + 1}) {
            if (row < 0 || row >= grid.rows()) {
                continue;
            }
            const std::size_t base = grid.index(row, 0);
            const std::size_t end = base + right;
            for (std::size_t next = base + left; next < end;) {
                const std::size_t found = grid.find(next, fromSpread, end);
                if constexpr (kBeside) {
                    for (; next < found; ++next) {
                        other(row, next - base, grid.at(next));
                    }
                }
                if (found == end) {
                    break;
                }
                pending.push_back({row, static_cast<std::int32_t>(found - base)});
                next = grid.findOther(found, fromSpread, end);
            }
        }
    }
    return changed;
}

} // namespace gridora
