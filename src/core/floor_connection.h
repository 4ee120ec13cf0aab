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
// one by carving passages of floor, in rounds. In a round, the largest
// region (the first in row-major order of its first cell, of those as
// large) waits; every other region, taken in row-major order of its first
// cell, unless a passage of the round has already reached it, is joined to
// the nearest floor outside it by the shortest passage: d(c) is the fewest
// 4-neighbour steps from a cell of the region to c through cells that are
// neither floor nor in the ring; the floor cell t outside the region with
// the smallest d(t) (the first in row-major order among those) ends it, and
// the passage goes back from t to the neighbour with d one less, the first
// in the order above, left, right, below, until the region. Its cells become
// floor. Rounds go on until the floor is one region. A ring cell is never
// carved.
//
// waiting and done are values that no kind takes, for the floor on the way;
// every floor cell is left floor, waiting or done. marks is all 0 before and
// after.
[[nodiscard]] FloorJoin connectFloor(KindGrid& kinds, KindGrid& marks, std::uint32_t floor,
                                     std::uint32_t waiting, std::uint32_t done,
                                     const BorderRing& ring);

} // namespace gridora
