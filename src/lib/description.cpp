// SPDX-License-Identifier: MIT

#include "lib/description.h"

#include "core/tile_kinds.h"
#include "gridora/write.h"
#include "io/output.h"

#include <string>
#include <string_view>

namespace gridora {
namespace {

static_assert(kMaxRegions == kMaxRegionSize && kMaxSmooth == kMaxSmoothPasses);
static_assert(kStandardOutputPath == kStandardOutputName);

std::string counted(std::uint64_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

void checkWeights(const MapDescription& map)
{
    if (map.weights.empty()) {
        return;
    }
    if (map.tiles < 1) {
        throw ArgumentError("weights",
                            "--weights needs TILES of 1 or more, not " + std::to_string(map.tiles));
    }
    if (map.weights.size() != static_cast<std::uint32_t>(map.tiles)) {
        throw ArgumentError(
            "weights",
            "--weights gives " + counted(map.weights.size(), "weight", "weights") + " for " +
                counted(static_cast<std::uint64_t>(map.tiles), "tile kind", "tile kinds") +
                ": give one weight for each kind");
    }
    std::uint64_t sum = 0;
    for (const std::uint32_t weight : map.weights) {
        sum += weight;
    }
    if (sum == 0 || sum > kMaxWeightSum) {
        throw ArgumentError("weights", "the weights' sum is " + std::to_string(sum) +
                                           ": at least one above 0, their sum at most " +
                                           std::to_string(kMaxWeightSum));
    }
}

} // namespace

void checkDescription(const MapDescription& map)
{
    checkWeights(map);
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
    if (map.skip > kMaxSkip) {
        throw ArgumentError("skip", "invalid skip " + std::to_string(map.skip) +
                                        ": a whole number from 0 to " + std::to_string(kMaxSkip));
    }
}

void checkBufferDescription(const MapDescription& map)
{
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
    return {map.weights, map.regions, map.smooth};
}

TileDraw drawOf(const MapDescription& map)
{
    TileDraw draw(map.seed);
    draw.discard(map.skip);
    return draw;
}

} // namespace gridora
