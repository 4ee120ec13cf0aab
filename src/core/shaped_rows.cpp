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
#include "core/world_rows.h"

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
    // For 100 cells at size 16 this is 115 / 16 = 7, rounded up from 6.25, plus 2, so 9. The
    // 64-bit sum keeps a width near the 32-bit limit from overflowing.
    return static_cast<std::size_t>((std::int64_t{cells} + size - 1) / size) + 2;
}

Failure levelMemoryFailure(std::int32_t rows, std::int32_t columns)
{
    return Failure("not enough memory for a level of " + std::to_string(rows) + " x " +
                   std::to_string(columns) +
                   " cells (it holds the whole map, a few bits a cell): use a smaller map");
}

} // namespace

// Builds a chain in which each stage pulls its rows from the one before, so that next() need only
// ask the last. The stages refer to each other by address; holding them by pointer keeps those
// addresses valid while the vector grows. The order of construction is the order of the shaping,
// and draw is used while it is built as well as for the rows.
template <typename Cell>
ShapedKindRows<Cell>::ShapedKindRows(std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                                     const MapShape& shape, TileDraw& draw)
try {
    const TileKinds kinds = tileKindsOf(tiles);
    const auto width = static_cast<std::size_t>(columns);
    if (!shape.weights.empty()) {
        m_weights.emplace(shape.weights);
    }
    // The ring goes in wherever a stage makes the map's cells, so that the
    // smoothing counts it as its kind.
    const auto ringed = [&]() {
        // Without a border tile no stage is added. Otherwise the last stage is wrapped, so there
        // must be one already.
        if (shape.level.borderTile) {
            const BorderRing ring{rows, columns, shape.level.borderWidth};
            const auto kind = static_cast<Cell>(kinds.indexOf(*shape.level.borderTile));
            m_stages.push_back(std::make_unique<BorderedKinds<Cell>>(*m_stages.back(), ring, kind));
        }
    };
    if (shape.regionSize > 1) {
        // The size is a power of two, so its trailing zeros count the halvings down to single
        // cells: 16 gives 4 levels.
        const auto levels = static_cast<std::uint32_t>(std::countr_zero(shape.regionSize));
        std::vector<std::uint32_t> keys(levels);
        for (std::uint32_t& key : keys) {
            // The keys are taken before the coarse grid's stage is made; taking them later would
            // change which words the cells get, and so the map.
            key = draw.nextWord();
        }
        std::size_t parentWidth = levelWidth(columns, shape.regionSize);
        m_stages.push_back(std::make_unique<DrawnKinds<Cell>>(parentWidth, tiles, m_weights, draw));
        for (std::uint32_t level = 1; level <= levels; ++level) {
            const bool last = level == levels;
            // For 100 columns and regions of 16, the coarse grid is 9 wide and the levels 15, 27,
            // 52 and then 100. The levels between keep a margin cell on either side, hence origin
            // -1; the last is the map itself and starts at 0.
            const std::size_t levelCells =
                last ? width : levelWidth(columns, shape.regionSize >> level);
            m_stages.push_back(std::make_unique<ZoomedKinds<Cell>>(
                *m_stages.back(), parentWidth, levelCells, last ? 0 : -1, keys[level - 1]));
            parentWidth = levelCells;
        }
        ringed();
        // Regions get this one pass even with smoothPasses at 0; the passes asked for come on top
        // of it.
        m_stages.push_back(
            std::make_unique<SmoothedKinds<Cell>>(*m_stages.back(), rows, width, kinds.count));
    } else {
        m_stages.push_back(std::make_unique<DrawnKinds<Cell>>(width, tiles, m_weights, draw));
    }
    // Puts the ring on the drawn cells, or, after regions, puts it back where the smoothing may
    // have changed it.
    ringed();
    for (std::uint32_t pass = 0; pass < shape.smoothPasses; ++pass) {
        m_stages.push_back(
            std::make_unique<SmoothedKinds<Cell>>(*m_stages.back(), rows, width, kinds.count));
        ringed();
    }
} catch (const std::bad_alloc&) {
    // The members are already destroyed when a constructor's handler runs, so the message uses
    // only the parameter.
    throw shapedRowsMemoryFailure(columns);
}

// The constructor's body is in this source file, so other files can use the class with just these
// two cell types.
template class ShapedKindRows<std::uint8_t>;
template class ShapedKindRows<std::uint32_t>;

bool kindsFitBytes(std::int32_t tiles) noexcept
{
    // Kinds run from 0 to count - 1, so under this bound none of them equals the padding that
    // stands for cells outside the map.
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
                      ProgressMeter* progress, LevelReport* report)
{
    // Comes first because a world takes the place of the draw: neither draw nor report is used on
    // this path.
    if (shape.world) {
        streamWorldRows(format, rows, columns, tiles, shape, progress);
        return;
    }
    if (shape.plain() || rows < 1 || columns < 1) {
        // A map without cells draws nothing, whatever the shape.
        streamRows(format, rows, columns, tiles, draw, progress);
        return;
    }
    if (shape.level.wholeMap()) {
        // Outside the try, as holdLevel() already turns its own lack of memory into a Failure.
        const std::unique_ptr<HeldLevel> level = holdLevel(rows, columns, tiles, shape, draw);
        try {
            streamLevel(format, *level, rows, columns, tiles, report, progress);
        } catch (const std::bad_alloc&) {
            throw levelMemoryFailure(rows, columns);
        }
        return;
    }
    const TileKinds kinds = tileKindsOf(tiles);
    const auto width = static_cast<std::size_t>(columns);
    try {
        // Bytes where the kinds allow it, a quarter of the memory for each row held.
        if (kindsFitBytes(tiles)) {
            ShapedKindRows<std::uint8_t> source(rows, columns, tiles, shape, draw);
            streamKindRows(format, source, rows, width, kinds.lowest, progress);
        } else {
            ShapedKindRows<std::uint32_t> source(rows, columns, tiles, shape, draw);
            streamKindRows(format, source, rows, width, kinds.lowest, progress);
        }
    } catch (const std::bad_alloc&) {
        // Covers memory that runs out after the stages are built; their constructor reports its
        // own shortage with the same message.
        throw shapedRowsMemoryFailure(columns);
    }
}

std::unique_ptr<HeldLevel> holdLevel(std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                                     const MapShape& shape, TileDraw& draw)
{
    try {
        if (shape.level.rooms()) {
            // Rooms are dug without a drawn map, so the weights, regions and smoothing take no
            // part and use no words of the draw. The cast gives the null pointer a cell type.
            return std::make_unique<HeldLevel>(static_cast<KindRows<std::uint8_t>*>(nullptr), rows,
                                               columns, tiles, shape.level, draw);
        }
        if (kindsFitBytes(tiles)) {
            ShapedKindRows<std::uint8_t> drawn(rows, columns, tiles, shape, draw);
            // The rows' stages end with this block, so the level has to take all it needs from
            // them while it is constructed.
            return std::make_unique<HeldLevel>(&drawn, rows, columns, tiles, shape.level, draw);
        }
        ShapedKindRows<std::uint32_t> drawn(rows, columns, tiles, shape, draw);
        return std::make_unique<HeldLevel>(&drawn, rows, columns, tiles, shape.level, draw);
    } catch (const std::bad_alloc&) {
        throw levelMemoryFailure(rows, columns);
    }
}

} // namespace gridora
