// SPDX-License-Identifier: MIT

#include "cli/level_options.h"

#include "cli/decimal.h"
#include "cli/options.h"
#include "core/dungeon_rooms.h"
#include "core/level_border.h"
#include "core/level_rows.h"
#include "core/tile_kinds.h"

#include <optional>
#include <string>

namespace gridora::cli {
namespace {

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// A tile number: digits with an optional '-'.
std::optional<std::int32_t> tileNumber(std::string_view text)
{
    const bool negative = text.starts_with('-');
    const std::optional<std::uint32_t> magnitude = decimal<std::uint32_t>(
        negative ? text.substr(1) : text, negative ? 0x80000000U : 0x7FFFFFFFU);
    if (!magnitude) {
        return std::nullopt;
    }
    return negative ? static_cast<std::int32_t>(0U - *magnitude)
                    : static_cast<std::int32_t>(*magnitude);
}

// "0 to 2", the tile numbers that TILES gives.
std::string tileRange(std::int32_t tiles)
{
    const TileKinds kinds = tileKindsOf(tiles);
    const std::int64_t highest = std::int64_t{kinds.lowest} + kinds.count - 1;
    return kinds.count == 1 ? "only " + std::to_string(kinds.lowest)
                            : std::to_string(kinds.lowest) + " to " + std::to_string(highest);
}

bool isTileOf(std::int32_t tile, std::int32_t tiles)
{
    const TileKinds kinds = tileKindsOf(tiles);
    return kinds.indexOf(tile) < kinds.count;
}

// The most kinds a level's packed map holds, one value kept for the joining.
constexpr std::uint32_t kMaxLevelKinds = 65535;

} // namespace

void parseFloor(std::string_view text, LevelShape& level)
{
    const std::optional<std::int32_t> tile = tileNumber(text);
    if (!tile) {
        throw UsageError("invalid floor " + quoted(text) +
                         ": a tile number (a whole number, '-' for a negative one)");
    }
    level.floorTile = *tile;
}

void parseBorder(std::string_view text, LevelShape& level)
{
    const std::size_t comma = text.find(',');
    const std::optional<std::int32_t> tile = tileNumber(text.substr(0, comma));
    std::optional<std::uint32_t> width = 1;
    if (comma != std::string_view::npos) {
        width = decimal<std::uint32_t>(text.substr(comma + 1), kMaxBorderWidth);
    }
    if (!tile || !width || *width == 0) {
        throw UsageError("invalid border " + quoted(text) +
                         ": a tile number K, or K,N for a ring N cells wide (N from 1)");
    }
    level.borderTile = *tile;
    level.borderWidth = *width;
}

void parseFill(std::string_view text, LevelShape& level)
{
    const std::optional<std::uint64_t> below = decimal<std::uint64_t>(text, kMaxFillBelow);
    if (!below) {
        throw UsageError("invalid fill " + quoted(text) + ": a whole number of cells from 0 to " +
                         std::to_string(kMaxFillBelow));
    }
    level.fillBelow = *below;
}

void parseRooms(std::string_view text, LevelShape& level)
{
    const std::size_t comma = text.find(',');
    std::optional<std::uint32_t> min;
    std::optional<std::uint32_t> max;
    if (comma != std::string_view::npos) {
        min = decimal<std::uint32_t>(text.substr(0, comma), kMaxRoomSide);
        max = decimal<std::uint32_t>(text.substr(comma + 1), kMaxRoomSide);
    }
    if (!min || !max || *min == 0 || *max < *min) {
        throw UsageError("invalid rooms " + quoted(text) +
                         ": MIN,MAX, the sides of a room in cells, 1 <= MIN <= MAX <= " +
                         std::to_string(kMaxRoomSide));
    }
    level.roomMin = *min;
    level.roomMax = *max;
}

void checkLevelFits(const MapShape& shape, std::int32_t rows, std::int32_t columns,
                    std::int32_t tiles)
{
    const LevelShape& level = shape.level;
    const TileKinds kinds = tileKindsOf(tiles);
    const std::string size = std::to_string(rows) + " x " + std::to_string(columns);
    if (level.rooms()) {
        const std::string rooms =
            "--rooms " + std::to_string(level.roomMin) + "," + std::to_string(level.roomMax);
        if (!shape.weights.empty() || shape.regionSize > 1 || shape.smoothPasses > 0) {
            throw UsageError(rooms + " digs a dungeon, not a drawn map: leave out --weights, "
                                     "--regions and --smooth");
        }
        if (level.fillBelow > 0) {
            throw UsageError(rooms + " leaves no small regions to fill: leave out --fill");
        }
    }
    if (level.startExit && !level.connect && !level.rooms()) {
        throw UsageError("--start-exit needs one connected floor: add --connect (or --rooms)");
    }
    if (level.none() || rows < 1 || columns < 1) {
        return;
    }
    if (level.wholeMap() && kinds.count > kMaxLevelKinds) {
        throw UsageError("--connect, --fill, --rooms and --start-exit take at most " +
                         std::to_string(kMaxLevelKinds) + " tile kinds, not " +
                         std::to_string(kinds.count));
    }
    if (level.wholeMap() && !isTileOf(level.floorTile, tiles)) {
        throw UsageError("--floor " + std::to_string(level.floorTile) +
                         ": not a tile number of TILES " + std::to_string(tiles) + " (" +
                         tileRange(tiles) + "); name the floor with --floor");
    }
    if (level.borderTile) {
        const std::string border = "--border " + std::to_string(*level.borderTile) + "," +
                                   std::to_string(level.borderWidth);
        if (!isTileOf(*level.borderTile, tiles)) {
            throw UsageError(border + ": not a tile number of TILES " + std::to_string(tiles) +
                             " (" + tileRange(tiles) + ")");
        }
        const std::uint64_t across = 2 * std::uint64_t{level.borderWidth};
        if (across >= static_cast<std::uint64_t>(rows) ||
            across >= static_cast<std::uint64_t>(columns)) {
            throw UsageError(border + ": a ring " + std::to_string(level.borderWidth) +
                             (level.borderWidth == 1 ? " cell" : " cells") +
                             " wide leaves no cell inside a map of " + size);
        }
    }
    if (level.rooms()) {
        const std::string rooms =
            "--rooms " + std::to_string(level.roomMin) + "," + std::to_string(level.roomMax);
        if (level.floorTile == 0) {
            throw UsageError("--floor 0 is the wall of --rooms: name another floor");
        }
        if (level.borderTile && (*level.borderTile == level.floorTile ||
                                 *level.borderTile == doorTile(tiles, level.floorTile))) {
            throw UsageError("--border " + std::to_string(*level.borderTile) +
                             " with --rooms: a ring a player walks on lies apart from the rooms; "
                             "give the wall 0 or another tile");
        }
        const auto inset = static_cast<std::int32_t>(level.borderTile ? level.borderWidth : 0);
        const CellRect area{inset, inset, rows - 2 * inset, columns - 2 * inset};
        if (!roomsFit(area, level.roomMin)) {
            const std::string needed = std::to_string(level.roomMin + 2);
            throw UsageError(
                rooms + ": a room of " + std::to_string(level.roomMin) +
                " cells a side and its walls (" + needed + " x " + needed + ") do not fit in " +
                std::to_string(area.rows) + " x " + std::to_string(area.columns) + " cells" +
                (inset > 0 ? " inside the ring" : "") + ": give a bigger map or smaller rooms");
        }
    }
}

} // namespace gridora::cli
