// SPDX-License-Identifier: MIT

#include "core/tile_kinds.h"
#include "formats/kind_palette.h"
#include "formats/map_format.h"
#include "formats/tiled/markup_text.h"
#include "io/write_buffer.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace gridora {
namespace {

TEST(TileKinds, BoundsGiveTheirKinds)
{
    const struct {
        std::int32_t bound;
        std::int32_t lowest;
        std::uint32_t count;
    } cases[] = {
        {10, 0, 10},
        {1, 0, 1},
        {0, 0, 1},
        {-1, 0, 1},
        {-5, -4, 5},
        {2147483647, 0, 2147483647U},
        {-2147483647 - 1, -2147483647, 2147483648U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound);
        const TileKinds kinds = tileKindsOf(c.bound);
        EXPECT_EQ(kinds.lowest, c.lowest);
        EXPECT_EQ(kinds.count, c.count);
        EXPECT_EQ(kinds.indexOf(c.lowest), 0U);
    }
    EXPECT_EQ(tileKindsOf(-5).indexOf(0), 4U);
}

TEST(KindPalette, EveryKindOfAMapHasItsOwnColour)
{
    for (const std::uint32_t kinds : {1U, 2U, 10U, 256U, 257U, 100000U}) {
        SCOPED_TRACE(kinds);
        std::set<std::uint32_t> colours;
        for (std::uint32_t kind = 0; kind < kinds; ++kind) {
            const Rgb c = kindColour(kind, kinds);
            colours.insert(std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue);
        }
        EXPECT_EQ(colours.size(), kinds);
    }
}

TEST(KindPalette, NeighbouringKindsAreClearlyApart)
{
    // Within the designed palette, consecutive kinds differ by a wide margin
    // in at least one channel.
    for (std::uint32_t kind = 0; kind + 1 < kPaletteKinds; ++kind) {
        SCOPED_TRACE(kind);
        const Rgb a = kindColour(kind, kPaletteKinds);
        const Rgb b = kindColour(kind + 1, kPaletteKinds);
        const int apart = std::max(
            {std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
        EXPECT_GE(apart, 48);
    }
}

TEST(MarkupText, EscapesForXmlAndJson)
{
    EXPECT_EQ(xmlAttribute("a&b<c>\"d'e"), "a&amp;b&lt;c&gt;&quot;d&apos;e");
    EXPECT_EQ(xmlAttribute("карта.png"), "карта.png");
    EXPECT_EQ(jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(jsonString(std::string("tab\tnl\n\x01")), "\"tab\\u0009nl\\u000a\\u0001\"");
    EXPECT_EQ(jsonString("карта"), "\"карта\"");
}

TEST(WriteBuffer, WritesWhole64KiBBlocksAndTheRestAtFinish)
{
    test::RecordingSink sink;
    WriteBuffer out(sink, kMapBuffering.flushSize);
    std::string expected;
    for (int i = 0; i < 30000; ++i) {
        const std::string piece = std::to_string(i * 7919) + ",";
        out.append(piece);
        expected += piece;
    }
    out.append(std::string(200000, 'x'));
    expected += std::string(200000, 'x');
    out.finish();
    ASSERT_GE(sink.blocks.size(), 2U);
    for (std::size_t i = 0; i + 1 < sink.blocks.size(); ++i) {
        EXPECT_EQ(sink.blocks[i].size(), kMapBuffering.flushSize);
    }
    EXPECT_EQ(sink.joined(), expected);
}

} // namespace
} // namespace gridora
