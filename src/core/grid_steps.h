// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_grid.h"
#include "core/level_shape.h"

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

} // namespace gridora
