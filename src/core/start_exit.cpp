// SPDX-License-Identifier: MIT

#include "core/start_exit.h"

#include "core/grid_steps.h"

#include <vector>

namespace gridora {
namespace {

// Spreads out from a cell in breadth-first layers, each one step further than the last, so the
// final non-empty layer holds the farthest cells. startAndExit runs it twice over the same marks,
// the second time from the first result, so the marks are cleared before each return.
GridCell farthestFrom(GridCell from, const KindGrid& kinds, KindGrid& marks,
                      std::span<const std::uint8_t> walkable)
{
    std::vector<GridCell> layer{from};
    std::vector<GridCell> nextLayer;
    marks.set(from.row, from.column, 1);
    GridCell farthest = from;
    while (!layer.empty()) {
        // Starts afresh in each layer, as any cell here is farther than all earlier ones.
        farthest = layer.front();
        for (const GridCell cell : layer) {
            if (before(cell, farthest)) {
                farthest = cell;
            }
            forEachNeighbour(kinds, cell, [&](GridCell next) {
                const std::size_t at = indexOf(kinds, next);
                if (marks.at(at) == 0 && walkable[kinds.at(at)] != 0) {
                    // Marked when found, not when visited, so a cell with two neighbours in this
                    // layer is queued once.
                    marks.set(at, 1);
                    nextLayer.push_back(next);
                }
            });
        }
        layer.swap(nextLayer);
        nextLayer.clear();
    }
    marks.clear();
    return farthest;
}

} // namespace

std::optional<std::pair<GridCell, GridCell>> startAndExit(const KindGrid& kinds, KindGrid& marks,
                                                          std::span<const std::uint8_t> walkable)
{
    for (std::int32_t row = 0; row < kinds.rows(); ++row) {
        for (std::int32_t column = 0; column < kinds.columns(); ++column) {
            if (walkable[kinds.at(row, column)] != 0) {
                const GridCell start = farthestFrom({row, column}, kinds, marks, walkable);
                // A walkable cell with no walkable neighbour is both start and exit.
                return std::pair{start, farthestFrom(start, kinds, marks, walkable)};
            }
        }
    }
    return std::nullopt;
}

} // namespace gridora
