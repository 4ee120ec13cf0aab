// SPDX-License-Identifier: MIT

#pragma once

#include "core/map_shape.h"
#include "core/progress_meter.h"
#include "core/row_format.h"
#include "core/tile_draw.h"

#include <cstdint>

namespace gridora {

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
