// SPDX-License-Identifier: MIT

#include "core/tile_draw.h"

#include "core/draw_rule.h"
#include "core/jump_ahead.h"
#include "core/vector_clones.h"

#include <algorithm>
#include <cstddef>

namespace gridora {
namespace {

constexpr int kN = TileDraw::kStateWords;
constexpr int kM = 397;

constexpr std::uint32_t twistPair(std::uint32_t current, std::uint32_t next, std::uint32_t far)
{
    const std::uint32_t y = (current & 0x80000000U) | (next & 0x7FFFFFFFU);
    return far ^ (y >> 1) ^ ((0U - (y & 1U)) & 0x9908B0DFU);
}

constexpr std::uint32_t temper(std::uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680U;
    y ^= (y << 15) & 0xEFC60000U;
    y ^= y >> 18;
    return y;
}

// The three runs keep every read either before or well behind the writes,
// so each of them vectorises.
GRIDORA_VECTOR_CLONES void twist(std::uint32_t* mt)
{
    for (int i = 0; i < kN - kM; ++i) {
        mt[i] = twistPair(mt[i], mt[i + 1], mt[i + kM]);
    }
    for (int i = kN - kM; i < kN - 1; ++i) {
        mt[i] = twistPair(mt[i], mt[i + 1], mt[i + kM - kN]);
    }
    mt[kN - 1] = twistPair(mt[kN - 1], mt[0], mt[kM - 1]);
}

GRIDORA_VECTOR_CLONES void temperRun(std::uint32_t* __restrict out,
                                     const std::uint32_t* __restrict raw, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = temper(raw[i]);
    }
}

// Tempers and scales a run of words into kinds (drawnKind), the loop split
// on the factor's sign so that each half vectorises; and, for bytes of a
// factor from 0 to 256 where the processor has AVX2, the same by hand, as
// the compiler narrows words to bytes slowly.
template <typename Kind>
inline void temperKindsRun(Kind* __restrict out, const std::uint32_t* __restrict raw,
                           std::size_t count, std::int32_t factor)
{
    if (factor >= 0) {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = static_cast<Kind>(drawnKind(factor, temper(raw[i])));
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = static_cast<Kind>(drawnKind(factor, temper(raw[i])));
        }
    }
}

GRIDORA_VECTOR_CLONES void temperKinds(std::uint8_t* __restrict out,
                                       const std::uint32_t* __restrict raw, std::size_t count,
                                       std::int32_t factor)
{
    temperKindsRun(out, raw, count, factor);
}

GRIDORA_VECTOR_CLONES void temperKinds(std::uint16_t* __restrict out,
                                       const std::uint32_t* __restrict raw, std::size_t count,
                                       std::int32_t factor)
{
    temperKindsRun(out, raw, count, factor);
}

GRIDORA_VECTOR_CLONES void temperKinds(std::uint32_t* __restrict out,
                                       const std::uint32_t* __restrict raw, std::size_t count,
                                       std::int32_t factor)
{
    temperKindsRun(out, raw, count, factor);
}

#if GRIDORA_HAND_AVX2

// Eight words' tile numbers, each in its own 32-bit lane.
__attribute__((target("avx2"))) inline __m256i temperScaleEight(const std::uint32_t* words,
                                                                __m256i factors) noexcept
{
    __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words));
    y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 11));
    y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 7),
                                             _mm256_set1_epi32(static_cast<int>(0x9D2C5680U))));
    y = _mm256_xor_si256(y, _mm256_and_si256(_mm256_slli_epi32(y, 15),
                                             _mm256_set1_epi32(static_cast<int>(0xEFC60000U))));
    y = _mm256_xor_si256(y, _mm256_srli_epi32(y, 18));
    // The high half of factor * word, for the even lanes and the odd.
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(y, factors), 32);
    const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(y, 32), factors);
    return _mm256_blend_epi32(even, odd, 0xAA);
}

// The largest factor whose kinds the hand-written loop gives as bytes.
constexpr std::int32_t kMaxHandFactor = 256;

__attribute__((target("avx2"))) void temperKindsAvx2(std::uint8_t* __restrict out,
                                                     const std::uint32_t* __restrict raw,
                                                     std::size_t count, std::int32_t factor)
{
    const __m256i factors = _mm256_set1_epi32(factor);
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i low = _mm256_packs_epi32(temperScaleEight(raw + i, factors),
                                               temperScaleEight(raw + i + 8, factors));
        const __m256i high = _mm256_packs_epi32(temperScaleEight(raw + i + 16, factors),
                                                temperScaleEight(raw + i + 24, factors));
        // The packs work within each 128-bit half: put the four pieces in order.
        const __m256i bytes = _mm256_permutevar8x32_epi32(
            _mm256_packus_epi16(low, high), _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), bytes);
    }
    for (; i + 8 <= count; i += 8) {
        const __m256i words =
            _mm256_packs_epi32(temperScaleEight(raw + i, factors), _mm256_setzero_si256());
        const __m128i bytes =
            _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
        const __m128i ordered = _mm_shuffle_epi32(bytes, 0x08); // dwords 0 and 2
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), ordered);
    }
    temperKindsRun(out + i, raw + i, count - i, factor);
}

#endif

using State = std::array<std::uint32_t, kN>;

// The 624 words from the next one to be read on: the rest of this state and
// the start of the next, which is a state of its own as a twist leaves it.
State windowAt(const State& state, int index)
{
    State next = state;
    twist(next.data());
    State window{};
    const auto rest = static_cast<std::ptrdiff_t>(kN - index);
    std::copy(state.begin() + index, state.end(), window.begin());
    std::copy_n(next.begin(), index, window.begin() + rest);
    return window;
}

GRIDORA_VECTOR_CLONES void addWords(std::uint32_t* __restrict to,
                                    const std::uint32_t* __restrict from, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        to[i] ^= from[i];
    }
}

// g(A) applied to the window, A the step from one word to the next, by
// Horner's rule: one step of the recurrence per coefficient, and the window
// added where the coefficient is 1. The sum lives in a ring of 624 words
// whose start moves on by one each step.
State applied(const JumpPolynomial& g, const State& window)
{
    State sum{};
    int start = 0;
    for (int i = JumpPolynomial::kDegree - 1; i >= 0; --i) {
        const auto at = [&](int k) { return sum[static_cast<std::size_t>((start + k) % kN)]; };
        sum[static_cast<std::size_t>(start)] = twistPair(at(0), at(1), at(kM));
        start = (start + 1) % kN;
        if (g.coefficient(i)) {
            const auto first = static_cast<std::size_t>(kN - start);
            addWords(sum.data() + start, window.data(), first);
            addWords(sum.data(), window.data() + first, static_cast<std::size_t>(start));
        }
    }
    State state{};
    std::rotate_copy(sum.begin(), sum.begin() + start, sum.end(), state.begin());
    return state;
}

} // namespace

void TileDraw::seed(std::uint32_t value)
{
    m_state[0] = value;
    for (std::uint32_t i = 1; i < static_cast<std::uint32_t>(kN); ++i) {
        const std::uint32_t previous = m_state[i - 1];
        m_state[i] = 1812433253U * (previous ^ (previous >> 30)) + i;
    }
    m_index = kN;
}

void TileDraw::regenerateIfUsedUp()
{
    if (m_index == kUnseeded) {
        seed(0);
    }
    if (m_index >= kN) {
        twist(m_state.data());
        m_index = 0;
    }
}

std::uint32_t TileDraw::nextWord()
{
    regenerateIfUsedUp();
    return temper(m_state[static_cast<std::size_t>(m_index++)]);
}

std::int32_t TileDraw::draw(std::int32_t bound)
{
    return scaleWord(drawFactor(bound), nextWord());
}

template <typename Run> void TileDraw::eachRaw(std::size_t count, Run run)
{
    std::size_t done = 0;
    while (done < count) {
        regenerateIfUsedUp();
        const auto available = static_cast<std::size_t>(kN - m_index);
        const std::size_t step = std::min(available, count - done);
        run(done, m_state.data() + m_index, step);
        m_index += static_cast<int>(step);
        done += step;
    }
}

void TileDraw::fill(std::span<std::uint32_t> words)
{
    eachRaw(words.size(), [&](std::size_t done, const std::uint32_t* raw, std::size_t count) {
        temperRun(words.data() + done, raw, count);
    });
}

template <typename Kind> void TileDraw::fillKindsOf(std::span<Kind> kinds, std::int32_t factor)
{
    eachRaw(kinds.size(), [&](std::size_t done, const std::uint32_t* raw, std::size_t count) {
        Kind* const out = kinds.data() + done;
#if GRIDORA_HAND_AVX2
        if constexpr (sizeof(Kind) == 1) {
            if (factor >= 0 && factor <= kMaxHandFactor && hasAvx2()) {
                temperKindsAvx2(out, raw, count, factor);
                return;
            }
        }
#endif
        temperKinds(out, raw, count, factor);
    });
}

void TileDraw::fillKinds(std::span<std::uint8_t> kinds, std::int32_t factor)
{
    fillKindsOf(kinds, factor);
}

void TileDraw::fillKinds(std::span<std::uint16_t> kinds, std::int32_t factor)
{
    fillKindsOf(kinds, factor);
}

void TileDraw::fillKinds(std::span<std::uint32_t> kinds, std::int32_t factor)
{
    fillKindsOf(kinds, factor);
}

void TileDraw::discard(std::uint64_t count)
{
    if (count >= kJumpFrom) {
        // Every window reached from a seed has been stepped into at least
        // once, so it lies where the characteristic polynomial annihilates
        // the step, and x^count modulo it is exactly count steps.
        regenerateIfUsedUp();
        m_state = applied(jumpPolynomial(count), windowAt(m_state, m_index));
        m_index = 0;
        return;
    }
    // Whole states are only twisted: a word nobody reads needs no tempering.
    while (count > 0) {
        regenerateIfUsedUp();
        const auto step = std::min(static_cast<std::uint64_t>(kN - m_index), count);
        m_index += static_cast<int>(step);
        count -= step;
    }
}

} // namespace gridora
