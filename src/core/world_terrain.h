// SPDX-License-Identifier: MIT

#pragma once

#include "core/world_hash.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gridora {

// The world's terrain: one height field of gradient noise in octaves, in whole
// numbers, cut into bands, one a kind, lowest kind lowest, each band's share
// of a sample of the field its kind's weight.
class WorldTerrain {
public:
    // Where the island lies: its height falls off toward this window's border.
    struct Window {
        std::int64_t x;
        std::int64_t y;
        std::int64_t rows;
        std::int64_t columns;
    };

    // size: the largest octave's spacing, a power of two from kMinTerrainSize.
    // weights: one a kind, or empty for equal shares.
    WorldTerrain(std::uint32_t seed, std::uint32_t size, std::uint32_t kinds,
                 std::span<const std::uint32_t> weights, std::optional<Window> island);

    // The height at (x, y).
    [[nodiscard]] std::int64_t height(WorldCoordinate x, WorldCoordinate y) const;
    // The heights of count cells of row y from column x on.
    void heights(WorldCoordinate x, WorldCoordinate y, std::size_t count, std::int64_t* out) const;
    // The band, and so the kind, of a height.
    [[nodiscard]] std::uint32_t bandOf(std::int64_t height) const noexcept;

private:
    [[nodiscard]] std::int64_t fallOff(std::int64_t height, WorldCoordinate x,
                                       WorldCoordinate y) const noexcept;

    std::uint32_t m_seed;
    std::uint32_t m_largest; // log2 of the largest spacing
    std::optional<Window> m_island;
    std::vector<std::uint64_t> m_octaveKeys; // stage keys, spacing 4 first
    std::int64_t m_lift = 0;                 // the field's mean, half its most
    // The lowest height of each band but the first.
    std::vector<std::int64_t> m_thresholds;
};

} // namespace gridora
