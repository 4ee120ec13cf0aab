// SPDX-License-Identifier: MIT

#pragma once

#include "core/level_shape.h"
#include "core/map_shape.h"
#include "core/progress_meter.h"
#include "core/row_stream.h"
#include "core/shaped_rows.h"
#include "core/tile_draw.h"
#include "formats/level_points_file.h"
#include "io/map_output.h"
#include "io/output.h"
#include "io/write_buffer.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gridora {

// One map to write: its size, its bound, where it goes, for pictures the
// pixels per cell, and how it is shaped.
struct MapRequest {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t tiles = 0;
    std::string output;
    std::uint32_t scale = 1;
    MapShape shape;
    // Where the bytes go in place of output, which then only names them:
    // a caller's stream, for a format that takes standard output.
    Output* destination = nullptr;
    // Where given, what a level's steps did.
    LevelReport* levelReport = nullptr;
    // The bytes of the file output names, as the format's size() gives
    // them (writeMap() sets it): refused before anything is written where
    // they do not fit, and reserved.
    std::optional<std::uint64_t> bytes;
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
    // The bytes it writes for the request, its tileset included: exact
    // where every cell is as wide, an upper bound otherwise.
    std::uint64_t (*size)(const MapRequest& request);
    void (*write)(const MapRequest& request, TileDraw& draw, ProgressMeter* progress);
};

// The map formats' writes: 64 KiB each, bigger than the text's 256 bytes
// since these formats are ours to shape, from a buffer of eight, which
// leaves a run of cells room to be made in place.
inline constexpr std::size_t kMapFlushSize = std::size_t{64} * 1024;
inline constexpr std::size_t kMapWritesPerBuffer = 8;
inline constexpr Buffering kMapBuffering{kMapFlushSize, kMapWritesPerBuffer};

// Lets fill() write the request's bytes: into its destination where it has
// one, else through the output it names, as gridora-matrix writes.
inline void writeRequestOutput(const MapRequest& request, const Buffering& buffering,
                               const Fill& fill)
{
    if (request.destination != nullptr) {
        writeThrough(*request.destination, buffering, fill);
    } else {
        writeMapOutput(request.output, buffering, fill, request.bytes);
    }
}

// Writes the request's map in the row format Format, which is made from the
// write buffer and the request, through the output the request names.
template <typename Format>
void writeRowFormat(const MapRequest& request, TileDraw& draw, ProgressMeter* progress)
{
    writeRequestOutput(request, kMapBuffering, [&](WriteBuffer& out) {
        Format format(out, request);
        LevelReport level;
        streamShapedRows(format, request.rows, request.columns, request.tiles, request.shape, draw,
                         progress, &level);
        if (!format.marksLevelPoints() && request.destination == nullptr) {
            writeLevelPointsBeside(request.output, level);
        }
        if (request.levelReport != nullptr) {
            *request.levelReport = level;
        }
    });
}

// Nothing to refuse: the format holds every map.
inline void refuseNothing(const MapRequest& /*request*/) {}

// Throws for a map without a single cell, which a tile map or a picture cannot be.
void refuseEmptyMap(std::string_view format, const MapRequest& request);

} // namespace gridora
