// SPDX-License-Identifier: MIT

#include "core/tile_kinds.h"
#include "formats/kind_palette.h"
#include "formats/png/even_code.h"
#include "formats/tiled/markup_text.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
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

TEST(EvenCode, EveryCountOfValuesGetsACompleteCodeOfAtMostEightBits)
{
    // Every count of byte values from 1 to 255, spread over the byte range
    // (97 is odd, so i * 97 mod 256 never repeats): a decoder takes only a
    // complete code (Kraft's sum exactly 1), and pairs of codes must fit in
    // the 16 bits the pair table gives them.
    for (std::size_t count = 1; count < 256; ++count) {
        SCOPED_TRACE(count);
        std::bitset<256> values;
        for (std::size_t i = 0; i < count; ++i) {
            values.set(i * 97 % 256);
        }
        const EvenCode code(values);
        double kraft = 0;
        int longest = 0;
        for (int symbol = 0; symbol <= EvenCode::kEndOfBlock; ++symbol) {
            const int length = code.lengths()[symbol];
            ASSERT_EQ(length != 0, symbol == EvenCode::kEndOfBlock || values.test(symbol));
            if (length != 0) {
                kraft += 1.0 / (1 << length);
                longest = std::max(longest, length);
            }
        }
        EXPECT_DOUBLE_EQ(kraft, 1.0);
        EXPECT_LE(longest, 8);
    }
}

} // namespace
} // namespace gridora
