// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_grid.h"
#include "core/level_shape.h"

#include <cstdint>
#include <vector>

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

// Gives every cell 4-connected to seed through cells of kind from the kind
// to (seed too, where it is of kind from), a run of a row at a time, and
// returns how many changed. pending is scratch space, left empty.
inline std::uint64_t floodRuns(KindGrid& grid, GridCell seed, std::uint32_t from, std::uint32_t to,
                               std::vector<GridCell>& pending)
{
    std::uint64_t changed = 0;
    pending.push_back(seed);
    while (!pending.empty()) {
        const GridCell cell = pending.back();
        pending.pop_back();
        const std::size_t at = indexOf(grid, cell);
        if (grid.at(at) != from) {
            continue;
        }
        std::int32_t left = cell.column;
        std::int32_t right = cell.column;
        while (left > 0 && grid.at(at - static_cast<std::size_t>(cell.column - left) - 1) == from) {
            --left;
        }
        while (right + 1 < grid.columns() &&
               grid.at(at + static_cast<std::size_t>(right - cell.column) + 1) == from) {
            ++right;
        }
        for (std::int32_t column = left; column <= right; ++column) {
            grid.set(cell.row, column, to);
        }
        changed += static_cast<std::uint64_t>(right - left) + 1;
        // The first cell of each run of from beside this one, above and below.
        for (const std::int32_t row : {cell.row - 1, cell.row + 1}) {
            if (row < 0 || row >= grid.rows()) {
                continue;
            }
            bool inRun = false;
            for (std::int32_t column = left; column <= right; ++column) {
                const bool inside = grid.at(row, column) == from;
                if (inside && !inRun) {
                    pending.push_back({row, column});
                }
                inRun = inside;
            }
        }
    }
    return changed;
}

} // namespace gridora
