// SPDX-License-Identifier: MIT

#pragma once

#include "core/map_shape.h"
#include "core/progress_meter.h"
#include "core/row_format.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace gridora {

// A format that takes the world's window in chunks: each chunk the cells of
// an N x N square of the world whose corner's coordinates are multiples of
// N, cut to the window; a row of chunks after another, each left to right.
class ChunkFormat {
public:
    ChunkFormat() = default;
    ChunkFormat(const ChunkFormat&) = delete;
    ChunkFormat& operator=(const ChunkFormat&) = delete;
    virtual ~ChunkFormat() = default;

    virtual void begin() {}
    // The kinds of columns x rows cells from the world's (x, y) on, row
    // after row.
    virtual void chunk(std::int64_t x, std::int64_t y, std::size_t columns, std::size_t rows,
                       KindRun cells) = 0;
    virtual void end() {}
};

// The threads that make the world's cells for these options: as many as
// asked, else one for each core.
[[nodiscard]] std::uint32_t worldThreads(const WorldOptions& world);

// Feeds format with the window of rows x columns cells of the world that
// shape.world places, tile numbers of the bound tiles, row by row. The cells
// are made in blocks on worldThreads() threads and handed on in order, a
// band of rows at a time (a piece of a row at a time for very long rows),
// never the map; the bytes are the same for every count of threads.
void streamWorldRows(RowFormat& format, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                     const MapShape& shape, ProgressMeter* progress = nullptr);

// The same window for a format of chunks of shape.world->chunkSize cells
// across.
void streamWorldChunks(ChunkFormat& format, std::int32_t rows, std::int32_t columns,
                       std::int32_t tiles, const MapShape& shape,
                       ProgressMeter* progress = nullptr);

} // namespace gridora
