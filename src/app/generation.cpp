// SPDX-License-Identifier: MIT

#include "app/generation.h"

#include "core/to_integer.h"

#include <cstdint>

namespace gridora {

// Turns one click's field texts into the matrix file, drawing on a sequence that lives across
// clicks.
void generateMatrix(const FieldTexts& fields, Sequence& sequence)
{
    // Separate statements fix the order, so the first bad field throws.
    const std::int32_t rows = toInteger(fields.rows);
    const std::int32_t columns = toInteger(fields.columns);
    const std::int32_t tiles = toInteger(fields.tiles);

    sequence.writeText(kMatrixFileName, rows, columns, tiles);
}

Sequence& clickSequence()
{
    static Sequence sequence;
    return sequence;
}

void generateOnClick(const FieldTexts& fields)
{
    generateMatrix(fields, clickSequence());
}

} // namespace gridora
