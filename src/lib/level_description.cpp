// SPDX-License-Identifier: MIT

#include "lib/level_description.h"

#include "core/dungeon_rooms.h"
#include "core/level_rows.h"
#include "core/tile_kinds.h"
#include "gridora/error.h"

#include <string>

namespace gridora {
namespace {

// Turns the level fields of a MapDescription into a LevelShape and refuses those that do not go
// together or do not fit the map. checkLevel() tests the result of levelOf(), the same conversion
// that shapeOf() hands to the core. It goes from clashes between options, which count at any map
// size, to limits that need a map with cells, and stops at the first failure. Later steps lean on
// earlier ones: the area for rooms is worked out only once the ring is known to leave cells
// inside.
static_assert(kMaxRoomSide == kMaxRoomSides);

// "0 to 2", the tile numbers that TILES gives.
std::string tileRange(std::int32_t tiles)
{
    const TileKinds kinds = tileKindsOf(tiles);
    // In 64 bits, as lowest plus count may pass the 32-bit range before the 1 is taken off.
    const std::int64_t highest = std::int64_t{kinds.lowest} + kinds.count - 1;
    return kinds.count == 1 ? "only " + std::to_string(kinds.lowest)
                            : std::to_string(kinds.lowest) + " to " + std::to_string(highest);
}

bool isTileOf(std::int32_t tile, std::int32_t tiles)
{
    // One comparison covers both ends only because indexOf() is relied on to give a tile below the
    // lowest an index of count or more, as it does for one above the highest.
    const TileKinds kinds = tileKindsOf(tiles);
    return kinds.indexOf(tile) < kinds.count;
}

// The most kinds a level's packed map holds, one value kept for the joining.
constexpr std::uint32_t kMaxLevelKinds = 65535;

} // namespace

// Copies without checking, so it can be used on a description not yet checked; checkLevel() and
// checkDescription() do just that.
LevelShape levelOf(const MapDescription& map)
{
    LevelShape level;
    level.floorTile = map.floor;
    level.borderTile = map.border;
    level.borderWidth = map.borderWidth;
    level.connect = map.connect;
    level.fillBelow = map.fill;
    level.roomMin = map.roomsMin;
    level.roomMax = map.roomsMax;
    level.startExit = map.startExit;
    return level;
}

void checkLevel(const MapDescription& map)
{
    const LevelShape level = levelOf(map);
    const std::int32_t rows = map.width;
    const std::int32_t columns = map.length;
    const std::int32_t tiles = map.tiles;
    const TileKinds kinds = tileKindsOf(tiles);
    const std::string size = std::to_string(rows) + " x " + std::to_string(columns);
    if (level.rooms()) {
        const std::string rooms =
            "--rooms " + std::to_string(level.roomMin) + "," + std::to_string(level.roomMax);
        // No weights, regions of 1 and smooth of 0 count as not given; anything else would shape a
        // drawn map, which rooms replace.
        if (!map.weights.empty() || map.regions > 1 || map.smooth > 0) {
            throw ArgumentError("rooms",
                                rooms + " digs a dungeon, not a drawn map: leave out --weights, "
                                        "--regions and --smooth");
        }
        if (level.fillBelow > 0) {
            throw ArgumentError("fill",
                                rooms + " leaves no small regions to fill: leave out --fill");
        }
    }
    // Rooms count as a connected floor, so they stand in for --connect here.
    if (level.startExit && !level.connect && !level.rooms()) {
        throw ArgumentError("start-exit",
                            "--start-exit needs one connected floor: add --connect (or --rooms)");
    }
    // The clashes above are reported even for a map without cells. What follows compares tiles and
    // sizes with a real map, so it is left out when there is no level or no cell.
    if (level.none() || rows < 1 || columns < 1) {
        return;
    }
    if (level.wholeMap() && kinds.count > kMaxLevelKinds) {
        throw ArgumentError("tiles", "--connect, --fill, --rooms and --start-exit take at most " +
                                         std::to_string(kMaxLevelKinds) + " tile kinds, not " +
                                         std::to_string(kinds.count));
    }
    if (level.rooms() && kinds.count < 2) {
        throw ArgumentError("tiles", "--rooms needs TILES of 2 or more (wall and floor), not " +
                                         std::to_string(tiles));
    }
    // Tested only for a level that works on the whole map, so a floor that such a level does not
    // use is never refused here.
    if (level.wholeMap() && !isTileOf(level.floorTile, tiles)) {
        throw ArgumentError("floor", "--floor " + std::to_string(level.floorTile) +
                                         ": not a tile number of TILES " + std::to_string(tiles) +
                                         " (" + tileRange(tiles) +
                                         "); name the floor with --floor");
    }
    if (level.borderTile) {
        const std::string border = "--border " + std::to_string(*level.borderTile) + "," +
                                   std::to_string(level.borderWidth);
        if (!isTileOf(*level.borderTile, tiles)) {
            throw ArgumentError("border", border + ": not a tile number of TILES " +
                                              std::to_string(tiles) + " (" + tileRange(tiles) +
                                              ")");
        }
        // A ring takes its width from both sides. In a map of 10 x 20 a width of 4 takes 8 and
        // leaves 2 rows, while a width of 5 takes 10 and is refused. Doubling in 64 bits cannot
        // overflow.
        const std::uint64_t across = 2 * std::uint64_t{level.borderWidth};
        if (across >= static_cast<std::uint64_t>(rows) ||
            across >= static_cast<std::uint64_t>(columns)) {
            throw ArgumentError("border", border + ": a ring " + std::to_string(level.borderWidth) +
                                              (level.borderWidth == 1 ? " cell" : " cells") +
                                              " wide leaves no cell inside a map of " + size);
        }
    }
    if (level.rooms()) {
        const std::string rooms =
            "--rooms " + std::to_string(level.roomMin) + "," + std::to_string(level.roomMax);
        // Rooms are dug out of wall, which is tile 0: with floor 0 the two could not be told
        // apart.
        if (level.floorTile == 0) {
            throw ArgumentError("floor", "--floor 0 is the wall of --rooms: name another floor");
        }
        // Doors are walked on as the floor is, so the ring may be neither tile. The wall's 0 is
        // allowed.
        if (level.borderTile && (*level.borderTile == level.floorTile ||
                                 *level.borderTile == doorTile(tiles, level.floorTile))) {
            throw ArgumentError(
                "border", "--border " + std::to_string(*level.borderTile) +
                              " with --rooms: a ring a player walks on lies apart from the rooms; "
                              "give the wall 0 or another tile");
        }
        // The ring test above has kept borderWidth below half of each side, so the cast keeps its
        // value and the area has at least one row and column. A ring of 2 in a map of 20 x 30
        // leaves 16 x 26 from cell 2,2.
        const auto inset = static_cast<std::int32_t>(level.borderTile ? level.borderWidth : 0);
        const CellRect area{inset, inset, rows - 2 * inset, columns - 2 * inset};
        // Only the smallest room has to fit; the largest side given is not held against the map.
        if (!roomsFit(area, level.roomMin)) {
            // The 2 is one wall on each side: rooms of at least 4 need 6 x 6 cells.
            const std::string needed = std::to_string(level.roomMin + 2);
            throw ArgumentError(
                "rooms",
                rooms + ": a room of " + std::to_string(level.roomMin) +
                    " cells a side and its walls (" + needed + " x " + needed + ") do not fit in " +
                    std::to_string(area.rows) + " x " + std::to_string(area.columns) + " cells" +
                    (inset > 0 ? " inside the ring" : "") + ": give a bigger map or smaller rooms");
        }
    }
}

} // namespace gridora
