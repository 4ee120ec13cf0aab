// SPDX-License-Identifier: MIT

#include "generator/separated_cells.h"

#include "generator/cell_format.h"
#include "generator/draw_rule.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace gridora {

// Writes comma-separated decimals, from tables of ready texts where the kinds are few and by
// formatting otherwise. The constructor joins the single texts, each with its comma in front, into
// pairs and, for still fewer kinds, triples; append() then picks the path. Looked-up cells go
// through the widest table first and leave the remainder to the narrower ones. Both paths use
// m_run as scratch space, and the caller's atStart flag carries the comma state from one call to
// the next.
SeparatedCells::SeparatedCells(TileKinds kinds, std::int32_t offset)
    : m_lowest(kinds.lowest), m_offset(offset), m_single(kinds, offset, ","),
      m_narrow(m_single, kinds)
{
    if (kinds.count > kMaxPairKinds) {
        return;
    }
    // Pairs are found by shifting rather than multiplying: rows of 64.
    m_pairTexts.resize(std::size_t{kMaxPairKinds} * kMaxPairKinds * kSlot);
    // The lengths stand in a table of their own, since a pair can fill its slot to the last byte
    // and leave no room for one there.
    m_pairLengths.resize(std::size_t{kMaxPairKinds} * kMaxPairKinds);
    for (std::size_t first = 0; first < kinds.count; ++first) {
        for (std::size_t second = 0; second < kinds.count; ++second) {
            // The second kind stays below 64, so no two pairs share an index: kinds 3 and 5 give 3
            // * 64 + 5 = 197.
            const std::size_t pair = first * kMaxPairKinds + second;
            char* const slot = m_pairTexts.data() + pair * kSlot;
            const std::size_t firstLength = m_single.length(first);
            std::memcpy(slot, m_single.slot(first), firstLength);
            std::memcpy(slot + firstLength, m_single.slot(second), m_single.length(second));
            m_pairLengths[pair] = static_cast<std::uint8_t>(firstLength + m_single.length(second));
        }
    }
    if (kinds.count > kMaxTripleKinds) {
        return;
    }
    // Rows of exactly the kinds' count, so that the table stays small.
    const std::size_t k = kinds.count;
    m_tripleKinds = kinds.count;
    m_tripleTexts.resize(k * k * k * kTripleSlot);
    for (std::size_t triple = 0; triple < k * k * k; ++triple) {
        char* const slot = m_tripleTexts.data() + triple * kTripleSlot;
        char* p = slot;
        // The index is split into three digits in base k, the first cell's kind highest: with k =
        // 4, triple 27 is 1 * 16 + 2 * 4 + 3, so kinds 1, 2 and 3.
        for (const std::size_t kind : {triple / (k * k), triple / k % k, triple % k}) {
            std::memcpy(p, m_single.slot(kind), m_single.length(kind));
            p += m_single.length(kind);
        }
        slot[kTripleSlot - 1] = static_cast<char>(p - slot);
    }
}

void SeparatedCells::append(LargeBlockWriter& out, std::span<const std::int32_t> values,
                            bool& atStart)
{
    if (!m_single.available()) {
        appendFormatted(out, values, atStart);
        return;
    }
    appendLookedUp(out, values, atStart);
}

void SeparatedCells::appendLookedUp(LargeBlockWriter& out, std::span<const std::int32_t> values,
                                    bool& atStart)
{
    const std::int32_t lowest = m_lowest;
    const auto kindOf = [values, lowest](std::size_t i) {
        // The offset is not added here, as the texts already contain it; with a lowest of -5, the
        // value -3 is kind 2.
        return static_cast<std::uint32_t>(values[i] - lowest);
    };
    const std::size_t count = values.size();
    // Every slot is copied whole and only its length counts, so a run keeps
    // one slot of room at its end. Runs go straight into the writer's buffer
    // where it has the room, else through a run of their own.
    const std::size_t cellsPerRun = m_run.size() / kSlot - kTripleSlot / kSlot;
    const char* const texts = m_single.slot(0);
    for (std::size_t done = 0; done < count;) {
        const std::size_t end = std::min(count, done + cellsPerRun);
        const std::span<char> room = out.room();
        // Asks for the room of a full run even when fewer cells are left, so the bound behind
        // cellsPerRun holds for both targets.
        const bool inPlace = room.size() >= m_run.size();
        char* const start = inPlace ? room.data() : m_run.data();
        char* p = start;
        std::size_t i = done;
        // A row's first cell has no comma before it.
        if (atStart) {
            const std::uint32_t kind = kindOf(i++);
            // Starting one byte into the slot skips the comma, and the length shrinks to match:
            // ",7" has length 2 and advances p by 1.
            std::memcpy(p, texts + std::size_t{kind} * kSlot + 1, kSlot);
            p += m_single.length(kind) - 1;
            atStart = false;
        }
        if (m_narrow.available()) {
            // Rounded down to whole steps; the cells beyond the last whole step fall to the loops
            // below.
            const std::size_t inSteps = (end - i) / NarrowCells::kStep * NarrowCells::kStep;
            p = m_narrow.write(p, values.data() + i, inSteps);
            i += inSteps;
        }
        if (!m_tripleTexts.empty()) {
            const char* const tripleTexts = m_tripleTexts.data();
            const std::size_t k = m_tripleKinds;
            // Each loop leaves its remainder to the next. Without the narrow path but with
            // triples, 8 cells go as two triples and a pair, and 7 as two triples and a single.
            for (; i + 2 < end; i += 3) {
                // Must match the order in which the constructor laid out the table: kinds 1, 2 and
                // 3 with k = 4 give (1 * 4 + 2) * 4 + 3 = 27.
                const std::size_t triple = (kindOf(i) * k + kindOf(i + 1)) * k + kindOf(i + 2);
                const char* const slot = tripleTexts + triple * kTripleSlot;
                std::memcpy(p, slot, kTripleSlot);
                p += static_cast<std::uint8_t>(slot[kTripleSlot - 1]);
            }
        }
        if (!m_pairTexts.empty()) {
            const char* const pairTexts = m_pairTexts.data();
            const std::uint8_t* const pairLengths = m_pairLengths.data();
            for (; i + 1 < end; i += 2) {
                // Shifting by 6 is the constructor's multiplication by kMaxPairKinds, so the two
                // constants must change together.
                const std::size_t pair = std::size_t{kindOf(i)} << kPairShift | kindOf(i + 1);
                std::memcpy(p, pairTexts + pair * kSlot, kSlot);
                p += pairLengths[pair];
            }
        }
        for (; i < end; ++i) {
            p = CellTexts::copySlot(p, texts + std::size_t{kindOf(i)} * kSlot);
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
        // The last position from which a comma and the longest cell still fit; past it the run is
        // appended and a new one begun.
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
