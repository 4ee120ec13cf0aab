// SPDX-License-Identifier: MIT

#include "formats/narrow_cells.h"

#include <cstring>

// The shuffles (SSSE3) are not in the x86-64 baseline: that function is built
// for them alone and used where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(GRIDORA_NO_CLONES)
#define GRIDORA_SHUFFLES 1
#include <immintrin.h>
#else
#define GRIDORA_SHUFFLES 0
#endif

namespace gridora {

NarrowCells::NarrowCells(const CellTexts& texts, TileKinds kinds) : m_lowest(kinds.lowest)
{
    if (!texts.available() || kinds.count > kStep) {
        return;
    }
    for (std::uint32_t kind = 0; kind < kinds.count; ++kind) {
        const std::string_view text = texts.lookup().text(kind);
        const std::size_t length = text.size();
        if (length < 1 || length > 2) {
            return;
        }
        m_first[kind] = static_cast<std::uint8_t>(text[0]);
        m_second[kind] = length == 2 ? static_cast<std::uint8_t>(text[1]) : 0;
        m_wide[kind] = length == 2 ? 0xFF : 0;
        m_oneCharacter = m_oneCharacter && length == 1;
    }
    constexpr std::uint8_t kZero = 0x80; // a shuffle index that gives 0
    // The high half's pairs lie eight bytes further on.
    for (std::size_t mask = 0; mask < kGroupMasks; ++mask) {
        Bytes& low = m_gather[0][mask];
        Bytes& high = m_gather[1][mask];
        low.fill(kZero);
        high.fill(kZero);
        std::size_t at = 0;
        for (std::size_t cell = 0; cell < kGroup; ++cell) {
            m_commas[mask][at++] = ',';
            const auto pair = static_cast<std::uint8_t>(cell * 2);
            low[at] = pair;
            high[at++] = pair + 8;
            if ((mask >> cell & 1U) != 0) {
                low[at] = pair + 1;
                high[at++] = pair + 9;
            }
        }
        m_lengths[mask] = static_cast<std::uint8_t>(at);
    }
    m_available = true;
#if GRIDORA_SHUFFLES
    m_shuffles = __builtin_cpu_supports("ssse3") != 0;
#endif
}

char* NarrowCells::write(char* out, const std::int32_t* values, std::size_t count) const noexcept
{
#if GRIDORA_SHUFFLES
    if (m_shuffles) {
        return writeShuffled(out, values, count);
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t kind = static_cast<std::uint32_t>(values[i] - m_lowest);
        out[0] = ',';
        out[1] = static_cast<char>(m_first[kind]);
        out[2] = static_cast<char>(m_second[kind]);
        out += m_wide[kind] != 0 ? 3 : 2;
    }
    return out;
}

#if GRIDORA_SHUFFLES

namespace {

// An unaligned load is baseline x86-64; the lambda below, which has no
// target of its own, can inline it.
inline __m128i load(const void* bytes) noexcept
{
    return _mm_loadu_si128(static_cast<const __m128i*>(bytes));
}

} // namespace

__attribute__((target("ssse3"))) char*
NarrowCells::writeShuffled(char* out, const std::int32_t* values, std::size_t count) const noexcept
{
    const __m128i first = load(m_first.data());
    const __m128i second = load(m_second.data());
    const __m128i wide = load(m_wide.data());
    const __m128i lowest = _mm_set1_epi32(m_lowest);
    const LineClaim claim = m_claim;
    const auto kindsAt = [&](std::size_t i) {
        const auto four = [&](std::size_t at) {
            return _mm_sub_epi32(load(values + i + at), lowest);
        };
        return _mm_packus_epi16(_mm_packs_epi32(four(0), four(4)),
                                _mm_packs_epi32(four(8), four(12)));
    };
    if (m_oneCharacter) {
        // Every text one character: a comma before each, 32 bytes a step.
        const __m128i commas = _mm_set1_epi8(',');
        for (std::size_t i = 0; i < count; i += kStep) {
            claim.ahead(out);
            const __m128i firsts = _mm_shuffle_epi8(first, kindsAt(i));
            const __m128i low = _mm_unpacklo_epi8(commas, firsts);
            const __m128i high = _mm_unpackhi_epi8(commas, firsts);
            std::memcpy(out, &low, sizeof low);
            std::memcpy(out + sizeof low, &high, sizeof high);
            out += 2 * sizeof low;
        }
        return out;
    }
    for (std::size_t i = 0; i < count; i += kStep) {
        claim.ahead(out);
        const __m128i kinds = kindsAt(i);
        const __m128i firsts = _mm_shuffle_epi8(first, kinds);
        const __m128i seconds = _mm_shuffle_epi8(second, kinds);
        const auto wideCells =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_shuffle_epi8(wide, kinds)));
        // Each cell's two characters side by side: cells 0 to 7, then 8 to 15.
        const __m128i lowPairs = _mm_unpacklo_epi8(firsts, seconds);
        const __m128i highPairs = _mm_unpackhi_epi8(firsts, seconds);
        for (std::size_t group = 0; group < kStep / kGroup; ++group) {
            const unsigned mask = wideCells >> (group * kGroup) & (kGroupMasks - 1);
            const __m128i text =
                _mm_or_si128(_mm_shuffle_epi8(group < 2 ? lowPairs : highPairs,
                                              load(m_gather[group % 2][mask].data())),
                             load(m_commas[mask].data()));
            std::memcpy(out, &text, sizeof text);
            out += m_lengths[mask];
        }
    }
    return out;
}

#endif

} // namespace gridora
