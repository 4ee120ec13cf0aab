// SPDX-License-Identifier: MIT

#include "generator/separated_cells.h"

#include "generator/cell_format.h"
#include "generator/draw_rule.h"
#include "generator/vector_clones.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace gridora {
namespace {

// The kind of each word drawn with factor: the tile number minus lowest.
GRIDORA_VECTOR_CLONES void kindsOfWords(std::uint32_t* __restrict kinds,
                                        const std::uint32_t* __restrict words, std::size_t count,
                                        std::int32_t factor, std::int32_t lowest) noexcept
{
    // A bound of zero or more draws from 0 up, so the scaled word is the kind;
    // the table's bounds are all small.
    if (factor >= 0 && static_cast<std::uint32_t>(factor) <= kMaxSmallFactor) {
        const auto unsignedFactor = static_cast<std::uint32_t>(factor);
        for (std::size_t i = 0; i < count; ++i) {
            kinds[i] = scaleWordSmall(unsignedFactor, words[i]);
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        kinds[i] = static_cast<std::uint32_t>(scaleWord(factor, words[i]) - lowest);
    }
}

} // namespace

SeparatedCells::SeparatedCells(TileKinds kinds, std::int32_t offset)
    : m_lowest(kinds.lowest), m_offset(offset)
{
    if (kinds.count > kMaxTableKinds) {
        return;
    }
    // ",-4095" is the longest text that can come here: it fits a slot.
    // One slot more: a row's first cell is read from its slot's second byte.
    m_texts.resize((std::size_t{kinds.count} + 1) * kSlot);
    m_lengths.resize(kinds.count);
    for (std::uint32_t kind = 0; kind < kinds.count; ++kind) {
        char* const slot = m_texts.data() + std::size_t{kind} * kSlot;
        slot[0] = ',';
        const char* end =
            formatCell(slot + 1, kinds.lowest + static_cast<std::int32_t>(kind) + offset);
        m_lengths[kind] = static_cast<std::uint8_t>(end - slot);
    }
    if (kinds.count > kMaxPairKinds) {
        return;
    }
    // Pairs are found by shifting rather than multiplying: rows of 64.
    m_pairTexts.resize(std::size_t{kMaxPairKinds} * kMaxPairKinds * kSlot);
    m_pairLengths.resize(std::size_t{kMaxPairKinds} * kMaxPairKinds);
    for (std::size_t first = 0; first < kinds.count; ++first) {
        for (std::size_t second = 0; second < kinds.count; ++second) {
            const std::size_t pair = first * kMaxPairKinds + second;
            char* const slot = m_pairTexts.data() + pair * kSlot;
            const std::size_t firstLength = m_lengths[first];
            std::memcpy(slot, m_texts.data() + first * kSlot, firstLength);
            std::memcpy(slot + firstLength, m_texts.data() + second * kSlot, m_lengths[second]);
            m_pairLengths[pair] = static_cast<std::uint8_t>(firstLength + m_lengths[second]);
        }
    }
    if (kinds.count > kMaxTripleKinds) {
        return;
    }
    // Rows of exactly the kinds' count, so that the table stays small.
    const std::size_t k = kinds.count;
    m_tripleKinds = kinds.count;
    m_tripleTexts.resize(k * k * k * kTripleSlot);
    m_tripleLengths.resize(k * k * k);
    for (std::size_t triple = 0; triple < k * k * k; ++triple) {
        char* p = m_tripleTexts.data() + triple * kTripleSlot;
        for (const std::size_t kind : {triple / (k * k), triple / k % k, triple % k}) {
            std::memcpy(p, m_texts.data() + kind * kSlot, m_lengths[kind]);
            p += m_lengths[kind];
        }
        m_tripleLengths[triple] =
            static_cast<std::uint8_t>(p - (m_tripleTexts.data() + triple * kTripleSlot));
    }
}

void SeparatedCells::append(LargeBlockWriter& out, std::span<const std::int32_t> values,
                            bool& atStart)
{
    if (m_texts.empty()) {
        appendFormatted(out, values, atStart);
        return;
    }
    appendLookedUp(
        out, values.size(),
        [&](std::size_t i) { return static_cast<std::uint32_t>(values[i] - m_lowest); }, atStart);
}

void SeparatedCells::appendWords(LargeBlockWriter& out, std::span<const std::uint32_t> words,
                                 std::int32_t factor, bool& atStart)
{
    if (m_texts.empty()) {
        std::array<std::int32_t, 1024> values{};
        while (!words.empty()) {
            const std::size_t count = std::min(words.size(), values.size());
            for (std::size_t i = 0; i < count; ++i) {
                values[i] = scaleWord(factor, words[i]);
            }
            appendFormatted(out, {values.data(), count}, atStart);
            words = words.subspan(count);
        }
        return;
    }
    // The kinds first, in a loop that vectorises; then their texts.
    while (!words.empty()) {
        const std::size_t count = std::min(words.size(), m_kinds.size());
        kindsOfWords(m_kinds.data(), words.data(), count, factor, m_lowest);
        appendLookedUp(
            out, count, [this](std::size_t i) { return m_kinds[i]; }, atStart);
        words = words.subspan(count);
    }
}

template <typename KindOf>
void SeparatedCells::appendLookedUp(LargeBlockWriter& out, std::size_t count, KindOf kindOf,
                                    bool& atStart)
{
    // Every slot is copied whole and only its length counts, so a run keeps
    // one slot of room at its end. Runs go straight into the writer's buffer
    // where it has the room, else through a run of their own.
    const std::size_t cellsPerRun = m_run.size() / kSlot - kTripleSlot / kSlot;
    const char* const texts = m_texts.data();
    const std::uint8_t* const lengths = m_lengths.data();
    for (std::size_t done = 0; done < count;) {
        const std::size_t end = std::min(count, done + cellsPerRun);
        const std::span<char> room = out.room();
        const bool inPlace = room.size() >= m_run.size();
        char* const start = inPlace ? room.data() : m_run.data();
        char* p = start;
        std::size_t i = done;
        // A row's first cell has no comma before it.
        if (atStart) {
            const std::uint32_t kind = kindOf(i++);
            std::memcpy(p, texts + std::size_t{kind} * kSlot + 1, kSlot);
            p += lengths[kind] - 1;
            atStart = false;
        }
        if (!m_tripleTexts.empty()) {
            const char* const tripleTexts = m_tripleTexts.data();
            const std::uint8_t* const tripleLengths = m_tripleLengths.data();
            const std::size_t k = m_tripleKinds;
            for (; i + 2 < end; i += 3) {
                const std::size_t triple = (kindOf(i) * k + kindOf(i + 1)) * k + kindOf(i + 2);
                std::memcpy(p, tripleTexts + triple * kTripleSlot, kTripleSlot);
                p += tripleLengths[triple];
            }
        }
        if (!m_pairTexts.empty()) {
            const char* const pairTexts = m_pairTexts.data();
            const std::uint8_t* const pairLengths = m_pairLengths.data();
            for (; i + 1 < end; i += 2) {
                const std::size_t pair = std::size_t{kindOf(i)} << kPairShift | kindOf(i + 1);
                std::memcpy(p, pairTexts + pair * kSlot, kSlot);
                p += pairLengths[pair];
            }
        }
        for (; i < end; ++i) {
            const std::uint32_t kind = kindOf(i);
            std::memcpy(p, texts + std::size_t{kind} * kSlot, kSlot);
            p += lengths[kind];
        }
        const auto used = static_cast<std::size_t>(p - start);
        if (inPlace) {
            out.commit(used);
        } else {
            out.append({start, used});
        }
        done = end;
    }
}

void SeparatedCells::appendFormatted(LargeBlockWriter& out, std::span<const std::int32_t> values,
                                     bool& atStart)
{
    // Formatted a run at a time, each run appended whole.
    std::size_t i = 0;
    while (i < values.size()) {
        char* p = m_run.data();
        char* const last = m_run.data() + m_run.size() - (kMaxCellChars + 1);
        for (; i < values.size() && p <= last; ++i) {
            if (!atStart) {
                *p++ = ',';
            }
            atStart = false;
            p = formatCell(p, values[i] + m_offset);
        }
        out.append({m_run.data(), static_cast<std::size_t>(p - m_run.data())});
    }
}

} // namespace gridora
