// SPDX-License-Identifier: MIT

#include "matrix/cell_format.h"

#include "core/draw_rule.h"
#include "core/vector_clones.h"

namespace gridora {

// Turns each word into one digit character through digitCell; the factor must be from 0 to 10, and
// out needs count bytes that do not overlap words.
GRIDORA_VECTOR_CLONES void formatDigitCells(char* __restrict out,
                                            const std::uint32_t* __restrict words,
                                            std::size_t count, std::int32_t factor) noexcept
{
    const auto unsignedFactor = static_cast<std::uint32_t>(factor);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = digitCell(unsignedFactor, words[i]);
    }
}

} // namespace gridora
