// SPDX-License-Identifier: MIT

#include "core/failures.h"
#include "core/tile_kinds.h"
#include "formats/kind_palette.h"
#include "formats/png/even_code.h"
#include "formats/png/png_writer.h"
#include "formats/tiled/markup_text.h"

#include "support/failure_description.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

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

// A disk with room for so many bytes: a write past them fails as a full disk does.
class FillingSink final : public BlockSink {
public:
    explicit FillingSink(std::size_t room) : m_room(room) {}
    void writeBlock(std::span<const char> block) override
    {
        if (block.size() > m_room) {
            throwRunTimeError(kDiskFull);
        }
        m_room -= block.size();
        written += block.size();
    }
    std::size_t written = 0;

private:
    std::size_t m_room;
};

TEST(PngWriter, AFailedWriteLeavesFromTheStepThatMadeIt)
{
    // Rows of bytes that do not shrink, so that libpng writes while they come.
    constexpr std::uint32_t kWidth = 3000;
    constexpr std::uint32_t kHeight = 40;
    std::vector<std::uint8_t> row(std::size_t{kWidth} * 3);
    std::uint32_t state = 1;
    for (std::uint8_t& byte : row) {
        state = state * 1103515245U + 12345U;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    // Each byte is written as it comes, so a stage's first write is exact;
    // stage says which step ran last, and sizes how much was written before each.
    struct Run {
        std::string stage;
        std::vector<std::size_t> sizes;
    };
    const auto picture = [&](FillingSink& sink, Run& run) {
        WriteBuffer out(sink, 1);
        run.stage = "the header";
        PngWriter writer(out, kWidth, kHeight, {});
        run.sizes.push_back(sink.written);
        run.stage = "a row";
        for (std::uint32_t y = 0; y < kHeight; ++y) {
            writer.writeRow(row);
        }
        run.sizes.push_back(sink.written);
        run.stage = "the end";
        writer.finish();
        run.stage = "the last block";
        out.finish();
    };
    FillingSink roomy(SIZE_MAX);
    Run whole;
    picture(roomy, whole);
    ASSERT_EQ(whole.sizes.size(), 2U);
    ASSERT_GT(whole.sizes[0], 0U);
    ASSERT_LT(whole.sizes[0], whole.sizes[1]) << "the rows are written before the end";
    ASSERT_LT(whole.sizes[1], roomy.written);

    const struct {
        const char* stage;
        std::size_t room;
    } cases[] = {{"the header", 0}, {"a row", whole.sizes[0]}, {"the end", whole.sizes[1]}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        FillingSink full(c.room);
        Run failed;
        EXPECT_EQ(test::describeFailure([&] { picture(full, failed); }), "FileError 101 Disk Full");
        EXPECT_EQ(failed.stage, c.stage);
        EXPECT_EQ(full.written, c.room) << "nothing after the failed write";
    }
}

TEST(PngWriter, LibpngsOwnRefusalIsAFailure)
{
    test::RecordingSink sink;
    WriteBuffer out(sink, 64);
    EXPECT_EQ(test::describeFailure([&] { PngWriter(out, 0, 5, {}); }),
              "Failure png: Invalid IHDR data");
}

} // namespace
} // namespace gridora
