// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_grid.h"
#include "core/level_border.h"

#include <cstdint>

namespace gridora {

// The fill of a level: every region (the 4-connected cells of one kind) of
// fewer than below cells that has no cell in the ring takes the kind most
// frequent across its outer sides. Each side between one of its cells and a
// cell of another kind counts that kind once; a tie goes to the lowest kind.
// The regions and their sides are those of the map before the fill, so the
// order in which they are found does not matter. marks is all 0 before and
// after; returns how many cells changed kind.
[[nodiscard]] std::uint64_t fillSmallRegions(KindGrid& kinds, KindGrid& marks, std::uint64_t below,
                                             const BorderRing& ring, std::uint32_t kindCount);

} // namespace gridora
