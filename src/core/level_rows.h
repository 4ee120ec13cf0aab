// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_rows.h"
#include "core/level_shape.h"
#include "core/progress_meter.h"
#include "core/row_format.h"
#include "core/tile_draw.h"

#include <cstdint>

namespace gridora {

// The tile of a dungeon's doors: the next tile number after the floor's,
// going on from the lowest after the highest and passing over 0, the wall;
// the floor's own where there are fewer than three kinds.
[[nodiscard]] std::int32_t doorTile(std::int32_t tiles, std::int32_t floorTile) noexcept;

// Feeds format with a level that needs the whole map before its first row
// goes out: the rows of drawn (the drawn and shaped map, its ring already
// in) with the small regions filled and the floor connected, or, for
// rooms, with drawn null, a dungeon dug from the draw; then the start and
// the exit, handed to the format before begin(). The map is held packed, a
// few bits a cell. report, where given, gets what the steps did.
template <typename Cell>
void streamLevel(RowFormat& format, KindRows<Cell>* drawn, std::int32_t rows, std::int32_t columns,
                 std::int32_t tiles, const LevelShape& level, TileDraw& draw, LevelReport* report,
                 ProgressMeter* progress);

} // namespace gridora
