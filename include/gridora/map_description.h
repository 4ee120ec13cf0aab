// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gridora {

// The largest values of the description's options.
inline constexpr std::uint64_t kMaxSkip = (std::uint64_t{1} << 63) - 1;
inline constexpr std::uint32_t kMaxRegions = 4096;
inline constexpr std::uint32_t kMaxSmooth = 64;
inline constexpr std::uint64_t kMaxWeightSum = 0xFFFFFFFFU;
inline constexpr std::uint32_t kMaxRoomSide = 1024;
inline constexpr std::uint32_t kMaxBorderWidth = 0x7FFFFFFF;
inline constexpr std::uint64_t kMaxFill = 0xFFFFFFFFU;
inline constexpr std::uint32_t kMaxWindowThreads = 16;
inline constexpr std::uint32_t kMaxChunkSide = 256;

// The rule that makes a world's cells from its seed and coordinates. A
// seed's world under this name never changes.
inline constexpr std::string_view kWorldRule = "world-1";

// A map as a window of the seed's unbounded world (gridora-matrix --world):
// every cell a pure function of the seed, its coordinates and the shape,
// whatever the window. The map's first cell is the world's column x, row y;
// its lines are rows y to y + width - 1, each the columns x to
// x + length - 1. The skip does not apply.
struct WorldWindow {
    std::int64_t x = 0;
    std::int64_t y = 0;
    // The kinds as bands of a height field (--terrain); island makes it fall
    // off toward the window's own border, and so depends on the window.
    bool terrain = false;
    bool island = false;
    // tmx and tmj: Tiled's infinite map in chunks of chunks x chunks cells,
    // 1 to kMaxChunkSide; 0 for a finite map.
    std::uint32_t chunks = 0;
    // The threads that make the cells, 1 to kMaxWindowThreads; 0 for one
    // per core.
    std::uint32_t threads = 0;
};

// A cell of a map: its line (row, from 0 at the top) and its place in the
// line (column, from 0 at the left).
struct LevelPoint {
    std::int32_t row = 0;
    std::int32_t column = 0;

    friend bool operator==(const LevelPoint&, const LevelPoint&) = default;
};

// What a level's steps did: the floor's cells before the passages (0: no
// floor, nothing connected), the cells the fill and the passages changed;
// and with startExit, the start and the exit (in gridora-matrix's
// NAME-start-exit.json, or its Tiled maps' objects).
struct LevelResult {
    std::uint64_t floorCells = 0;
    std::uint64_t filledCells = 0;
    std::uint64_t carvedCells = 0;
    std::optional<LevelPoint> start;
    std::optional<LevelPoint> exit;
};

// One map, as gridora-matrix's arguments describe it: width lines (WIDTH) of
// length cells each (LENGTH), tile numbers drawn below tiles (TILES: 0 to
// tiles - 1; 0 and 1 give only 0; a negative n gives n + 1 up to 0), from
// the sequence of seed after its first skip draws, then shaped: drawn with
// the weights, grown into regions, smoothed, in that order. The same
// description gives the same map everywhere; seed 0 is the window's.
struct MapDescription {
    std::int32_t width = 0;
    std::int32_t length = 0;
    std::int32_t tiles = 0;
    std::uint32_t seed = 0;
    std::uint64_t skip = 0;
    // One weight per tile kind, lowest first; empty for the uniform draw.
    std::vector<std::uint32_t> weights;
    // Regions about this many cells across: a power of two up to 4096; 1 for none.
    std::uint32_t regions = 1;
    // Passes of the 3 x 3 majority rule, up to 64.
    std::uint32_t smooth = 0;
    // A level (gridora-matrix(1), LEVELS): the floor's tile; a ring of tile
    // border, borderWidth cells wide; the regions of fewer than fill cells
    // filled; the floor connected; or a dungeon of rooms of roomsMin to
    // roomsMax cells a side; and a start and an exit.
    std::int32_t floor = 1;
    std::optional<std::int32_t> border;
    std::uint32_t borderWidth = 1;
    std::uint64_t fill = 0;
    bool connect = false;
    std::uint32_t roomsMin = 0;
    std::uint32_t roomsMax = 0;
    bool startExit = false;
    // A window of the world in place of the sequence.
    std::optional<WorldWindow> world;
};

} // namespace gridora
