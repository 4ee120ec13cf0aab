// SPDX-License-Identifier: MIT

#include "formats/separated_cells.h"

#include "core/draw_rule.h"
#include "matrix/cell_format.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace gridora {
namespace {

constexpr std::string_view kComma = ",";

} // namespace

SeparatedCells::SeparatedCells(TileKinds kinds, std::int32_t offset)
    : m_lowest(kinds.lowest), m_offset(offset), m_texts(kinds, offset, kComma),
      m_narrow(CellTexts(kinds, offset), kinds)
{
}

void SeparatedCells::append(WriteBuffer& out, std::span<const std::int32_t> values, bool& atStart)
{
    if (!m_texts.available()) {
        appendFormatted(out, values, atStart);
        return;
    }
    appendLookedUp<std::int32_t>(out, values, atStart);
}

bool SeparatedCells::takesKinds(std::int32_t factor) const noexcept
{
    return m_texts.available() && m_narrow.available() && m_lowest == 0 && factor >= 0 &&
           factor <= static_cast<std::int32_t>(NarrowCells::kMaxKinds);
}

void SeparatedCells::appendKinds(WriteBuffer& out, std::span<const std::uint8_t> kinds,
                                 bool& atStart)
{
    appendLookedUp(out, kinds, atStart);
}

template <typename Cell>
void SeparatedCells::appendLookedUp(WriteBuffer& out, std::span<const Cell> values, bool& atStart)
{
    const auto lowest = static_cast<std::uint32_t>(m_lowest);
    const auto kindOf = [values, lowest](std::size_t i) {
        return static_cast<std::uint32_t>(values[i]) - lowest;
    };
    const std::size_t count = values.size();
    const CellTexts::Lookup texts = m_texts.lookup();
    const LineClaim claim = m_claim;
    // Every text, its comma before it, is copied whole and only its length
    // counts, so a run keeps a copy's room at its end. Runs go straight into
    // the writer's buffer where it has the room, else through a run of their
    // own.
    const std::size_t cellsPerRun =
        (m_run.size() - std::max(CellTexts::kRoom, NarrowCells::kRoom)) / m_texts.longestCell();
    for (std::size_t done = 0; done < count;) {
        const std::size_t end = std::min(count, done + cellsPerRun);
        const std::span<char> room = out.room();
        const bool inPlace = room.size() >= m_run.size();
        char* const start = inPlace ? room.data() : m_run.data();
        char* p = start;
        std::size_t i = done;
        // A row's first cell has no comma before it.
        if (atStart) {
            const std::string_view first = texts.text(kindOf(i++)).substr(kComma.size());
            std::memcpy(p, first.data(), first.size());
            p += first.size();
            atStart = false;
        }
        if (m_narrow.available()) {
            const std::size_t inSteps = (end - i) / NarrowCells::kStep * NarrowCells::kStep;
            p = m_narrow.write(p, values.data() + i, inSteps);
            i += inSteps;
        }
        for (; i + 4 <= end; i += 4) {
            claim.ahead(p);
            p = texts.copyFour(p, {kindOf(i), kindOf(i + 1), kindOf(i + 2), kindOf(i + 3)});
        }
        for (; i < end; ++i) {
            p = texts.copy(p, kindOf(i));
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

void SeparatedCells::appendFormatted(WriteBuffer& out, std::span<const std::int32_t> values,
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
