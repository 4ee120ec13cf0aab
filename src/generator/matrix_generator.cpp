#include "matrix_generator.h"

#include "block_writer.h"
#include "matrix_writer.h"
#include "output_file.h"
#include "to_integer.h"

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
