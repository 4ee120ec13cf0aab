// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>

namespace gridora {

// What makes a map a level a game can use: which tile is floor, a closed
// ring at the edge, one connected floor with the small regions filled, or
// rooms and corridors instead of a drawn map, and a start and an exit. The
// default is no level at all.
struct LevelShape {
    std::int32_t floorTile = 1;
    // The ring's tile, and how many cells wide it is.
    std::optional<std::int32_t> borderTile;
    std::uint32_t borderWidth = 1;
    bool connect = false;
    // Regions of fewer cells than this are filled; 0 fills none.
    std::uint64_t fillBelow = 0;
    // The sides of the rooms; 0 for a drawn map.
    std::uint32_t roomMin = 0;
    std::uint32_t roomMax = 0;
    bool startExit = false;

    [[nodiscard]] bool rooms() const noexcept { return roomMin > 0; }
    // Whether a step needs the whole map at once, not a few rows.
    [[nodiscard]] bool wholeMap() const noexcept
    {
        return connect || fillBelow > 0 || rooms() || startExit;
    }
    [[nodiscard]] bool none() const noexcept { return !borderTile && !wholeMap(); }
};

inline constexpr std::uint32_t kMaxRoomSides = 1024;

// A cell of the map, counted from 0 at the top left.
struct GridCell {
    std::int32_t row = 0;
    std::int32_t column = 0;

    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// What the level's steps did, for the one who asked for it.
struct LevelReport {
    std::uint64_t filledCells = 0;
    std::uint64_t carvedCells = 0;
    std::uint64_t floorCells = 0;
    std::optional<GridCell> start;
    std::optional<GridCell> exit;
};

} // namespace gridora
