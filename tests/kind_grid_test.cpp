// SPDX-License-Identifier: MIT

#include "core/kind_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace gridora {
namespace {

// Every width of cell, each value sought from every cell, against a walk
// cell by cell: a value just before the start must not be found after it.
TEST(KindGrid, FindIsTheFirstCellOfTheValueFromTheStart)
{
    for (const std::uint32_t limit : {2U, 3U, 4U, 9U, 200U, 300U}) {
        SCOPED_TRACE(limit);
        // At most four values are used, spread over the range by steps of limit / values: 0, 50,
        // 100 and 150 for limit 200. High values matter, since small ones would leave the upper
        // bits of a cell unused.
        const std::uint32_t values = limit < 4 ? limit : 4;
        // 161 cells is an odd number, so a packing of 2, 4 or 8 cells together ends in a part that
        // is not full.
        KindGrid grid(7, 23, limit);
        std::mt19937 random(limit);
        std::vector<std::uint32_t> cells(grid.cells());
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            cells[cell] = static_cast<std::uint32_t>(random() % values) * (limit / values);
            grid.set(cell, cells[cell]);
        }
        // For limit 9 the step is 2 and this loop also seeks 8, which no cell holds; find must
        // then give the number of cells.
        for (std::uint32_t value = 0; value < limit; value += limit / values) {
            // The start one past the last cell is allowed and is its own answer.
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

// Runs found and filled a word at a time against the same cell by cell,
// from every start and up to every end of a row.
TEST(KindGrid, RunsAreFoundAndFilledAsCellByCell)
{
    // With limit 2 the other value, limit - 1, is 1 as well, so the whole grid is one run and
    // findOther has to stop at the end it was given.
    for (const std::uint32_t limit : {2U, 4U, 9U, 300U}) {
        SCOPED_TRACE(limit);
        KindGrid grid(3, 70, limit);
        std::mt19937 random(limit + 1);
        std::vector<std::uint32_t> cells(grid.cells());
        for (std::size_t cell = 0; cell < cells.size(); ++cell) {
            // Mostly runs of 1, so that runs cross words.
            cells[cell] = random() % 5 == 0 ? limit - 1 : 1;
            grid.set(cell, cells[cell]);
        }
        for (std::size_t start = 0; start < cells.size(); ++start) {
            // The first end equals the start: an empty range gives back its end. Later ends pass
            // the row ends at 70 and 140, as cells are numbered straight on.
            for (std::size_t end = start; end <= cells.size(); end += 7) {
                std::size_t other = start;
                while (other < end && cells[other] == 1) {
                    ++other;
                }
                ASSERT_EQ(grid.findOther(start, 1, end), other) << start << " to " << end;
                std::size_t same = start;
                while (same < end && cells[same] != 1) {
                    ++same;
                }
                ASSERT_EQ(grid.find(start, 1, end), same) << start << " to " << end;
            }
            // runStart is asked about cells that hold the value, and it may not look back past
            // begin.
            if (cells[start] == 1) {
                for (std::size_t begin = 0; begin <= start; begin += 5) {
                    std::size_t first = start;
                    while (first > begin && cells[first - 1] == 1) {
                        --first;
                    }
                    ASSERT_EQ(grid.runStart(start, 1, begin), first) << start << " from " << begin;
                }
            }
        }
        // One row, a range over a row end, a single cell, the tail of the grid and an empty range.
        for (const auto& [first, last] : {std::pair{3UL, 5UL},
                                          {0UL, 70UL},
                                          {30UL, 140UL},
                                          {65UL, 66UL},
                                          {100UL, 210UL},
                                          {7UL, 7UL}}) {
            grid.fill(first, last, 0);
            std::fill(cells.begin() + static_cast<std::ptrdiff_t>(first),
                      cells.begin() + static_cast<std::ptrdiff_t>(last), 0);
            // The whole grid is compared, so a word written beyond either end of the range is
            // noticed.
            for (std::size_t cell = 0; cell < cells.size(); ++cell) {
                ASSERT_EQ(grid.at(cell), cells[cell])
                    << "after filling " << first << " to " << last;
            }
        }
    }
}

} // namespace
} // namespace gridora
