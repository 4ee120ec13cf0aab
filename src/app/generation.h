// SPDX-License-Identifier: MIT

#pragma once

#include "gridora/sequence.h"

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
// order, then writes the sequence's next map into matrix.txt in the current
// directory. Every failure leaves as an exception; a bad field leaves the
// file untouched and the sequence where it was.
void generateMatrix(const FieldTexts& fields, Sequence& sequence);

// The process's sequence, from seed 0 at start-up, which every click goes on with.
[[nodiscard]] Sequence& clickSequence();

// The click of the generate button: generateMatrix() with clickSequence().
void generateOnClick(const FieldTexts& fields);

} // namespace gridora
