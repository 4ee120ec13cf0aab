// SPDX-License-Identifier: MIT

#include "lib/description.h"

#include "lib/level_description.h"

#include "core/tile_kinds.h"
#include "core/world_options.h"
#include "gridora/write.h"
#include "io/output.h"

#include <limits>
#include <string>
#include <string_view>
#include <tuple>

namespace gridora {
namespace {

// Checks a MapDescription and converts it into the forms the core works with. checkDescription()
// stops at the first bad field with an ArgumentError that names it, and checkBufferDescription()
// puts a test of the two sizes in front of it. shapeOf() and drawOf() convert without testing, so
// a description has to pass the checks before it reaches them. levelResultOf() goes the other way,
// from the core's report to the public result. No function here keeps state between calls.
static_assert(kMaxRegions == kMaxRegionSize && kMaxSmooth == kMaxSmoothPasses);
// Each pair is one limit under two names, and the code below uses both: checkDescription() tests
// regions against kMaxRegionSize, while checkWorld() prints kMaxRegions. A change to one alone has
// to stop the build, or a message could give a range that the test does not keep.
static_assert(kMaxWindowThreads == kMaxWorldThreads && kMaxChunkSide == kMaxChunkSize);
static_assert(kStandardOutputPath == kStandardOutputName);

std::string counted(std::uint64_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

void checkWeights(const MapDescription& map)
{
    // Returning before the test of tiles matters: without weights, a TILES below 1 is no error
    // here.
    if (map.weights.empty()) {
        return;
    }
    if (map.tiles < 1) {
        throw ArgumentError("weights",
                            "--weights needs TILES of 1 or more, not " + std::to_string(map.tiles));
    }
    // tiles is at least 1 by now, so the cast to unsigned keeps its value.
    if (map.weights.size() != static_cast<std::uint32_t>(map.tiles)) {
        throw ArgumentError(
            "weights",
            "--weights gives " + counted(map.weights.size(), "weight", "weights") + " for " +
                counted(static_cast<std::uint64_t>(map.tiles), "tile kind", "tile kinds") +
                ": give one weight for each kind");
    }
    // 64 bits cannot overflow here: fewer than 2^31 weights, each below 2^32, add up to less than
    // 2^63.
    std::uint64_t sum = 0;
    for (const std::uint32_t weight : map.weights) {
        sum += weight;
    }
    // Single weights of 0 are allowed as long as another is above 0: 0,3,1 passes with a sum of 4,
    // 0,0 does not.
    if (sum == 0 || sum > kMaxWeightSum) {
        throw ArgumentError("weights", "the weights' sum is " + std::to_string(sum) +
                                           ": at least one above 0, their sum at most " +
                                           std::to_string(kMaxWeightSum));
    }
}

// The window's last cell must be a 64-bit coordinate too.
void checkWorld(const MapDescription& map)
{
    // Needs map.world to be set; checkDescription() calls this only then.
    const WorldWindow& world = *map.world;
    if (map.skip != 0) {
        throw ArgumentError("skip", "a world's cells come from their coordinates, not from a "
                                    "sequence: no skip with a world");
    }
    // One test serves both axes. The pairing is easy to get backwards: x runs over length
    // (columns), y over width (rows).
    for (const auto& [name, axis, coordinate, size, first, count] :
         {std::tuple{"world.x", "column", "X", "LENGTH", world.x, map.length},
          std::tuple{"world.y", "row", "Y", "WIDTH", world.y, map.width}}) {
        if (const auto beyond = windowEndBeyond(first, count, axis, coordinate, size)) {
            throw ArgumentError(name, *beyond);
        }
    }
    // regions of 1 passes, as do the powers of two from kMinTerrainSize up; only the sizes between
    // are refused. The upper limit was tested by checkDescription() before this call.
    if ((world.terrain || world.island) && map.regions > 1 && map.regions < kMinTerrainSize) {
        throw ArgumentError("regions", "--regions with --terrain is the size of the largest "
                                       "hills, from " +
                                           std::to_string(kMinTerrainSize) + " to " +
                                           std::to_string(kMaxRegions));
    }
    if (world.chunks > kMaxChunkSize) {
        throw ArgumentError("world.chunks", "invalid chunk size " + std::to_string(world.chunks) +
                                                ": 1 to " + std::to_string(kMaxChunkSize) +
                                                ", or 0 for a finite map");
    }
    if (world.threads > kMaxWorldThreads) {
        throw ArgumentError("world.threads", "invalid threads " + std::to_string(world.threads) +
                                                 ": 1 to " + std::to_string(kMaxWorldThreads) +
                                                 ", or 0 for one per core");
    }
}

} // namespace

void checkDescription(const MapDescription& map)
{
    checkWeights(map);
    // A power of two has a single bit set, so clearing its lowest bit leaves 0: 8 & 7 is 0, while
    // 6 & 5 is 4 and is refused. Zero would pass that test too, hence its own.
    if (map.regions == 0 || map.regions > kMaxRegionSize ||
        (map.regions & (map.regions - 1)) != 0) {
        throw ArgumentError("regions", "invalid regions " + std::to_string(map.regions) +
                                           ": a power of two from 1 to " +
                                           std::to_string(kMaxRegionSize) + " (1, 2, 4, 8, ...)");
    }
    if (map.smooth > kMaxSmoothPasses) {
        throw ArgumentError("smooth", "invalid smooth " + std::to_string(map.smooth) +
                                          ": a whole number from 0 to " +
                                          std::to_string(kMaxSmoothPasses));
    }
    // A level's steps see the whole window: its cells would depend on how
    // the world was cut. Said first, before a level's own needs.
    if (map.world && !levelOf(map).none()) {
        throw ArgumentError("world", "a world's cells come from their coordinates alone: no "
                                     "--border, --fill, --connect, --rooms or --start-exit "
                                     "with --world");
    }
    checkLevel(map);
    if (map.world) {
        checkWorld(map);
    }
    // A world with a skip other than 0 has already failed in checkWorld(), with a message of its
    // own; this bounds the skip of the other maps.
    if (map.skip > kMaxSkip) {
        throw ArgumentError("skip", "invalid skip " + std::to_string(map.skip) +
                                        ": a whole number from 0 to " + std::to_string(kMaxSkip));
    }
}

void checkBufferDescription(const MapDescription& map)
{
    // checkDescription() lets negative sizes through, but the callers with a buffer turn the sizes
    // into unsigned counts, where -1 would become a huge number.
    for (const auto& [name, size] : {std::pair{"width", map.width}, {"length", map.length}}) {
        if (size < 0) {
            throw ArgumentError(name, std::string(name) + " is " + std::to_string(size) +
                                          ": a map in a buffer has a " + name + " of 0 or more");
        }
    }
    checkDescription(map);
}

MapShape shapeOf(const MapDescription& map)
{
    MapShape shape{map.weights, map.regions, map.smooth, levelOf(map), std::nullopt};
    if (map.world) {
        WorldOptions world;
        world.seed = map.seed;
        // An island is terrain as well: asking for the island alone switches both on.
        world.terrain = map.world->terrain || map.world->island;
        world.island = map.world->island;
        world.x = map.world->x;
        world.y = map.world->y;
        world.chunkSize = map.world->chunks;
        world.threads = map.world->threads;
        shape.world = world;
    }
    return shape;
}

LevelResult levelResultOf(const LevelReport& report)
{
    const auto point = [](const std::optional<GridCell>& cell) -> std::optional<LevelPoint> {
        if (!cell) {
            return std::nullopt;
        }
        return LevelPoint{cell->row, cell->column};
    };
    return {report.floorCells, report.filledCells, report.carvedCells, point(report.start),
            point(report.exit)};
}

TileDraw drawOf(const MapDescription& map)
{
    TileDraw draw(map.seed);
    // The order of seed, then skip, fixes the map's first cell: with a skip of 10 the draw starts
    // past the first ten values of the seed's sequence.
    draw.discard(map.skip);
    return draw;
}

} // namespace gridora
