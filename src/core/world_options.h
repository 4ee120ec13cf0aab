// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace gridora {

// The rule that makes a world's cells from the seed and the coordinates. A
// seed's world under this name never changes: a change to any cell is a new
// name, and the old rule stays beside it.
inline constexpr std::string_view kWorldRuleName = "world-1";

// A map as a window of the seed's unbounded world: which rule variant, where
// the window lies, and how it is made and written.
struct WorldOptions {
    std::uint32_t seed = 0;
    // The kinds as bands of a height field; island makes the height fall off
    // toward the window's border.
    bool terrain = false;
    bool island = false;
    // The world's column and row of the window's first cell.
    std::int64_t x = 0;
    std::int64_t y = 0;
    // Tiled's infinite map in chunks of chunkSize x chunkSize; 0 for a
    // finite map.
    std::uint32_t chunkSize = 0;
    // The threads that make the cells; 0 for one per core.
    std::uint32_t threads = 0;
};

inline constexpr std::uint32_t kMaxChunkSize = 256;
inline constexpr std::uint32_t kMaxWorldThreads = 16;
// Terrain's largest features without --regions, and its smallest octave.
inline constexpr std::uint32_t kDefaultTerrainSize = 128;
inline constexpr std::uint32_t kMinTerrainSize = 4;

// Why a window's last cell along an axis, first + count - 1, is no 64-bit
// coordinate; nothing where it is one. axis, coordinate and size name it as
// the command does: "column", "X", "LENGTH".
[[nodiscard]] inline std::optional<std::string>
windowEndBeyond(std::int64_t first, std::int32_t count, std::string_view axis,
                std::string_view coordinate, std::string_view size)
{
    constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
    if (count < 1 || first <= kLast - (count - 1)) {
        return std::nullopt;
    }
    return "--at: the window's last " + std::string(axis) + ", " + std::string(coordinate) + " + " +
           std::string(size) + " - 1, is beyond " + std::to_string(kLast) + ": use a smaller " +
           std::string(coordinate) + " or " + std::string(size);
}

} // namespace gridora
