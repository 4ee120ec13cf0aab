// SPDX-License-Identifier: MIT

#pragma once

#include "core/progress_meter.h"
#include "core/tile_draw.h"

#include <cstdint>

#include <string_view>

namespace gridora {

// The window's file, in the current directory.
inline constexpr std::string_view kMatrixFileName = "matrix.txt";

// The three field texts of one click, as typed (UTF-8, untrimmed).
struct FieldTexts {
    std::string_view rows;    // "Ширина карты": the number of lines
    std::string_view columns; // "Длинна карты": the cells on each line
    std::string_view tiles;   // "Количество тайлов": the bound of the draw
};

// One generation: converts the rows, the columns and the tiles in that
// order, then writes matrix.txt in the current directory, one line per row.
// Every failure leaves as an exception; a bad field leaves the file untouched.
void generateMatrix(const FieldTexts& fields, TileDraw& draw);

// The matrix text into the file name ("-" for standard output) in the
// window's 256-byte writes, through the file layer, on the calling thread
// alone.
void writeMatrixFile(std::string_view name, std::int32_t rows, std::int32_t columns,
                     std::int32_t tiles, TileDraw& draw, ProgressMeter* progress = nullptr);

// The click of the generate button: generateMatrix() with the process's
// draw, the sequence going on from the last click.
void generateOnClick(const FieldTexts& fields);

} // namespace gridora
