// SPDX-License-Identifier: MIT

#pragma once

#include "generator/progress_meter.h"
#include "generator/tile_draw.h"

#include <cstdint>

#include <string_view>

namespace gridora {

inline constexpr std::string_view kMatrixFileName = "matrix.txt";

// The three field texts of one generation, as typed.
struct FieldTexts {
    std::string_view width;
    std::string_view length;
    std::string_view tiles;
};

// One generation: converts the width, the length and the tiles in that order,
// then writes matrix.txt in the current directory, one line per row. Every
// failure leaves as an exception; a bad field leaves the file untouched.
void generateMatrix(const FieldTexts& fields, TileDraw& draw);

// The matrix text into the file name ("-" for standard output) in 256-byte
// blocks, through the file layer.
void writeMatrixFile(std::string_view name, std::int32_t rows, std::int32_t columns,
                     std::int32_t tiles, TileDraw& draw, ProgressMeter* progress = nullptr);

} // namespace gridora
