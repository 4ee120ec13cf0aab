// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_grid.h"
#include "core/level_shape.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace gridora {

// A start and an exit far apart, by two sweeps of a breadth-first search
// over the walkable cells (walkable[kind] is 1), in 4-neighbour steps: the
// start is the cell farthest from the first walkable cell in row-major
// order, the exit the cell farthest from the start; of cells as far, the
// first in row-major order. Nothing where no cell is walkable. marks is all
// 0 before and after.
[[nodiscard]] std::optional<std::pair<GridCell, GridCell>>
startAndExit(const KindGrid& kinds, KindGrid& marks, std::span<const std::uint8_t> walkable);

} // namespace gridora
