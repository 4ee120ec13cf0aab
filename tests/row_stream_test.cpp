// SPDX-License-Identifier: MIT

#include "core/draw_rule.h"
#include "core/row_format.h"
#include "core/row_stream.h"
#include "core/tile_draw.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace gridora {
namespace {

using Rows = std::vector<std::vector<std::uint32_t>>;

// Keeps the words of each row as they come, or the tile numbers where it
// takes them as bytes, each row asked for copies times.
class RecordingFormat final : public RowFormat {
public:
    RecordingFormat(std::uint32_t copies, bool asKinds) : m_copies(copies), m_asKinds(asKinds) {}

    void words(std::span<const std::uint32_t> words, std::int32_t /*factor*/) override
    {
        EXPECT_FALSE(m_asKinds) << "words for a format that takes bytes";
        m_current.insert(m_current.end(), words.begin(), words.end());
    }
    [[nodiscard]] bool takesKinds(std::int32_t /*factor*/) const override { return m_asKinds; }
    void kinds(std::span<const std::uint8_t> kinds) override
    {
        EXPECT_TRUE(m_asKinds) << "bytes for a format that takes words";
        m_current.insert(m_current.end(), kinds.begin(), kinds.end());
    }
    void cells(std::span<const std::int32_t> /*values*/) override {}
    void endRow() override
    {
        rows.push_back(m_current);
        m_current.clear();
    }
    void end() override { ended = true; }
    [[nodiscard]] std::uint32_t repeats() const override { return m_copies; }

    Rows rows;
    bool ended = false;

private:
    std::uint32_t m_copies;
    bool m_asKinds;
    std::vector<std::uint32_t> m_current;
};

class CountingMeter final : public ProgressMeter {
public:
    using ProgressMeter::ProgressMeter;

protected:
    void show(std::uint64_t /*done*/, std::uint64_t /*total*/) override {}
};

// Words as they are, or as tile numbers in bytes for a format that takes them.
class RowStreamCells : public testing::TestWithParam<bool> {};

TEST_P(RowStreamCells, RepeatedRowsComeAgainWordForWordAndDrawOnce)
{
    const bool asKinds = GetParam();
    constexpr std::int32_t kTiles = 10;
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
        RecordingFormat format(s.copies, asKinds);
        TileDraw draw(44);
        CountingMeter meter(cellsOf(s.rows, s.columns));
        streamRows(format, s.rows, s.columns, kTiles, draw, &meter);

        std::mt19937 reference(44);
        Rows expected;
        for (std::int32_t row = 0; row < s.rows; ++row) {
            std::vector<std::uint32_t> words(static_cast<std::size_t>(std::max(s.columns, 0)));
            for (std::uint32_t& word : words) {
                word = reference();
                if (asKinds) {
                    word = scaleWordUnsigned(kTiles, word);
                }
            }
            expected.insert(expected.end(), s.copies, words);
        }
        EXPECT_TRUE(format.ended);
        EXPECT_EQ(format.rows, expected);
        EXPECT_EQ(draw.nextWord(), reference()) << "the draw moved on by each cell once";
        EXPECT_EQ(meter.done(), cellsOf(s.rows, s.columns)) << "each cell counted once";
    }
}

INSTANTIATE_TEST_SUITE_P(WordsAndKinds, RowStreamCells, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Kinds" : "Words";
                         });

} // namespace
} // namespace gridora
