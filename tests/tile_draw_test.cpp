// SPDX-License-Identifier: MIT

#include "core/draw_rule.h"
#include "core/jump_ahead.h"
#include "core/tile_draw.h"

#include "support/reference_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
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
    // The last two are jumps.
    const std::uint64_t counts[] = {
        0, 1, 623, 624, 625, 1247, 1248, 3000017, TileDraw::kJumpFrom, TileDraw::kJumpFrom + 3};
    for (const int before : {0, 5, 624, 1000}) {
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

// The shortest linear recurrence of a bit sequence, by Berlekamp-Massey, as
// the exponents of its characteristic polynomial, lowest first.
std::vector<int> shortestRecurrence(const std::vector<std::uint8_t>& bits)
{
    const std::size_t size = bits.size();
    std::vector<std::uint8_t> current(size + 1);
    std::vector<std::uint8_t> previous(size + 1);
    current[0] = previous[0] = 1;
    std::size_t length = 0;
    std::size_t gap = 1;
    for (std::size_t n = 0; n < size; ++n) {
        std::uint8_t discrepancy = bits[n];
        for (std::size_t i = 1; i <= length; ++i) {
            discrepancy ^= current[i] & bits[n - i];
        }
        if (discrepancy == 0) {
            ++gap;
            continue;
        }
        const std::vector<std::uint8_t> before = current;
        for (std::size_t i = 0; i + gap <= size; ++i) {
            current[i + gap] ^= previous[i];
        }
        if (2 * length <= n) {
            length = n + 1 - length;
            previous = before;
            gap = 1;
        } else {
            ++gap;
        }
    }
    std::vector<int> terms;
    for (std::size_t i = length + 1; i-- > 0;) {
        if (current[i] != 0) {
            terms.push_back(static_cast<int>(length - i));
        }
    }
    return terms;
}

TEST(JumpAhead, CharacteristicPolynomialIsTheShortestRecurrenceOfTheOutput)
{
    // Any one output bit of a state other than zero has the whole
    // characteristic polynomial as its shortest recurrence, since that
    // polynomial is irreducible; twice its degree of bits pin it down.
    for (const std::uint32_t seed : {5489U, 2026U}) {
        std::mt19937 reference(seed);
        std::vector<std::uint8_t> bits(std::size_t{2} * JumpPolynomial::kDegree);
        for (std::uint8_t& bit : bits) {
            bit = static_cast<std::uint8_t>((reference() >> (seed % 32)) & 1U);
        }
        const std::vector<int> found = shortestRecurrence(bits);
        std::vector<int> expected(characteristicTerms().begin(), characteristicTerms().end());
        expected.push_back(JumpPolynomial::kDegree);
        if (found != expected) {
            // The table for src/core/jump_ahead.cpp, as found here.
            std::ostringstream table;
            for (std::size_t i = 0; i + 1 < found.size(); ++i) {
                table << found[i] << ", ";
            }
            ADD_FAILURE() << "seed " << seed << ": degree " << found.back() << ", terms below it "
                          << table.str();
        }
    }
}

TEST(JumpAhead, PowersBelowTheDegreeStayAsTheyAre)
{
    for (const int n : {0, 1, 63, 64, 65, 9999, JumpPolynomial::kDegree - 1}) {
        SCOPED_TRACE(n);
        const JumpPolynomial power = jumpPolynomial(static_cast<std::uint64_t>(n));
        for (int i = 0; i < JumpPolynomial::kDegree; ++i) {
            ASSERT_EQ(power.coefficient(i), i == n) << "coefficient " << i;
        }
    }
    // x^19937 is the terms below the leading one.
    const JumpPolynomial leading = jumpPolynomial(JumpPolynomial::kDegree);
    const std::span<const std::uint16_t> terms = characteristicTerms();
    for (int i = 0; i < JumpPolynomial::kDegree; ++i) {
        ASSERT_EQ(leading.coefficient(i), std::find(terms.begin(), terms.end(), i) != terms.end())
            << "coefficient " << i;
    }
}

TEST(TileDraw, HugeSkipsOverlapTheirNeighbours)
{
    // Past any reference: skipping n and drawing k words must give the last
    // k words of skipping n - k and drawing 2k, around whole twists and at
    // the largest skip taken.
    constexpr std::uint64_t kLargest = (std::uint64_t{1} << 63) - 1;
    std::mt19937_64 pick(7);
    std::vector<std::uint64_t> skips = {kLargest, kLargest - 1, std::uint64_t{1} << 62,
                                        std::uint64_t{624} << 40, 1000000000000000000ULL};
    for (int i = 0; i < 4; ++i) {
        skips.push_back(pick() >> 1);
    }
    for (const std::uint32_t seed : {0U, 31337U}) {
        for (const std::uint64_t skip : skips) {
            for (const std::size_t k : {std::size_t{1}, std::size_t{624}, std::size_t{1001}}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", skip " + std::to_string(skip) +
                             ", k " + std::to_string(k));
                TileDraw far(seed);
                far.discard(skip);
                std::vector<std::uint32_t> tail(k);
                far.fill(tail);
                TileDraw near(seed);
                near.discard(skip - k);
                std::vector<std::uint32_t> both(2 * k);
                near.fill(both);
                ASSERT_TRUE(std::equal(tail.begin(), tail.end(), both.begin() + k));
            }
        }
    }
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

template <typename Kind> void expectFillKindsFollowsTheRule(std::span<const std::int32_t> factors)
{
    // Chunks around the vector loops' 8 and 32 words and across the
    // regeneration.
    const std::size_t chunks[] = {0, 1, 7, 8, 9, 31, 32, 33, 623, 1, 624, 625, 1247, 2000};
    for (const std::int32_t factor : factors) {
        TileDraw bulk(static_cast<std::uint32_t>(factor));
        TileDraw single(static_cast<std::uint32_t>(factor));
        for (const std::size_t size : chunks) {
            std::vector<Kind> kinds(size);
            bulk.fillKinds(std::span<Kind>(kinds), factor);
            for (std::size_t i = 0; i < size; ++i) {
                const std::uint32_t word = single.nextWord();
                ASSERT_EQ(kinds[i], test::referenceKind(factor, word))
                    << "factor " << factor << ", " << sizeof(Kind) << "-byte kinds, chunk " << size
                    << ", cell " << i;
                ASSERT_EQ(drawnKind(factor, word), test::referenceKind(factor, word));
            }
        }
        EXPECT_EQ(bulk.nextWord(), single.nextWord()) << "factor " << factor;
    }
}

TEST(TileDraw, FillKindsGivesEachWordsKindInEveryWidth)
{
    // Factors at both ends of each width's range and between, below zero too.
    const std::int32_t bytes[] = {0, 1, 2, 3, 10, 16, 17, 100, 255, 256, -1, -10, -255};
    const std::int32_t shorts[] = {0, 257, 1000, 65535, 65536, -1000, -65535};
    const std::int32_t words[] = {0,        65537,       1000000,        2147483647,
                                  -1000000, -2147483647, -2147483647 - 1};
    expectFillKindsFollowsTheRule<std::uint8_t>(bytes);
    expectFillKindsFollowsTheRule<std::uint16_t>(shorts);
    expectFillKindsFollowsTheRule<std::uint32_t>(words);
}

} // namespace
} // namespace gridora
