// SPDX-License-Identifier: MIT

#pragma once

#include "core/level_shape.h"
#include "core/world_options.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gridora {

// How a map is shaped beyond the uniform draw: the kinds' weights, regions
// grown from a coarse grid, and passes of majority smoothing, in that order.
// Then a level's ring, fill, connection, rooms, start and exit. The default
// shape is the plain map.
struct MapShape {
    // One weight per tile kind, lowest kind first; empty for the uniform draw.
    std::vector<std::uint32_t> weights;
    // Regions about this many cells across: a power of two, 1 for none.
    std::uint32_t regionSize = 1;
    std::uint32_t smoothPasses = 0;
    LevelShape level;
    // A window of the world in place of the draw's sequence.
    std::optional<WorldOptions> world;

    [[nodiscard]] bool plain() const noexcept
    {
        return weights.empty() && regionSize == 1 && smoothPasses == 0 && level.none() && !world;
    }
};

inline constexpr std::uint32_t kMaxSmoothPasses = 64;
inline constexpr std::uint32_t kMaxRegionSize = 4096;

} // namespace gridora
