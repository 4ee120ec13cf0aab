// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gridora {

// Pseudo-random tile numbers: MT19937, seeded with 0 on first use unless
// seeded with another number, so every fresh draw gives the same sequence.
// Seeding with 0 is the same as leaving it unseeded.
class TileDraw {
public:
    static constexpr int kStateWords = 624;

    TileDraw() = default;
    explicit TileDraw(std::uint32_t seed) { this->seed(seed); }

    // One tile number for the bound n; consumes exactly one word, whatever n is.
    [[nodiscard]] std::int32_t draw(std::int32_t bound);

    // The next word of the generator.
    [[nodiscard]] std::uint32_t nextWord();

    // The next words.size() words, in order: the same as as many nextWord() calls.
    void fill(std::span<std::uint32_t> words);

    // The kinds of the next kinds.size() words for the factor: the same as
    // fill() and then drawnKind(), drawn and scaled in one pass, in a type
    // that holds the factor's kinds.
    void fillKinds(std::span<std::uint8_t> kinds, std::int32_t factor);
    void fillKinds(std::span<std::uint16_t> kinds, std::int32_t factor);
    void fillKinds(std::span<std::uint32_t> kinds, std::int32_t factor);

    // From this many words on, discard() jumps instead of twisting through
    // them: about as long as twisting through this many takes.
    static constexpr std::uint64_t kJumpFrom = std::uint64_t{1} << 25;

    // Passes over the next count words, as that many nextWord() calls would,
    // at once for any count.
    void discard(std::uint64_t count);

private:
    static constexpr int kUnseeded = kStateWords + 1;

    void seed(std::uint32_t value);
    void regenerateIfUsedUp();
    // Calls run(done, raw, count) for the next count words in the state's
    // runs, untempered, done counted from the first; then moves past them.
    template <typename Run> void eachRaw(std::size_t count, Run run);
    template <typename Kind> void fillKindsOf(std::span<Kind> kinds, std::int32_t factor);

    std::array<std::uint32_t, kStateWords> m_state{};
    int m_index = kUnseeded;
};

} // namespace gridora
