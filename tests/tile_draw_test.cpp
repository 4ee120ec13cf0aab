// SPDX-License-Identifier: MIT

#include "core/draw_rule.h"
#include "core/tile_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace gridora {
namespace {

struct Sequence {
    std::int32_t bound;
    std::vector<std::int32_t> first;
};

class FreshDrawSequence : public testing::TestWithParam<Sequence> {};

TEST_P(FreshDrawSequence, MatchesTheDocumentedNumbers)
{
    TileDraw draw;
    std::vector<std::int32_t> drawn;
    for (std::size_t i = 0; i < GetParam().first.size(); ++i) {
        drawn.push_back(draw.draw(GetParam().bound));
    }
    EXPECT_EQ(drawn, GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, FreshDrawSequence,
    testing::Values(Sequence{10, {5, 5, 7, 8, 6, 8, 5, 8, 4, 6, 6, 3}},
                    Sequence{4, {2, 2, 2, 3, 2, 3, 2, 3, 1, 2, 2, 1}},
                    Sequence{11, {6, 6, 7, 9, 6, 9, 5, 9, 4, 6, 7, 4}},
                    Sequence{-5, {-3, -3, -3, -4, -3, -4, -3, -4, -2, -3, -3, -2}}),
    [](const testing::TestParamInfo<Sequence>& info) {
        const std::int32_t bound = info.param.bound;
        return (bound < 0 ? "minus" : "") + std::to_string(bound < 0 ? -bound : bound);
    });

TEST(TileDraw, ZeroAndOneBoundsGiveZeroAndStillConsumeAWord)
{
    TileDraw draw;
    std::mt19937 reference(0);
    for (const std::int32_t bound : {0, 1, -1, 0, 1}) {
        EXPECT_EQ(draw.draw(bound), 0);
        reference();
    }
    EXPECT_EQ(draw.nextWord(), reference());
}

TEST(TileDraw, WordsFollowReferenceMt19937AcrossRegenerations)
{
    // Well past the 625th word, where the first regeneration after the
    // initial one happens, and past several more.
    TileDraw draw;
    std::mt19937 reference(0);
    for (int i = 0; i < 5 * TileDraw::kStateWords + 3; ++i) {
        ASSERT_EQ(draw.nextWord(), reference()) << "word " << i;
    }
}

TEST(TileDraw, The625thDrawContinuesWithoutASeam)
{
    TileDraw draw;
    std::mt19937 reference(0);
    for (int i = 0; i < 624; ++i) {
        static_cast<void>(draw.draw(10));
        reference();
    }
    const auto expected =
        static_cast<std::int32_t>((static_cast<std::uint64_t>(reference()) * 10) >> 32);
    EXPECT_EQ(draw.draw(10), expected);
}

TEST(TileDraw, DiscardPassesOverAsManyWordsAsTheReference)
{
    // From a fresh draw and from one part-way through its state, around the
    // 624-word regenerations and far past them.
    const std::uint64_t counts[] = {0, 1, 623, 624, 625, 1247, 1248, 3000017};
    for (const int before : {0, 5, 624}) {
        for (const std::uint64_t count : counts) {
            TileDraw draw(91);
            std::mt19937 reference(91);
            for (int i = 0; i < before; ++i) {
                static_cast<void>(draw.nextWord());
                reference();
            }
            draw.discard(count);
            reference.discard(count);
            for (int i = 0; i < 700; ++i) {
                ASSERT_EQ(draw.nextWord(), reference())
                    << "after " << before << " and a discard of " << count << ", word " << i;
            }
        }
    }
    // The unseeded draw is seeded with 0 first, as for its first word.
    TileDraw unseeded;
    std::mt19937 reference(0);
    unseeded.discard(1000);
    reference.discard(1000);
    EXPECT_EQ(unseeded.nextWord(), reference());
}

TEST(TileDraw, FillGivesTheSameWordsAsOneAtATime)
{
    // Chunk sizes that straddle the 624-word regeneration in different places.
    const std::size_t chunks[] = {0, 1, 623, 1, 624, 625, 7, 1247, 2000};
    TileDraw bulk;
    TileDraw single;
    for (const std::size_t size : chunks) {
        std::vector<std::uint32_t> words(size);
        bulk.fill(words);
        for (std::size_t i = 0; i < size; ++i) {
            ASSERT_EQ(words[i], single.nextWord()) << "chunk " << size << " word " << i;
        }
    }
    EXPECT_EQ(bulk.nextWord(), single.nextWord());
}

} // namespace
} // namespace gridora

namespace gridora {
namespace {

// The 32-bit form of the rule must agree with floor(m * r / 2^32) for every
// factor it takes: all of them, against words at both ends and in between.
TEST(DrawRule, SmallFactorFormAgreesWithTheRuleForEveryFactor)
{
    std::mt19937 pick(2024);
    std::vector<std::uint32_t> words = {
        0U, 1U, 0xFFFFU, 0x10000U, 0x7FFFFFFFU, 0x80000000U, 0xFFFF0000U, 0xFFFFFFFEU, 0xFFFFFFFFU};
    for (int i = 0; i < 23; ++i) {
        words.push_back(static_cast<std::uint32_t>(pick()));
    }
    for (std::uint32_t factor = 0; factor <= kMaxSmallFactor; ++factor) {
        for (const std::uint32_t word : words) {
            const auto expected = static_cast<std::uint32_t>((std::uint64_t{factor} * word) >> 32);
            if (scaleWordSmall(factor, word) != expected) {
                FAIL() << "factor " << factor << ", word " << word;
            }
        }
    }
}

} // namespace
} // namespace gridora
