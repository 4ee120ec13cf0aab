// SPDX-License-Identifier: MIT

#pragma once

#include "generator/large_block_writer.h"
#include "generator/output.h"
#include "generator/progress_meter.h"
#include "generator/row_stream.h"
#include "generator/tile_draw.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gridora {

// One map to write: its shape, its bound, where it goes, and for pictures
// the pixels per cell.
struct MapRequest {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t tiles = 0;
    std::string output;
    std::uint32_t scale = 1;
};

// A map format as gridora-matrix offers it.
struct MapFormat {
    std::string_view name;
    std::string_view defaultOutput;
    // False where the map needs a file beside it and so a file of its own.
    bool takesStandardOutput;
    bool takesScale;
    // Throws when the format cannot hold the map, before anything is written.
    void (*refuse)(const MapRequest& request);
    void (*write)(const MapRequest& request, TileDraw& draw, ProgressMeter* progress);
};

// Writes the request's map in the row format Format, which is made from the
// large-block writer and the request, through the output the request names.
// The blocks are written on a thread of their own while the next are made.
template <typename Format>
void writeRowFormat(const MapRequest& request, TileDraw& draw, ProgressMeter* progress)
{
    const std::unique_ptr<Output> output = openOutput(request.output);
    BackgroundWriter background(*output, LargeBlockWriter::kBlockSize,
                                LargeBlockWriter::kBlocksPerHandOver);
    LargeBlockWriter out(background);
    Format format(out, request);
    streamRows(format, request.rows, request.columns, request.tiles, draw, progress);
    out.finish();
    output->close();
}

// Nothing to refuse: the format holds every map.
inline void refuseNothing(const MapRequest& /*request*/) {}

// Throws for a map without a single cell, which a tile map or a picture cannot be.
void refuseEmptyMap(std::string_view format, const MapRequest& request);

} // namespace gridora
