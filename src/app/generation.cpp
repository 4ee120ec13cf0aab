// SPDX-License-Identifier: MIT

#include "app/generation.h"

#include "core/to_integer.h"
#include "formats/text_format.h"
#include "io/output.h"
#include "io/write_buffer.h"

#include <cstdint>
#include <memory>

namespace gridora {

void writeMatrixFile(std::string_view name, std::int32_t rows, std::int32_t columns,
                     std::int32_t tiles, TileDraw& draw, ProgressMeter* progress)
{
    const std::unique_ptr<Output> output = openOutput(name);
    WriteBuffer out(*output, MatrixText::kFlushSize);
    writeMatrix(out, rows, columns, tiles, draw, progress);
    out.finish();
    output->close();
}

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
