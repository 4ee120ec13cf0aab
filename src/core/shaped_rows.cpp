// SPDX-License-Identifier: MIT

#include "core/shaped_rows.h"

#include "core/drawn_kinds.h"
#include "core/failures.h"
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
                 const MapShape& shape, TileDraw& draw, ProgressMeter* progress)
{
    const TileKinds kinds = tileKindsOf(tiles);
    const auto width = static_cast<std::size_t>(columns);
    ShapedKindRows<Cell> source(rows, columns, tiles, shape, draw);
    std::vector<Cell> row(width);
    format.begin();
    for (std::int32_t y = 0; y < rows; ++y) {
        source.next(row.data());
        for (std::size_t done = 0; done < width; done += RowFormat::kMaxRun) {
            const std::size_t count = std::min(RowFormat::kMaxRun, width - done);
            format.kinds({std::span<const Cell>(row.data() + done, count), kinds.lowest});
        }
        format.endRow();
        if (progress != nullptr) {
            progress->advance(width);
        }
    }
    format.end();
}

} // namespace

template <typename Cell>
ShapedKindRows<Cell>::ShapedKindRows(std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                                     const MapShape& shape, TileDraw& draw)
try {
    const TileKinds kinds = tileKindsOf(tiles);
    const auto width = static_cast<std::size_t>(columns);
    if (!shape.weights.empty()) {
        m_weights.emplace(shape.weights);
    }
    if (shape.regionSize > 1) {
        const auto levels = static_cast<std::uint32_t>(std::countr_zero(shape.regionSize));
        std::vector<std::uint32_t> keys(levels);
        for (std::uint32_t& key : keys) {
            key = draw.nextWord();
        }
        std::size_t parentWidth = levelWidth(columns, shape.regionSize);
        m_stages.push_back(std::make_unique<DrawnKinds<Cell>>(parentWidth, tiles, m_weights, draw));
        for (std::uint32_t level = 1; level <= levels; ++level) {
            const bool last = level == levels;
            const std::size_t levelCells =
                last ? width : levelWidth(columns, shape.regionSize >> level);
            m_stages.push_back(std::make_unique<ZoomedKinds<Cell>>(
                *m_stages.back(), parentWidth, levelCells, last ? 0 : -1, keys[level - 1]));
            parentWidth = levelCells;
        }
        m_stages.push_back(
            std::make_unique<SmoothedKinds<Cell>>(*m_stages.back(), rows, width, kinds.count));
    } else {
        m_stages.push_back(std::make_unique<DrawnKinds<Cell>>(width, tiles, m_weights, draw));
    }
    for (std::uint32_t pass = 0; pass < shape.smoothPasses; ++pass) {
        m_stages.push_back(
            std::make_unique<SmoothedKinds<Cell>>(*m_stages.back(), rows, width, kinds.count));
    }
} catch (const std::bad_alloc&) {
    throw shapedRowsMemoryFailure(columns);
}

template class ShapedKindRows<std::uint8_t>;
template class ShapedKindRows<std::uint32_t>;

bool kindsFitBytes(std::int32_t tiles) noexcept
{
    return tileKindsOf(tiles).count < kPad<std::uint8_t>;
}

Failure shapedRowsMemoryFailure(std::int32_t columns)
{
    // The rows are the only memory that grows with the map.
    return Failure("not enough memory for a shaped map's rows of " + std::to_string(columns) +
                   " cells (a few for each pass and level): use a shorter LENGTH, or "
                   "fewer --smooth passes");
}

void streamShapedRows(RowFormat& format, std::int32_t rows, std::int32_t columns,
                      std::int32_t tiles, const MapShape& shape, TileDraw& draw,
                      ProgressMeter* progress)
{
    if (shape.plain() || rows < 1 || columns < 1) {
        // A map without cells draws nothing, whatever the shape.
        streamRows(format, rows, columns, tiles, draw, progress);
        return;
    }
    try {
        if (kindsFitBytes(tiles)) {
            streamKinds<std::uint8_t>(format, rows, columns, tiles, shape, draw, progress);
        } else {
            streamKinds<std::uint32_t>(format, rows, columns, tiles, shape, draw, progress);
        }
    } catch (const std::bad_alloc&) {
        throw shapedRowsMemoryFailure(columns);
    }
}

} // namespace gridora
