// SPDX-License-Identifier: MIT

// The separated cells, as csv and the Tiled maps write them, for fuzzed
// bounds, cells and runs: every run must give exactly each number after a
// comma, but a row's first, whichever way from number to text the kinds take.
//
// Input: four bytes of bound (little-endian), one of flags (bit 0: the Tiled
// maps' numbers, kind + 1; bit 1: cells as bytes where the bound takes them), one that sets the
// runs' length and one how many runs make a row, then two bytes per cell, taken modulo the kinds.

#include "core/draw_rule.h"
#include "core/tile_kinds.h"
#include "formats/map_format.h"
#include "formats/separated_cells.h"
#include "io/write_buffer.h"
#include "support/recording_sink.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

// The Tiled maps hold no more kinds than this; beyond it only csv is tried.
constexpr std::uint32_t kMaxTiledKinds = 65536;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHeader = 7;
    if (size < kHeader) {
        return 0;
    }
    const auto tiles = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8U |
        static_cast<std::uint32_t>(data[2]) << 16U | static_cast<std::uint32_t>(data[3]) << 24U);
    const gridora::TileKinds kinds = gridora::tileKindsOf(tiles);
    const bool tiled = (data[4] & 1U) != 0 && kinds.count <= kMaxTiledKinds;
    const bool asBytes = (data[4] & 2U) != 0;
    const std::int32_t offset = tiled ? 1 - kinds.lowest : 0;
    const std::size_t runLength = data[5] % 40 + 1;
    const std::size_t runsPerRow = data[6] % 5 + 1;

    std::vector<std::int32_t> cells;
    for (std::size_t at = kHeader; at + 1 < size; at += 2) {
        const std::uint32_t pick = data[at] | static_cast<std::uint32_t>(data[at + 1]) << 8U;
        cells.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(kinds.lowest) +
                                                  pick % kinds.count));
    }

    gridora::test::RecordingSink written;
    gridora::WriteBuffer out(written, gridora::kMapFlushSize);
    gridora::SeparatedCells separated(kinds, offset);
    std::string expected;
    bool atStart = true;
    bool rowStart = true;
    std::size_t runs = 0;
    for (std::size_t done = 0; done < cells.size(); done += runLength) {
        const std::span<const std::int32_t> run =
            std::span(cells).subspan(done, std::min(runLength, cells.size() - done));
        for (const std::int32_t cell : run) {
            if (!rowStart) {
                expected += ',';
            }
            rowStart = false;
            expected += std::to_string(std::int64_t{cell} + offset);
        }
        // The kinds in the narrowest type that holds them, or as words.
        std::vector<std::uint32_t> words;
        for (const std::int32_t cell : run) {
            words.push_back(kinds.indexOf(cell));
        }
        if (asBytes && kinds.count <= 256) {
            const std::vector<std::uint8_t> bytes(words.begin(), words.end());
            separated.append(out, {std::span<const std::uint8_t>(bytes), kinds.lowest}, atStart);
        } else if (asBytes && kinds.count <= 65536) {
            const std::vector<std::uint16_t> shorts(words.begin(), words.end());
            separated.append(out, {std::span<const std::uint16_t>(shorts), kinds.lowest}, atStart);
        } else {
            separated.append(out, {std::span<const std::uint32_t>(words), kinds.lowest}, atStart);
        }
        if (++runs % runsPerRow == 0) {
            atStart = rowStart = true;
        }
    }
    out.finish();
    if (written.joined() != expected) {
        std::abort();
    }
    return 0;
}
