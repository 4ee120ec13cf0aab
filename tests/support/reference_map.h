// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace gridora::test {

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
            const std::int64_t product = factor * static_cast<std::int64_t>(engine());
            std::int64_t value = product / (std::int64_t{1} << 32);
            if (product % (std::int64_t{1} << 32) < 0) {
                --value;
            }
            cells.push_back(value);
        }
    }
    return map;
}

} // namespace gridora::test
