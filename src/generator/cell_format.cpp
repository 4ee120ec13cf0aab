// SPDX-License-Identifier: MIT

#include "generator/cell_format.h"

#include "generator/draw_rule.h"
#include "generator/vector_clones.h"

namespace gridora {

// Scales raw words by a factor and writes them as decimal cells. The general loop handles numbers
// of varying length and reports how many words it used, while the two digit loops write a fixed
// width per cell and check no room.
char* formatNumberCells(char* out, const char* end, const std::uint32_t* words, std::size_t count,
                        std::int32_t factor, std::size_t& used) noexcept
{
    // A leaf of its own, so that the loop's state stays in registers.
    std::size_t i = 0;
    // Stops with fewer than 11 bytes left, even if the next number is shorter; the caller
    // continues from used.
    for (; i < count && end - out >= static_cast<std::ptrdiff_t>(kMaxCellChars); ++i) {
        out = formatCell(out, scaleWord(factor, words[i]));
    }
    used = i;
    return out;
}

GRIDORA_VECTOR_CLONES void formatDigitCells(char* __restrict out,
                                            const std::uint32_t* __restrict words,
                                            std::size_t count, std::int32_t factor) noexcept
{
    const auto unsignedFactor = static_cast<std::uint32_t>(factor);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = digitCell(unsignedFactor, words[i]);
    }
}

// out needs 2 * count bytes and must not overlap words; each scaled value must be 0 to 9.
GRIDORA_VECTOR_CLONES void formatSeparatedDigitCells(char* __restrict out,
                                                     const std::uint32_t* __restrict words,
                                                     std::size_t count,
                                                     std::int32_t factor) noexcept
{
    const auto unsignedFactor = static_cast<std::uint32_t>(factor);
    for (std::size_t i = 0; i < count; ++i) {
        out[2 * i] = ',';
        out[2 * i + 1] = static_cast<char>('0' + scaleWordSmall(unsignedFactor, words[i]));
    }
}

} // namespace gridora
