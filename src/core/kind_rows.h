// SPDX-License-Identifier: MIT

#pragma once

#include "core/progress_meter.h"
#include "core/row_format.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace gridora {

// A map's rows of tile kinds (each tile number minus the lowest), made one
// at a time, top row first. Cell is std::uint8_t where the kinds fit below
// kPad, else std::uint32_t.
template <typename Cell> class KindRows {
public:
    KindRows() = default;
    KindRows(const KindRows&) = delete;
    KindRows& operator=(const KindRows&) = delete;
    virtual ~KindRows() = default;

    // Writes the next row's kinds to cells[0] up to cells[width - 1].
    virtual void next(Cell* cells) = 0;
};

// The value outside the map, on either side of a row kept with a cell of
// padding at each end; no kind takes it.
template <typename Cell> inline constexpr Cell kPad = std::numeric_limits<Cell>::max();

// Feeds format with rows of source's rows of width kinds, as tile numbers
// (lowest + kind): begin(), each row's cells and endRow(), end().
template <typename Cell>
void streamKindRows(RowFormat& format, KindRows<Cell>& source, std::int32_t rows, std::size_t width,
                    std::int32_t lowest, ProgressMeter* progress)
{
    std::vector<Cell> row(width);
    std::array<std::int32_t, RowFormat::kMaxRun / 4> values{};
    const auto base = static_cast<std::uint32_t>(lowest);
    format.begin();
    for (std::int32_t y = 0; y < rows; ++y) {
        source.next(row.data());
        for (std::size_t done = 0; done < width;) {
            const std::size_t count = std::min(values.size(), width - done);
            for (std::size_t i = 0; i < count; ++i) {
                values[i] = static_cast<std::int32_t>(base + row[done + i]);
            }
            format.cells({values.data(), count});
            done += count;
        }
        format.endRow();
        if (progress != nullptr) {
            progress->advance(width);
        }
    }
    format.end();
}

} // namespace gridora
