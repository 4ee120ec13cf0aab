// SPDX-License-Identifier: MIT

#include "core/row_stream.h"

#include "core/draw_rule.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace gridora {
namespace {

constexpr std::size_t kRun = RowFormat::kMaxRun;

} // namespace

std::uint64_t cellsOf(std::int32_t rows, std::int32_t columns) noexcept
{
    if (rows < 1 || columns < 1) {
        return 0;
    }
    return std::uint64_t{static_cast<std::uint32_t>(rows)} * static_cast<std::uint32_t>(columns);
}

void streamRows(RowFormat& format, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                TileDraw& draw, ProgressMeter* progress)
{
    format.begin();
    const std::int32_t factor = drawFactor(tiles);
    const auto length = static_cast<std::size_t>(std::max(columns, 0));
    const std::uint32_t repeats = format.repeats();
    std::array<std::uint32_t, kRun> words{};
    if (length <= kRun) {
        // As many whole rows a run as fit.
        const auto rowsPerRun = static_cast<std::int64_t>(length == 0 ? kRun : kRun / length);
        for (std::int32_t row = 0; row < rows;) {
            const auto count =
                static_cast<std::size_t>(std::min<std::int64_t>(rowsPerRun, rows - row));
            draw.fill({words.data(), count * length});
            if (repeats == 1) {
                format.rows({words.data(), count * length}, count, factor);
            } else {
                for (std::size_t i = 0; i < count; ++i) {
                    for (std::uint32_t again = 0; again < repeats; ++again) {
                        format.rows({words.data() + i * length, length}, 1, factor);
                    }
                }
            }
            row += static_cast<std::int32_t>(count);
            if (progress != nullptr) {
                progress->advance(count * length);
            }
        }
    } else {
        for (std::int32_t row = 0; row < rows; ++row) {
            std::optional<TileDraw> rowStart;
            if (repeats > 1) {
                rowStart = draw;
            }
            for (std::uint32_t again = 0; again < repeats; ++again) {
                if (again > 0) {
                    draw = *rowStart;
                }
                // The cells are counted once, as the last pass goes through them.
                const bool counted = progress != nullptr && again + 1 == repeats;
                for (std::size_t left = length; left > 0;) {
                    const std::size_t count = std::min(left, kRun);
                    draw.fill({words.data(), count});
                    format.words({words.data(), count}, factor);
                    left -= count;
                    if (counted) {
                        progress->advance(count);
                    }
                }
                format.endRow();
            }
        }
    }
    format.end();
}

} // namespace gridora
