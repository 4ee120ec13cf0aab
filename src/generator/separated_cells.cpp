// SPDX-License-Identifier: MIT

#include "generator/separated_cells.h"

#include "generator/cell_format.h"

#include <algorithm>
#include <cstring>

namespace gridora {

SeparatedCells::SeparatedCells(TileKinds kinds, std::int32_t offset)
    : m_lowest(kinds.lowest), m_offset(offset)
{
    if (kinds.count > kMaxTableKinds) {
        return;
    }
    // ",-4095" is the longest text that can come here: it fits a slot.
    m_texts.resize(std::size_t{kinds.count} * kSlot);
    m_lengths.resize(kinds.count);
    for (std::uint32_t kind = 0; kind < kinds.count; ++kind) {
        char* const slot = m_texts.data() + std::size_t{kind} * kSlot;
        slot[0] = ',';
        const char* end =
            formatCell(slot + 1, kinds.lowest + static_cast<std::int32_t>(kind) + offset);
        m_lengths[kind] = static_cast<std::uint8_t>(end - slot);
    }
}

void SeparatedCells::append(LargeBlockWriter& out, std::span<const std::int32_t> values,
                            bool& atStart)
{
    if (m_texts.empty()) {
        appendFormatted(out, values, atStart);
    } else {
        appendLookedUp(out, values, atStart);
    }
}

void SeparatedCells::appendLookedUp(LargeBlockWriter& out, std::span<const std::int32_t> values,
                                    bool& atStart)
{
    // Every slot is copied whole and only its length counts, so a run keeps
    // one slot of room at its end.
    const std::size_t cellsPerRun = m_run.size() / kSlot - 1;
    const char* const texts = m_texts.data();
    const std::uint8_t* const lengths = m_lengths.data();
    while (!values.empty()) {
        const std::size_t count = std::min(values.size(), cellsPerRun);
        char* p = m_run.data();
        for (std::size_t i = 0; i < count; ++i) {
            const auto kind = static_cast<std::uint32_t>(values[i] - m_lowest);
            std::memcpy(p, texts + std::size_t{kind} * kSlot, kSlot);
            p += lengths[kind];
        }
        // The comma before a row's first cell is not written.
        const std::size_t skip = atStart ? 1 : 0;
        atStart = false;
        out.append({m_run.data() + skip, static_cast<std::size_t>(p - m_run.data()) - skip});
        values = values.subspan(count);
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
