// SPDX-License-Identifier: MIT

#include "core/draw_rule.h"
#include "core/row_format.h"
#include "core/row_stream.h"
#include "core/tile_draw.h"
#include "core/tile_kinds.h"

#include "support/reference_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace gridora {
namespace {

using Rows = std::vector<std::vector<std::uint32_t>>;

// Keeps the kinds of each row as they come, each row asked for copies
// times, and the size of the type they came in.
class RecordingFormat final : public RowFormat {
public:
    explicit RecordingFormat(std::uint32_t copies) : m_copies(copies) {}

    // A row may come in several runs, so the kinds are added to the row in progress, and endRow()
    // alone closes it. The visit takes whichever width the run holds and widens it to 32 bits, so
    // that rows of different widths compare alike.
    void kinds(KindRun run) override
    {
        std::visit(
            [this](auto kinds) {
                // The size comes from the type, not from an element, so a run without kinds is no
                // trouble here.
                kindBytes = sizeof(kinds[0]);
                m_current.insert(m_current.end(), kinds.begin(), kinds.end());
            },
            run.kinds);
        lowest = run.lowest;
    }
    void endRow() override
    {
        // A row without columns is kept as an empty row: the shape of 4 rows, 0 columns and 2
        // copies must give 8 of them.
        rows.push_back(m_current);
        m_current.clear();
    }
    void end() override { ended = true; }
    [[nodiscard]] std::uint32_t repeats() const override { return m_copies; }

    Rows rows;
    bool ended = false;
    std::size_t kindBytes = 0;
    std::int32_t lowest = 0;

private:
    std::uint32_t m_copies;
    std::vector<std::uint32_t> m_current;
};

class CountingMeter final : public ProgressMeter {
public:
    using ProgressMeter::ProgressMeter;

protected:
    // Nothing is shown, as the test reads the count from done().
    void show(std::uint64_t /*done*/, std::uint64_t /*total*/) override {}
};

struct StreamCase {
    std::int32_t tiles;
    std::size_t kindBytes; // the narrowest type that holds the kinds
};

class RowStreamKinds : public testing::TestWithParam<StreamCase> {};

TEST_P(RowStreamKinds, RepeatedRowsComeAgainKindForKindAndDrawOnce)
{
    const StreamCase c = GetParam();
    // Rows that share a run, rows of a whole run, and rows longer than one,
    // whose copies are drawn again from where the row began.
    const struct {
        std::int32_t rows;
        std::int32_t columns;
        std::uint32_t copies;
    } shapes[] = {{3, 5, 1},    {3, 5, 3},    {2, 4096, 2}, {2, 4097, 2},
                  {1, 9000, 3}, {3, 5000, 1}, {4, 0, 2},    {0, 5, 2}};
    for (const auto& s : shapes) {
        SCOPED_TRACE(std::to_string(s.rows) + " x " + std::to_string(s.columns) + ", " +
                     std::to_string(s.copies) + " copies");
        RecordingFormat format(s.copies);
        // The seed is that of the reference generator below, so both give the same words and the
        // maps can be compared cell by cell.
        TileDraw draw(44);
        CountingMeter meter(cellsOf(s.rows, s.columns));
        streamRows(format, s.rows, s.columns, c.tiles, draw, &meter);

        std::mt19937 reference(44);
        Rows expected;
        for (std::int32_t row = 0; row < s.rows; ++row) {
            std::vector<std::uint32_t> kinds(static_cast<std::size_t>(std::max(s.columns, 0)));
            for (std::uint32_t& kind : kinds) {
                // A bound below zero is moved up by one for the reference, so -255 goes in as
                // -254. Bounds above zero go in as they are.
                kind = test::referenceKind(c.tiles < 0 ? c.tiles + 1 : c.tiles,
                                           static_cast<std::uint32_t>(reference()));
            }
            // The copies repeat the kinds already made and take no words from the reference: 3 x 5
            // with 3 copies gives 9 rows from 15 words.
            expected.insert(expected.end(), s.copies, kinds);
        }
        EXPECT_TRUE(format.ended);
        EXPECT_EQ(format.rows, expected);
        // Without cells there is no kind whose width or lowest number could be checked.
        if (cellsOf(s.rows, s.columns) > 0) {
            EXPECT_EQ(format.kindBytes, c.kindBytes);
            EXPECT_EQ(format.lowest, tileKindsOf(c.tiles).lowest);
        }
        // Both generators must stand at the same word: after 3 x 5 with 3 copies that is the 16th,
        // not the 46th.
        EXPECT_EQ(draw.nextWord(), reference()) << "the draw moved on by each cell once";
        EXPECT_EQ(meter.done(), cellsOf(s.rows, s.columns)) << "each cell counted once";
    }
}

// Each width of kinds, at the ends of its range, and bounds below zero.
INSTANTIATE_TEST_SUITE_P(Bounds, RowStreamKinds,
                         testing::Values(StreamCase{10, 1}, StreamCase{256, 1}, StreamCase{257, 2},
                                         StreamCase{-255, 1}, StreamCase{65536, 2},
                                         StreamCase{65537, 4}, StreamCase{-2147483647 - 1, 4}),
                         [](const testing::TestParamInfo<StreamCase>& info) {
                             // Test names take no minus sign, so -255 becomes "Minus255". The
                             // subtraction is unsigned because the lowest bound has no positive
                             // counterpart in 32 signed bits; it gives 2147483648.
                             const std::int32_t t = info.param.tiles;
                             return (t < 0 ? "Minus" +
                                                 std::to_string(0U - static_cast<std::uint32_t>(t))
                                           : std::to_string(t));
                         });

} // namespace
} // namespace gridora
