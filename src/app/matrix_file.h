// SPDX-License-Identifier: MIT

#pragma once

#include "core/progress_meter.h"
#include "core/tile_draw.h"

#include <cstdint>
#include <string_view>

namespace gridora {

// The window's file, in the current directory.
inline constexpr std::string_view kMatrixFileName = "matrix.txt";

// The matrix text into the file name ("-" for standard output) in 256-byte
// writes, through the file layer, on the calling thread alone.
void writeMatrixFile(std::string_view name, std::int32_t rows, std::int32_t columns,
                     std::int32_t tiles, TileDraw& draw, ProgressMeter* progress = nullptr);

} // namespace gridora
