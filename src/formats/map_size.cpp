// SPDX-License-Identifier: MIT

#include "formats/map_size.h"

#include "formats/digits.h"

#include <algorithm>

namespace gridora {

// Works out output sizes in arithmetic that stops at kNoRoomAnywhere instead of wrapping, so a
// huge map cannot pass for a small one. widestCell() supplies the cell width that gridBytes()
// multiplies out to lines and rows.
std::uint64_t saturatedProduct(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? kNoRoomAnywhere : product;
}

std::uint64_t saturatedSum(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kNoRoomAnywhere : sum;
}

std::uint64_t widestCell(TileKinds kinds, std::int64_t offset)
{
    const std::int64_t lowest = std::int64_t{kinds.lowest} + offset;
    const std::int64_t highest = lowest + kinds.count - 1;
    // Text gets shorter toward zero from either side, so one of the ends is widest: from -10 to 4
    // it is "-10", 3 characters.
    return std::max(textWidth(lowest), textWidth(highest));
}

std::uint64_t gridBytes(std::int32_t rows, std::int32_t columns, std::uint64_t cellWidth,
                        std::uint64_t separator, std::uint64_t lineEnd)
{
    // A negative count cast to unsigned below would become enormous.
    if (rows < 1) {
        return 0;
    }
    // Rows without columns still cost their line ends.
    const std::uint64_t cells = columns < 1 ? 0 : static_cast<std::uint64_t>(columns);
    const std::uint64_t line = saturatedSum(saturatedProduct(cells, cellWidth),
                                            (cells > 0 ? (cells - 1) * separator : 0) + lineEnd);
    return saturatedProduct(static_cast<std::uint64_t>(rows), line);
}

} // namespace gridora
