// SPDX-License-Identifier: MIT

#pragma once

#include "core/progress_meter.h"
#include "core/row_format.h"
#include "core/tile_draw.h"

#include <cstdint>

namespace gridora {

// The cells of a map of rows x columns: none where either is below 1.
[[nodiscard]] std::uint64_t cellsOf(std::int32_t rows, std::int32_t columns) noexcept;

// Feeds format with rows rows of columns kinds drawn with the bound tiles,
// one word of the draw per cell, in row-major order, each run in the
// narrowest type that holds the bound's kinds: no rows for rows < 1, empty
// rows for columns < 1. Each row comes format.repeats() times: again from
// the run that holds it, or, where it is longer than a run, drawn again
// from where it began. So memory stays the same whatever the map's size.
void streamRows(RowFormat& format, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                TileDraw& draw, ProgressMeter* progress = nullptr);

} // namespace gridora
