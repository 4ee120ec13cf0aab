// SPDX-License-Identifier: MIT

#include "core/tile_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace gridora {
namespace {

// Each count's skip from a fresh draw against the standard library's
// discard, which steps through every word: the reference walks on from one
// count to the next, so each seed costs its largest count once.
void expectSkipsMatch(std::uint32_t seed, const std::vector<std::uint64_t>& counts)
{
    std::mt19937 reference(seed);
    std::uint64_t walked = 0;
    for (const std::uint64_t count : counts) {
        reference.discard(count - walked);
        walked = count;
        TileDraw draw(seed);
        draw.discard(count);
        std::mt19937 next = reference;
        for (int i = 0; i < 2 * TileDraw::kStateWords + 7; ++i) {
            ASSERT_EQ(draw.nextWord(), next())
                << "seed " << seed << ", skip " << count << ", word " << i;
        }
    }
}

class SkipAgainstTheStandardLibrary : public testing::TestWithParam<std::uint32_t> {};

TEST_P(SkipAgainstTheStandardLibrary, GivesTheSameWordsAfterEveryCount)
{
    // Below and above where stepping gives way to jumping, and far on.
    expectSkipsMatch(GetParam(), {0, 1, 623, 624, 625, TileDraw::kJumpFrom - 1, TileDraw::kJumpFrom,
                                  TileDraw::kJumpFrom + 1, 123456789, 268435459});
}

INSTANTIATE_TEST_SUITE_P(Seeds, SkipAgainstTheStandardLibrary,
                         testing::Values(0U, 1U, 5489U, 4294967295U));

TEST(SkipAgainstTheStandardLibrary, TenBillionFromTheWindowsSeed)
{
    expectSkipsMatch(0, {999999937, 10000000000ULL});
}

} // namespace
} // namespace gridora
