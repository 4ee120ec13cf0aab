// SPDX-License-Identifier: MIT

#include "core/shaped_rows.h"

#include "core/drawn_kinds.h"
#include "core/failures.h"
#include "core/level_border.h"
#include "core/level_rows.h"
#include "core/majority_smoothing.h"
#include "core/region_zoom.h"
#include "core/row_stream.h"
#include "core/tile_kinds.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace gridora {
namespace {

// Cells of a level s cells across, with a cell more on either side.
std::size_t levelWidth(std::int32_t cells, std::uint32_t size)
{
    return static_cast<std::size_t>((std::int64_t{cells} + size - 1) / size) + 2;
}

template <typename Cell>
void streamKinds(RowFormat& format, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                 const MapShape& shape, TileDraw& draw, ProgressMeter* progress,
                 LevelReport* report)
{
    const TileKinds kinds = tileKindsOf(tiles);
    const auto width = static_cast<std::size_t>(columns);
    std::optional<KindWeights> weights;
    if (!shape.weights.empty()) {
        weights.emplace(shape.weights);
    }
    std::vector<std::unique_ptr<KindRows<Cell>>> stages;
    // The ring goes in wherever a stage makes the map's cells, so that the
    // smoothing counts it as its kind.
    const auto ringed = [&]() {
        if (shape.level.borderTile) {
            const BorderRing ring{rows, columns, shape.level.borderWidth};
            const auto kind = static_cast<Cell>(kinds.indexOf(*shape.level.borderTile));
            stages.push_back(std::make_unique<BorderedKinds<Cell>>(*stages.back(), ring, kind));
        }
    };
    if (shape.regionSize > 1) {
        const auto levels = static_cast<std::uint32_t>(std::countr_zero(shape.regionSize));
        std::vector<std::uint32_t> keys(levels);
        for (std::uint32_t& key : keys) {
            key = draw.nextWord();
        }
        std::size_t parentWidth = levelWidth(columns, shape.regionSize);
        stages.push_back(std::make_unique<DrawnKinds<Cell>>(parentWidth, tiles, weights, draw));
        for (std::uint32_t level = 1; level <= levels; ++level) {
            const bool last = level == levels;
            const std::size_t levelCells =
                last ? width : levelWidth(columns, shape.regionSize >> level);
            stages.push_back(std::make_unique<ZoomedKinds<Cell>>(
                *stages.back(), parentWidth, levelCells, last ? 0 : -1, keys[level - 1]));
            parentWidth = levelCells;
        }
        ringed();
        stages.push_back(
            std::make_unique<SmoothedKinds<Cell>>(*stages.back(), rows, width, kinds.count));
    } else {
        stages.push_back(std::make_unique<DrawnKinds<Cell>>(width, tiles, weights, draw));
    }
    ringed();
    for (std::uint32_t pass = 0; pass < shape.smoothPasses; ++pass) {
        stages.push_back(
            std::make_unique<SmoothedKinds<Cell>>(*stages.back(), rows, width, kinds.count));
        ringed();
    }
    if (shape.level.wholeMap()) {
        streamLevel<Cell>(format, stages.back().get(), rows, columns, tiles, shape.level, draw,
                          report, progress);
        return;
    }

    streamKindRows(format, *stages.back(), rows, width, kinds.lowest, progress);
}

} // namespace

void streamShapedRows(RowFormat& format, std::int32_t rows, std::int32_t columns,
                      std::int32_t tiles, const MapShape& shape, TileDraw& draw,
                      ProgressMeter* progress, LevelReport* report)
{
    if (shape.plain() || rows < 1 || columns < 1) {
        // A map without cells draws nothing, whatever the shape.
        streamRows(format, rows, columns, tiles, draw, progress);
        return;
    }
    try {
        if (shape.level.rooms()) {
            streamLevel<std::uint8_t>(format, nullptr, rows, columns, tiles, shape.level, draw,
                                      report, progress);
        } else if (tileKindsOf(tiles).count < kPad<std::uint8_t>) {
            streamKinds<std::uint8_t>(format, rows, columns, tiles, shape, draw, progress, report);
        } else {
            streamKinds<std::uint32_t>(format, rows, columns, tiles, shape, draw, progress, report);
        }
    } catch (const std::bad_alloc&) {
        if (shape.level.wholeMap()) {
            throw Failure("not enough memory for a level of " + std::to_string(rows) + " x " +
                          std::to_string(columns) +
                          " cells (it holds the whole map, a few bits a cell): use a smaller map");
        }
        // The rows are the only memory that grows with the map.
        throw Failure("not enough memory for a shaped map's rows of " + std::to_string(columns) +
                      " cells (a few for each pass and level): use a shorter LENGTH, or "
                      "fewer --smooth passes");
    }
}

} // namespace gridora
