// SPDX-License-Identifier: MIT

#pragma once

#include "generator/cell_texts.h"
#include "generator/large_block_writer.h"
#include "generator/narrow_cells.h"
#include "generator/tile_kinds.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gridora {

// Cells in decimal separated by commas, as csv and the Tiled maps write them:
// each tile number of the kinds plus offset. Where the kinds are few, each
// cell's text (its comma first) is looked up rather than formatted.
class SeparatedCells {
public:
    SeparatedCells(TileKinds kinds, std::int32_t offset);

    // Appends the cells; a comma goes before the first too unless atStart,
    // which is then cleared.
    void append(LargeBlockWriter& out, std::span<const std::int32_t> values, bool& atStart);

private:
    // Up to this many, a second table holds every pair of cells (",-63,-63"
    // at most, a slot's worth), so that a step of the loop makes two.
    static constexpr std::uint32_t kMaxPairKinds = 64;
    static constexpr int kPairShift = 6;
    // Up to this many, a third table holds every three cells in 16-byte
    // slots (",15,15,15" at most; ",-15,-15,-15" fits too), the length in
    // the last byte, on the same cache line: 64 KiB at most.
    static constexpr std::uint32_t kMaxTripleKinds = 16;
    static constexpr std::size_t kTripleSlot = 16;
    static constexpr std::size_t kSlot = CellTexts::kSlot;

    void appendLookedUp(LargeBlockWriter& out, std::span<const std::int32_t> values, bool& atStart);
    void appendFormatted(LargeBlockWriter& out, std::span<const std::int32_t> values,
                         bool& atStart);

    std::int32_t m_lowest;
    std::int32_t m_offset;
    CellTexts m_single;
    NarrowCells m_narrow;
    std::vector<char> m_pairTexts;
    std::vector<std::uint8_t> m_pairLengths;
    std::uint32_t m_tripleKinds = 0;
    std::vector<char> m_tripleTexts;
    std::array<char, std::size_t{16} * 1024> m_run{};
};

} // namespace gridora
