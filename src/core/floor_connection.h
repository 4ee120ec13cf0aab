// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_grid.h"
#include "core/level_border.h"

#include <cstdint>

namespace gridora {

struct FloorJoin {
    std::uint64_t floorCells = 0; // before the passages
    std::uint64_t carvedCells = 0;
};

// Joins a level's floor regions (the 4-connected cells of kind floor) into
// one by carving passages of floor. The largest region (the first in
// row-major order of its first cell, of those as large) is the joined
// floor. Then, cell by cell in row-major order, each floor cell that is not
// yet joined starts a region R, and R is joined by the shortest passage
// from it: d(c) is the fewest 4-neighbour steps from a cell of R to c
// through cells that are not joined and not in the ring (floor cells in the
// ring are passed too); the joined cell t with the smallest d(t) (the first
// in row-major order among those) ends it, and the passage goes back from t
// to the neighbour with d one less, the first in the order above, left,
// right, below, until R. Its cells not yet floor become floor, and R, the
// passage and every floor region it touched are joined. A ring cell of
// another kind is never carved.
//
// unjoined and joined are values that no kind takes, for the floor on the
// way; every floor cell, the passages' too, is left joined. marks is all 0
// before and after.
[[nodiscard]] FloorJoin connectFloor(KindGrid& kinds, KindGrid& marks, std::uint32_t floor,
                                     std::uint32_t unjoined, std::uint32_t joined,
                                     const BorderRing& ring);

} // namespace gridora
