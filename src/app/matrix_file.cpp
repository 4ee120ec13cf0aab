// SPDX-License-Identifier: MIT

#include "app/matrix_file.h"

#include "formats/text_format.h"
#include "io/write_output.h"

namespace gridora {

// Joins the text format to the output file: writeOutput() gets the format's flush size and a
// callback that runs writeMatrix() on the buffer.
void writeMatrixFile(std::string_view name, std::int32_t rows, std::int32_t columns,
                     std::int32_t tiles, TileDraw& draw, ProgressMeter* progress)
{
    writeOutput(name, {MatrixText::kFlushSize},
                [&](WriteBuffer& out) { writeMatrix(out, rows, columns, tiles, draw, progress); });
}

} // namespace gridora
