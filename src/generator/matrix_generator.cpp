#include "generator/matrix_generator.h"

#include "generator/block_writer.h"
#include "generator/matrix_writer.h"
#include "generator/output_file.h"
#include "generator/to_integer.h"

#include <cstdint>

namespace gridora {

void generateMatrix(const FieldTexts& fields, TileDraw& draw)
{
    const std::int32_t rows = toInteger(fields.width);
    const std::int32_t columns = toInteger(fields.length);
    const std::int32_t tiles = toInteger(fields.tiles);

    OutputFile file = OutputFile::create(kMatrixFileName);
    BlockWriter out(file);
    writeMatrix(out, rows, columns, tiles, draw);
    out.finish();
    file.close();
}

} // namespace gridora
