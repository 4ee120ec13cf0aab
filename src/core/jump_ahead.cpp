// SPDX-License-Identifier: MIT

#include "core/jump_ahead.h"

#include <algorithm>
#include <bit>

namespace gridora {
namespace {

constexpr int kDegree = JumpPolynomial::kDegree;
constexpr std::size_t kWords = JumpPolynomial::kWords;

// The minimal polynomial of the generator's output bits, found by
// Berlekamp-Massey; tile_draw_test derives it again from std::mt19937 and
// prints it in this form should it ever differ.
constexpr std::array<std::uint16_t, 134> kTerms{
    0,     1189,  1416,  1585,  1643,  1870,  2493,  2773,  3000,  3227,  3454,  3681,  3908,
    4135,  4362,  4753,  5661,  6337,  6569,  7129,  7477,  7525,  7583,  7752,  7979,  8206,
    9505,  9901,  9969,  10128, 10693, 10761, 10920, 11089, 11147, 11157, 11215, 11321, 11374,
    11384, 11485, 11611, 11712, 11717, 11838, 11881, 11944, 11997, 12277, 12335, 12393, 12504,
    12509, 12620, 12673, 12731, 12736, 12789, 12905, 12958, 12963, 13137, 13185, 13190, 13243,
    13301, 13412, 13528, 13533, 13639, 13697, 13760, 13813, 13866, 14093, 14151, 14209, 14320,
    14325, 14436, 14547, 14552, 14605, 14721, 14774, 14779, 14953, 15001, 15006, 15059, 15117,
    15228, 15344, 15349, 15455, 15513, 15576, 15629, 15682, 15909, 15967, 16025, 16136, 16141,
    16252, 16363, 16368, 16421, 16537, 16590, 16595, 16817, 16822, 16875, 16933, 17044, 17160,
    17271, 17329, 17445, 17498, 17725, 17783, 17841, 17952, 18068, 18179, 18237, 18406, 18633,
    18691, 18860, 19087, 19314,
};

// A product of two such polynomials, before its reduction.
using Product = std::array<std::uint64_t, 2 * kWords>;

// The reduction folds kBlock words at a time onto lower ones: every term
// stays far enough below the leading one that a fold lands below its block.
constexpr std::size_t kBlock = 8;
static_assert(kTerms.back() + 64 * (kBlock + 1) <= kDegree);

// XORs the coefficients of the count words at from onto those from bit on.
void addRun(std::uint64_t* words, std::size_t bit, const std::uint64_t* from, std::size_t count)
{
    std::uint64_t* const to = words + bit / 64;
    const auto shift = static_cast<unsigned>(bit % 64);
    if (shift == 0) {
        for (std::size_t i = 0; i < count; ++i) {
            to[i] ^= from[i];
        }
        return;
    }
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < count; ++i) {
        to[i] ^= (from[i] << shift) | carry;
        carry = from[i] >> (64 - shift);
    }
    to[count] ^= carry;
}

// The 32 bits of half spread to the even bits of a word: its square.
std::uint64_t spread(std::uint32_t half)
{
    std::uint64_t x = half;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFULL;
    x = (x | (x << 8)) & 0x00FF00FF00FF00FFULL;
    x = (x | (x << 4)) & 0x0F0F0F0F0F0F0F0FULL;
    x = (x | (x << 2)) & 0x3333333333333333ULL;
    x = (x | (x << 1)) & 0x5555555555555555ULL;
    return x;
}

// x^k for k >= kDegree is x^(k - kDegree) times the lower terms: folded from
// the top down, a block of words at a time.
void reduce(Product& product, JumpPolynomial& result)
{
    constexpr std::size_t kTopWord = kDegree / 64;
    constexpr auto kTopBit = static_cast<unsigned>(kDegree % 64);
    std::array<std::uint64_t, kBlock> block{};
    for (std::size_t end = product.size(); end > kTopWord + 1;) {
        const std::size_t begin = std::max(end - std::min(end, kBlock), kTopWord + 1);
        const std::size_t count = end - begin;
        std::copy_n(product.begin() + static_cast<std::ptrdiff_t>(begin), count, block.begin());
        std::fill_n(product.begin() + static_cast<std::ptrdiff_t>(begin), count, 0);
        for (const std::uint16_t term : kTerms) {
            addRun(product.data(), begin * 64 - kDegree + term, block.data(), count);
        }
        end = begin;
    }
    const std::uint64_t top = product[kTopWord] >> kTopBit;
    product[kTopWord] &= (std::uint64_t{1} << kTopBit) - 1;
    for (const std::uint16_t term : kTerms) {
        addRun(product.data(), term, &top, 1);
    }
    std::copy_n(product.begin(), kWords, result.bits.begin());
}

void square(JumpPolynomial& polynomial, Product& scratch)
{
    for (std::size_t i = 0; i < kWords; ++i) {
        const std::uint64_t word = polynomial.bits[i];
        scratch[2 * i] = spread(static_cast<std::uint32_t>(word));
        scratch[2 * i + 1] = spread(static_cast<std::uint32_t>(word >> 32));
    }
    reduce(scratch, polynomial);
}

void timesX(JumpPolynomial& polynomial)
{
    std::uint64_t carry = 0;
    for (std::uint64_t& word : polynomial.bits) {
        const std::uint64_t next = word >> 63;
        word = (word << 1) | carry;
        carry = next;
    }
    constexpr std::size_t kTopWord = kDegree / 64;
    constexpr std::uint64_t kLeading = std::uint64_t{1} << (kDegree % 64);
    if ((polynomial.bits[kTopWord] & kLeading) != 0) {
        polynomial.bits[kTopWord] ^= kLeading;
        for (const std::uint16_t term : kTerms) {
            polynomial.bits[term / 64] ^= std::uint64_t{1} << (term % 64);
        }
    }
}

} // namespace

std::span<const std::uint16_t> characteristicTerms() noexcept
{
    return kTerms;
}

JumpPolynomial jumpPolynomial(std::uint64_t n) noexcept
{
    // From the top bit of n down: square, and times x where the bit is set.
    JumpPolynomial result;
    result.bits[0] = 1;
    Product scratch{};
    for (int bit = static_cast<int>(std::bit_width(n)) - 1; bit >= 0; --bit) {
        square(result, scratch);
        if (((n >> bit) & 1U) != 0) {
            timesX(result);
        }
    }
    return result;
}

} // namespace gridora
