// SPDX-License-Identifier: MIT

#pragma once

#include "core/row_format.h"
#include "core/tile_kinds.h"
#include "formats/digits.h"
#include "formats/narrow_cells.h"
#include "io/write_buffer.h"

#include <array>
#include <cstdint>
#include <span>

namespace gridora {

// Cells in decimal separated by commas, as csv and the Tiled maps write them:
// each tile number of the kinds plus offset. Where the kinds are few, each
// cell's text is looked up rather than formatted, sixteen cells a step where
// they are fewer still.
class SeparatedCells {
public:
    SeparatedCells(TileKinds kinds, std::int32_t offset);

    // Appends the cells; a comma goes before the first too unless atStart,
    // which is then cleared.
    void append(WriteBuffer& out, KindRun run, bool& atStart);

private:
    template <typename Kind>
    void appendLookedUp(WriteBuffer& out, std::span<const Kind> kinds, bool& atStart);
    template <typename Kind>
    void appendFormatted(WriteBuffer& out, std::span<const Kind> kinds, bool& atStart);

    std::int32_t m_lowest;
    std::int32_t m_offset;
    // Each text after its comma, so that one store writes both.
    CellTexts m_texts;
    NarrowCells m_narrow;
    std::array<char, std::size_t{16} * 1024> m_run{};
};

} // namespace gridora
