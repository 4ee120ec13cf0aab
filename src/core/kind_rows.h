// SPDX-License-Identifier: MIT

#pragma once

#include "core/progress_meter.h"
#include "core/row_format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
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

// Feeds format with rows of source's rows of width kinds: begin(), each
// row's runs of kinds and endRow(), end().
template <typename Cell>
void streamKindRows(RowFormat& format, KindRows<Cell>& source, std::int32_t rows, std::size_t width,
                    std::int32_t lowest, ProgressMeter* progress)
{
    std::vector<Cell> row(width);
    format.begin();
    for (std::int32_t y = 0; y < rows; ++y) {
        source.next(row.data());
        for (std::size_t done = 0; done < width; done += RowFormat::kMaxRun) {
            const std::size_t count = std::min(RowFormat::kMaxRun, width - done);
            format.kinds({std::span<const Cell>(row.data() + done, count), lowest});
        }
        format.endRow();
        if (progress != nullptr) {
            progress->advance(width);
        }
    }
    format.end();
}

} // namespace gridora
