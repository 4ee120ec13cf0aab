// SPDX-License-Identifier: MIT

#include "core/kind_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace gridora {
namespace {

// Every width of cell, each value sought from every cell, against a walk
// cell by cell: a value just before the start must not be found after it.
TEST(KindGrid, FindIsTheFirstCellOfTheValueFromTheStart)
{
    for (const std::uint32_t limit : {2U, 3U, 4U, 9U, 200U, 300U}) {
        SCOPED_TRACE(limit);
        const std::uint32_t values = limit < 4 ? limit : 4;
        KindGrid grid(7, 23, limit);
        std::mt19937 random(limit);
        std::vector<std::uint32_t> cells(grid.cells());
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            cells[cell] = static_cast<std::uint32_t>(random() % values) * (limit / values);
            grid.set(cell, cells[cell]);
        }
        for (std::uint32_t value = 0; value < limit; value += limit / values) {
            for (std::size_t start = 0; start <= cells.size(); ++start) {
                std::size_t expected = start;
                while (expected < cells.size() && cells[expected] != value) {
                    ++expected;
                }
                ASSERT_EQ(grid.find(start, value), expected)
                    << "value " << value << " from " << start;
            }
        }
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            ASSERT_EQ(grid.at(cell), cells[cell]);
        }
    }
}

} // namespace
} // namespace gridora
