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

void TileDraw::fill(std::span<std::uint32_t> words)
{
    std::size_t done = 0;
    while (done < words.size()) {
        regenerateIfUsedUp();
        const auto available = static_cast<std::size_t>(kN - m_index);
        const std::size_t count = std::min(available, words.size() - done);
        temperRun(words.data() + done, m_state.data() + m_index, count);
        m_index += static_cast<int>(count);
        done += count;
    }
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

TileDraw& processTileDraw()
{
    static TileDraw draw;
    return draw;
}

} // namespace gridora
