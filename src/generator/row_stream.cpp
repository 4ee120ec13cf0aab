// SPDX-License-Identifier: MIT

#include "generator/row_stream.h"

#include "generator/draw_rule.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace gridora {
namespace {

// Draws a map's cells and feeds them to a row format, in runs of at most kRun words, so that
// memory use does not grow with the row.
constexpr std::size_t kRun = RowFormat::kMaxRun;

} // namespace

void streamRows(RowFormat& format, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                TileDraw& draw, ProgressMeter* progress)
{
    format.begin();
    const std::int32_t factor = drawFactor(tiles);
    // Negative columns count as zero: each row is then ended without a cell. With rows below one,
    // just begin() and end() are called.
    const auto length = static_cast<std::size_t>(std::max(columns, 0));
    std::array<std::uint32_t, kRun> words{};
    for (std::int32_t row = 0; row < rows; ++row) {
        std::size_t left = length;
        while (left > 0) {
            const std::size_t count = std::min(left, kRun);
            draw.fill({words.data(), count});
            format.words({words.data(), count}, factor);
            left -= count;
        }
        format.endRow();
        if (progress != nullptr) {
            progress->advance(length);
        }
    }
    format.end();
}

} // namespace gridora
