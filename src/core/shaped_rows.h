// SPDX-License-Identifier: MIT

#pragma once

#include "core/failures.h"
#include "core/kind_rows.h"
#include "core/kind_weights.h"
#include "core/level_rows.h"
#include "core/map_shape.h"
#include "core/progress_meter.h"
#include "core/row_format.h"
#include "core/tile_draw.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gridora {

// The kinds of a shaped map's rows, made one at a time, top row first: the
// draw, with the weights where given, then the regions, then the smoothing,
// each holding a few rows of the map and never the map. For a map of at
// least one cell.
template <typename Cell> class ShapedKindRows final : public KindRows<Cell> {
public:
    ShapedKindRows(std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                   const MapShape& shape, TileDraw& draw);

    void next(Cell* cells) override { m_stages.back()->next(cells); }

private:
    std::optional<KindWeights> m_weights;
    std::vector<std::unique_ptr<KindRows<Cell>>> m_stages;
};

// Whether a shaped map's kinds fit ShapedKindRows<std::uint8_t>, else std::uint32_t.
[[nodiscard]] bool kindsFitBytes(std::int32_t tiles) noexcept;

// The failure of a shaped map whose rows of columns cells take more memory than there is.
[[nodiscard]] Failure shapedRowsMemoryFailure(std::int32_t columns);

// The level of a shape whose level needs the whole map (wholeMap()), made
// from the draw: a dungeon dug, or the shaped map's rows taken, filled and
// connected. A map too big for the memory is a Failure that says so.
[[nodiscard]] std::unique_ptr<HeldLevel> holdLevel(std::int32_t rows, std::int32_t columns,
                                                   std::int32_t tiles, const MapShape& shape,
                                                   TileDraw& draw);

// Feeds format with the map of rows x columns drawn with the bound tiles and
// shaped as shape says: the plain map's streamRows() for the plain shape.
// Otherwise the draw, with the weights where given, then the regions, then
// the smoothing, each holding a few rows of the map and never the map; a map
// without cells draws nothing. A level's ring goes in with them; its fill,
// connection, rooms, start and exit hold the map packed (streamLevel), and
// report, where given, gets what they did.
void streamShapedRows(RowFormat& format, std::int32_t rows, std::int32_t columns,
                      std::int32_t tiles, const MapShape& shape, TileDraw& draw,
                      ProgressMeter* progress = nullptr, LevelReport* report = nullptr);

} // namespace gridora
