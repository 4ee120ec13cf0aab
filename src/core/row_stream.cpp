// SPDX-License-Identifier: MIT

#include "core/row_stream.h"

#include "core/draw_rule.h"
#include "core/tile_kinds.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace gridora {
namespace {

// Draws a map's kinds into one fixed buffer and hands them to a format row by row, between begin()
// and end(). Rows that fit the buffer are drawn several at a time and repeated from it; longer
// rows go through it in pieces, and a repeat rewinds the draw to the row's start. Either way the
// words are used up in row-major order as if each row came once, and progress counts each cell
// once.
constexpr std::size_t kRun = RowFormat::kMaxRun;

template <typename Kind>
void streamKinds(RowFormat& format, std::int32_t rows, std::size_t length, std::int32_t factor,
                 TileDraw& draw, ProgressMeter* progress)
{
    std::array<Kind, kRun> run{};
    const std::int32_t lowest = std::min(factor, 0);
    const auto give = [&](std::size_t first, std::size_t count) {
        format.kinds({std::span<const Kind>(run.data() + first, count), lowest});
    };
    const std::uint32_t repeats = format.repeats();
    if (length <= kRun) {
        // As many whole rows a run as fit.
        const auto rowsPerRun = static_cast<std::int64_t>(length == 0 ? kRun : kRun / length);
        for (std::int32_t row = 0; row < rows;) {
            const auto count =
                static_cast<std::size_t>(std::min<std::int64_t>(rowsPerRun, rows - row));
            draw.fillKinds(std::span<Kind>(run.data(), count * length), factor);
            for (std::size_t i = 0; i < count; ++i) {
                for (std::uint32_t again = 0; again < repeats; ++again) {
                    // A row without cells brings no run of kinds, just its endRow().
                    if (length > 0) {
                        give(i * length, length);
                    }
                    format.endRow();
                }
            }
            row += static_cast<std::int32_t>(count);
            if (progress != nullptr) {
                progress->advance(count * length);
            }
        }
        return;
    }
    for (std::int32_t row = 0; row < rows; ++row) {
        std::optional<TileDraw> rowStart;
        // The draw's state is copied only where a repeat will need it.
        if (repeats > 1) {
            rowStart = draw;
        }
        for (std::uint32_t again = 0; again < repeats; ++again) {
            if (again > 0) {
                // Back to the row's first word. The last pass leaves the draw just past the row,
                // where the next one begins.
                draw = *rowStart;
            }
            // The cells are counted once, as the last pass goes through them.
            const bool counted = progress != nullptr && again + 1 == repeats;
            for (std::size_t left = length; left > 0;) {
                // A row of 10000 cells goes as runs of 4096, 4096 and 1808.
                const std::size_t count = std::min(left, kRun);
                draw.fillKinds(std::span<Kind>(run.data(), count), factor);
                give(0, count);
                left -= count;
                if (counted) {
                    progress->advance(count);
                }
            }
            format.endRow();
        }
    }
}

} // namespace

std::uint64_t cellsOf(std::int32_t rows, std::int32_t columns) noexcept
{
    if (rows < 1 || columns < 1) {
        return 0;
    }
    // Widened before the product: 65536 x 65536 is 2^32, which 32 bits would wrap to 0.
    return std::uint64_t{static_cast<std::uint32_t>(rows)} * static_cast<std::uint32_t>(columns);
}

void streamRows(RowFormat& format, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                TileDraw& draw, ProgressMeter* progress)
{
    format.begin();
    const auto length = static_cast<std::size_t>(std::max(columns, 0));
    // The lambda's argument serves only for its type, which picks the buffer's cell type.
    withKindType(tileKindsOf(tiles).count, [&]<typename Kind>(Kind) {
        streamKinds<Kind>(format, rows, length, drawFactor(tiles), draw, progress);
    });
    format.end();
}

} // namespace gridora
