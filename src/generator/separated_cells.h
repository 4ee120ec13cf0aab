// SPDX-License-Identifier: MIT

#pragma once

#include "generator/large_block_writer.h"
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
    // Up to this many kinds the texts are a table of 8-byte slots: 32 KiB.
    static constexpr std::uint32_t kMaxTableKinds = 4096;
    static constexpr std::size_t kSlot = 8;

    void appendLookedUp(LargeBlockWriter& out, std::span<const std::int32_t> values,
                        bool& atStart);
    void appendFormatted(LargeBlockWriter& out, std::span<const std::int32_t> values,
                         bool& atStart);

    std::int32_t m_lowest;
    std::int32_t m_offset;
    std::vector<char> m_texts;
    std::vector<std::uint8_t> m_lengths;
    std::array<char, std::size_t{16} * 1024> m_run{};
};

} // namespace gridora
