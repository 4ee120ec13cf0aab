// SPDX-License-Identifier: MIT

#pragma once

#include "generator/block_writer.h"
#include "generator/progress_meter.h"
#include "generator/tile_draw.h"

#include <cstdint>

namespace gridora {

// The matrix text: rows lines of columns cells drawn with the bound tiles, in
// row-major order, cells back to back, each line ended by CR LF. Nothing is
// written for rows < 1; lines are empty for columns < 1. A progress meter,
// where given, is told of every row.
void writeMatrix(BlockWriter& out, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                 TileDraw& draw, ProgressMeter* progress = nullptr);

} // namespace gridora
