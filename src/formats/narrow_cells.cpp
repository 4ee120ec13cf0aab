// SPDX-License-Identifier: MIT

#include "formats/narrow_cells.h"

#include "core/vector_clones.h"

#include <cstring>

namespace gridora {

// Turns a run of kind numbers into text, a comma and then one or two characters for each cell. The
// constructor does the lookup work once: it fills per-kind character tables and, for each of the
// 256 patterns of wide cells among eight, a shuffle that closes the gaps. It sets m_available
// last, so an early return leaves the object unavailable with its tables partly filled. write then
// picks the shuffling loop or the plain one, and both advance out by the same amount. Neither loop
// checks a kind against the tables' 16 entries.
NarrowCells::NarrowCells(const CellTexts& texts, TileKinds kinds)
{
    if (!texts.available() || kinds.count > kMaxKinds) {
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
        // A single two-character text rules out the fixed 64-byte step for the whole object.
        m_oneCharacter = m_oneCharacter && length == 1;
    }
    constexpr std::uint8_t kZero = 0x80; // a shuffle index that gives 0
    for (std::size_t mask = 0; mask < kGroupMasks; ++mask) {
        Half& gather = m_gather[mask];
        gather.fill(kZero);
        std::size_t at = 0;
        // With only cell 1 wide, the commas fall at 0, 2 and 5, and gather takes bytes 0, 2 and 3
        // for the characters between. The length is then 17; it runs from 16 with no wide cell to
        // 24 with eight.
        for (std::size_t cell = 0; cell < kGroup; ++cell) {
            m_commas[mask][at++] = ',';
            const auto pair = static_cast<std::uint8_t>(cell * 2);
            gather[at++] = pair;
            if ((mask >> cell & 1U) != 0) {
                gather[at++] = pair + 1;
            }
        }
        m_lengths[mask] = static_cast<std::uint8_t>(at);
    }
    m_available = true;
    m_shuffles = hasAvx2();
}

char* NarrowCells::write(char* out, const std::uint8_t* kinds, std::size_t count) const noexcept
{
#if GRIDORA_HAND_AVX2
    if (m_shuffles) {
        return writeShuffled(out, kinds, count);
    }
#endif
    return writePlain(out, kinds, count);
}

char* NarrowCells::writePlain(char* out, const std::uint8_t* kinds,
                              std::size_t count) const noexcept
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t kind = kinds[i];
        out[0] = ',';
        out[1] = static_cast<char>(m_first[kind]);
        // Stored even for a one-character text: the next cell's comma overwrites it, and after the
        // last cell it lands one byte past the end, within kRoom.
        out[2] = static_cast<char>(m_second[kind]);
        out += m_wide[kind] != 0 ? 3 : 2;
    }
    return out;
}

#if GRIDORA_HAND_AVX2

namespace {

__attribute__((target("avx2"))) inline __m256i load(const void* bytes) noexcept
{
    return _mm256_loadu_si256(static_cast<const __m256i*>(bytes));
}

// The same sixteen bytes in both halves, as a shuffle of 32 bytes indexes
// only within its half.
__attribute__((target("avx2"))) inline __m256i
table(const std::array<std::uint8_t, 16>& bytes) noexcept
{
    return _mm256_broadcastsi128_si256(
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data())));
}

__attribute__((target("avx2"))) inline void store(char* out, __m256i bytes) noexcept
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
}

} // namespace

__attribute__((target("avx2"))) char*
NarrowCells::writeShuffled(char* out, const std::uint8_t* kinds, std::size_t count) const noexcept
{
    const __m256i first = table(m_first);
    const __m256i second = table(m_second);
    const __m256i wide = table(m_wide);
    const auto kindsAt = [&](std::size_t i) __attribute__((target("avx2")))
    {
        return load(kinds + i);
    };
    if (m_oneCharacter) {
        // Every text one character: a comma before each, 64 bytes a step.
        const __m256i commas = _mm256_set1_epi8(',');
        // Each step loads 32 kinds whatever is left, hence count must be a multiple of kStep.
        for (std::size_t i = 0; i < count; i += kStep) {
            const __m256i firsts = _mm256_shuffle_epi8(first, kindsAt(i));
            // Cells 0 to 7 and 16 to 23, then 8 to 15 and 24 to 31.
            const __m256i low = _mm256_unpacklo_epi8(commas, firsts);
            const __m256i high = _mm256_unpackhi_epi8(commas, firsts);
            // 0x20 joins the two low halves, cells 0 to 15, and 0x31 the two high ones, cells 16
            // to 31, which restores the cell order.
            store(out, _mm256_permute2x128_si256(low, high, 0x20));
            store(out + 32, _mm256_permute2x128_si256(low, high, 0x31));
            out += 64;
        }
        return out;
    }
    for (std::size_t i = 0; i < count; i += kStep) {
        const __m256i cells = kindsAt(i);
        const __m256i firsts = _mm256_shuffle_epi8(first, cells);
        const __m256i seconds = _mm256_shuffle_epi8(second, cells);
        // Bit i is set where cell i is wide, as movemask takes the top bit of each 0xFF.
        const auto wideCells =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_shuffle_epi8(wide, cells)));
        // Each cell's two characters side by side: in the low half cells 0
        // to 7 and 16 to 23, in the high half 8 to 15 and 24 to 31.
        const __m256i lowPairs = _mm256_unpacklo_epi8(firsts, seconds);
        const __m256i highPairs = _mm256_unpackhi_epi8(firsts, seconds);
        // Each group's pairs in both halves of a vector, for one shuffle.
        const __m256i groups[] = {
            _mm256_permute4x64_epi64(lowPairs, 0x44), _mm256_permute4x64_epi64(highPairs, 0x44),
            _mm256_permute4x64_epi64(lowPairs, 0xEE), _mm256_permute4x64_epi64(highPairs, 0xEE)};
        for (std::size_t group = 0; group < kStep / kGroup; ++group) {
            const std::uint32_t mask = wideCells >> (group * kGroup) & (kGroupMasks - 1);
            // The shuffle leaves 0 where a comma belongs and m_commas is 0 elsewhere, so the OR
            // merges them. Output bytes from 16 on draw on the upper half: with all eight wide,
            // cell 5's first character is byte 16.
            const __m256i text =
                _mm256_or_si256(_mm256_shuffle_epi8(groups[group], load(m_gather[mask].data())),
                                load(m_commas[mask].data()));
            // Stores 32 bytes but advances by 16 to 24, so the next group overwrites the surplus;
            // after the last group at most 16 bytes spill over, which is kRoom.
            store(out, text);
            out += m_lengths[mask];
        }
    }
    return out;
}

#endif

} // namespace gridora
