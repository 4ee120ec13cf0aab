// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace gridora::test {

// The draw rule worked out the obvious way: the tile number
// floor(factor * word / 2^32) by a division that truncates, corrected
// toward minus infinity.
inline std::int64_t referenceTileNumber(std::int64_t factor, std::uint32_t word)
{
    const std::int64_t product = factor * static_cast<std::int64_t>(word);
    std::int64_t value = product / (std::int64_t{1} << 32);
    if (product % (std::int64_t{1} << 32) < 0) {
        --value;
    }
    return value;
}

// Its kind: the tile number less the factor's lowest (the factor where it
// is negative, else 0).
inline std::uint32_t referenceKind(std::int32_t factor, std::uint32_t word)
{
    return static_cast<std::uint32_t>(referenceTileNumber(factor, word) -
                                      (factor < 0 ? factor : 0));
}

// The tile numbers of a map drawn the obvious way, independent of the
// generator: the standard library's MT19937 seeded with seed, and the draw
// rule as a floor division, one word per cell in row-major order.
inline std::vector<std::vector<std::int64_t>> referenceMap(std::uint32_t seed, std::int32_t rows,
                                                           std::int32_t columns, std::int32_t tiles,
                                                           std::uint64_t skip = 0)
{
    std::mt19937 engine(seed);
    engine.discard(skip);
    const std::int64_t factor = tiles < 0 ? std::int64_t{tiles} + 1 : tiles;
    std::vector<std::vector<std::int64_t>> map;
    for (std::int32_t row = 0; row < rows; ++row) {
        std::vector<std::int64_t>& cells = map.emplace_back();
        for (std::int32_t column = 0; column < columns; ++column) {
            cells.push_back(referenceTileNumber(factor, static_cast<std::uint32_t>(engine())));
        }
    }
    return map;
}

} // namespace gridora::test
