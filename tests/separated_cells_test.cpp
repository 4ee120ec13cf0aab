// SPDX-License-Identifier: MIT

#include "core/draw_rule.h"
#include "core/tile_kinds.h"
#include "formats/map_format.h"
#include "formats/separated_cells.h"
#include "io/write_buffer.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace gridora {
namespace {

// Bounds as csv writes them (the tile numbers) and as the Tiled maps do (the
// kind + 1): texts all of one character, of one or two ("10", "-8"), of three,
// and kinds beyond each table, so that every way from number to text is taken.
constexpr struct {
    std::int32_t tiles;
    bool tiled;
} kBounds[] = {
    {2, true},   {10, true},  {-9, true},   {-16, true},    {-9, false},   {16, false},
    {10, false}, {-1, false}, {-10, false}, {-11, false},   {-15, false},  {17, true},
    {50, false}, {-63, true}, {1000, true}, {-4000, false}, {50000, true},
};

// Runs of every length around the vector loop's 32 cells, and long ones,
// so that the texts cross the writer's blocks too.
constexpr std::size_t kRuns[] = {1,  15, 16, 17,   31,   32, 33, 63,
                                 64, 65, 97, 4096, 5000, 2,  47, 20000};

TEST(SeparatedCells, EveryRunGivesEachNumberAfterACommaButTheRowsFirst)
{
    for (const auto& bound : kBounds) {
        SCOPED_TRACE("T " + std::to_string(bound.tiles) + (bound.tiled ? ", Tiled" : ", csv"));
        const TileKinds kinds = tileKindsOf(bound.tiles);
        const std::int32_t offset = bound.tiled ? 1 - kinds.lowest : 0;
        std::mt19937 random(static_cast<std::uint32_t>(bound.tiles));
        std::uniform_int_distribution<std::int32_t> value(
            kinds.lowest, kinds.lowest + static_cast<std::int32_t>(kinds.count) - 1);

        test::RecordingSink sink;
        WriteBuffer out(sink, kMapFlushSize);
        SeparatedCells cells(kinds, offset);
        // Every run comes in a type that holds the kinds, the narrowest and
        // the wider ones in turn.
        const bool bytesFit = kinds.count <= 256;
        const bool shortsFit = kinds.count <= 65536;
        std::size_t runNumber = 0;
        std::string expected;
        bool atStart = true;
        bool rowStart = true;
        for (const std::size_t length : kRuns) {
            std::vector<std::int32_t> run(length);
            for (std::int32_t& cell : run) {
                cell = value(random);
                if (!rowStart) {
                    expected += ',';
                }
                expected += std::to_string(cell + offset);
                rowStart = false;
            }
            std::vector<std::uint32_t> words(run.size());
            for (std::size_t i = 0; i < run.size(); ++i) {
                words[i] = kinds.indexOf(run[i]);
            }
            const std::vector<std::uint8_t> bytes(words.begin(), words.end());
            const std::vector<std::uint16_t> shorts(words.begin(), words.end());
            const std::size_t width = runNumber++ % 3;
            if (width == 0 && bytesFit) {
                cells.append(out, {std::span<const std::uint8_t>(bytes), kinds.lowest}, atStart);
            } else if (width <= 1 && shortsFit) {
                cells.append(out, {std::span<const std::uint16_t>(shorts), kinds.lowest}, atStart);
            } else {
                cells.append(out, {std::span<const std::uint32_t>(words), kinds.lowest}, atStart);
            }
            EXPECT_FALSE(atStart);
            // Every third run starts a row of its own.
            if (length % 3 == 0) {
                atStart = rowStart = true;
            }
        }
        out.finish();
        // The texts are long: only where they part is shown.
        const std::string written = sink.joined();
        const auto at = static_cast<std::size_t>(
            std::mismatch(written.begin(), written.end(), expected.begin(), expected.end()).first -
            written.begin());
        const std::size_t from = at < 20 ? 0 : at - 20;
        EXPECT_TRUE(written == expected)
            << "from byte " << from << ": \"" << written.substr(from, 40) << "\" against \""
            << expected.substr(from, 40) << "\"";
    }
}

} // namespace
} // namespace gridora
