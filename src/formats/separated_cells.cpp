// SPDX-License-Identifier: MIT

#include "formats/separated_cells.h"

#include "formats/digits.h"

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

void SeparatedCells::append(WriteBuffer& out, KindRun run, bool& atStart)
{
    std::visit(
        [&](auto kinds) {
            if (m_texts.available()) {
                appendLookedUp(out, kinds, atStart);
            } else {
                appendFormatted(out, kinds, atStart);
            }
        },
        run.kinds);
}

template <typename Kind>
void SeparatedCells::appendLookedUp(WriteBuffer& out, std::span<const Kind> kinds, bool& atStart)
{
    const auto kindOf = [kinds](std::size_t i) { return std::uint32_t{kinds[i]}; };
    const std::size_t count = kinds.size();
    const CellTexts::Lookup texts = m_texts.lookup();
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
        if constexpr (sizeof(Kind) == 1) {
            if (m_narrow.available()) {
                const std::size_t inSteps = (end - i) / NarrowCells::kStep * NarrowCells::kStep;
                p = m_narrow.write(p, kinds.data() + i, inSteps);
                i += inSteps;
            }
        }
        for (; i + 4 <= end; i += 4) {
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

template <typename Kind>
void SeparatedCells::appendFormatted(WriteBuffer& out, std::span<const Kind> kinds, bool& atStart)
{
    // Formatted a run at a time, each run appended whole.
    const auto lowest = static_cast<std::uint32_t>(m_lowest);
    std::size_t i = 0;
    while (i < kinds.size()) {
        char* p = m_run.data();
        char* const last = m_run.data() + m_run.size() - (kMaxCellChars + 1);
        for (; i < kinds.size() && p <= last; ++i) {
            if (!atStart) {
                *p++ = ',';
            }
            atStart = false;
            p = formatCell(p, static_cast<std::int32_t>(lowest + kinds[i]) + m_offset);
        }
        out.append({m_run.data(), static_cast<std::size_t>(p - m_run.data())});
    }
}

} // namespace gridora
