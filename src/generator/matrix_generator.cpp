// SPDX-License-Identifier: MIT

#include "generator/matrix_generator.h"

#include "generator/block_writer.h"
#include "generator/matrix_writer.h"
#include "generator/output.h"
#include "generator/to_integer.h"

#include <cstdint>

namespace gridora {

// Turns the typed texts into numbers, then draws the matrix through a block writer into the named
// output.
void generateMatrix(const FieldTexts& fields, TileDraw& draw)
{
    // The width counts the lines and the length the cells in each: width 2 and length 5 give two
    // lines of five cells.
    const std::int32_t rows = toInteger(fields.width);
    const std::int32_t columns = toInteger(fields.length);
    const std::int32_t tiles = toInteger(fields.tiles);

    writeMatrixFile(kMatrixFileName, rows, columns, tiles, draw);
}

void writeMatrixFile(std::string_view name, std::int32_t rows, std::int32_t columns,
                     std::int32_t tiles, TileDraw& draw, ProgressMeter* progress)
{
    const std::unique_ptr<Output> output = openOutput(name);
    BlockWriter out(*output);
    writeMatrix(out, rows, columns, tiles, draw, progress);
    out.finish();
    output->close();
}

} // namespace gridora
