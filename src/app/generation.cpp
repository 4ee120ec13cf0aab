// SPDX-License-Identifier: MIT

#include "app/generation.h"

#include "app/matrix_file.h"
#include "core/to_integer.h"

#include <cstdint>

namespace gridora {

void generateMatrix(const FieldTexts& fields, TileDraw& draw)
{
    const std::int32_t rows = toInteger(fields.rows);
    const std::int32_t columns = toInteger(fields.columns);
    const std::int32_t tiles = toInteger(fields.tiles);

    writeMatrixFile(kMatrixFileName, rows, columns, tiles, draw);
}

void generateOnClick(const FieldTexts& fields)
{
    generateMatrix(fields, processTileDraw());
}

} // namespace gridora
