// SPDX-License-Identifier: MIT

#pragma once

#include "core/world_rows.h"
#include "formats/map_format.h"
#include "formats/tiled/tiled_map_format.h"
#include "io/map_output.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <variant>

namespace gridora {

// What Tiled's infinite maps share: the finite maps' tileset and cells, the
// layer in chunks at the world's coordinates.
class TiledChunkFormat : public TiledMapFormat, public ChunkFormat {
protected:
    TiledChunkFormat(WriteBuffer& out, const MapRequest& request) : TiledMapFormat(out, request) {}

    // A chunk's cells separated by commas, its rows on lines of their own
    // (each but the last ended by a comma, as Tiled writes them) where
    // linePerRow, else all on one.
    void appendChunkCells(KindRun cells, std::size_t columns, bool linePerRow)
    {
        startLine();
        std::visit(
            [&](auto all) {
                for (std::size_t start = 0; start < all.size(); start += columns) {
                    if (start > 0 && linePerRow) {
                        m_out.append(",\n");
                        startLine();
                    }
                    kinds({all.subspan(start, columns), cells.lowest});
                }
            },
            cells.kinds);
    }
};

// The bytes of a map in chunks of size: the finite map's, with each chunk's
// markup and a line end for each of its rows.
[[nodiscard]] inline std::uint64_t chunkedMapSize(const MapRequest& request, std::uint64_t lineEnd)
{
    constexpr std::uint64_t kChunkMarkup = 128;
    const std::uint64_t size = request.shape.world->chunkSize;
    const auto rows = static_cast<std::uint64_t>(std::max(request.rows, 0));
    const auto columns = static_cast<std::uint64_t>(std::max(request.columns, 0));
    const std::uint64_t across = columns / size + 2;
    const std::uint64_t down = rows / size + 2;
    return tiledMapSize(request, lineEnd) + across * down * kChunkMarkup +
           across * rows * (lineEnd + 1);
}

// Writes the request's Tiled map: in chunks of the world where it asks for
// them, else as the finite map Rows.
template <typename Rows, typename Chunks>
void writeTiledMap(const MapRequest& request, TileDraw& draw, ProgressMeter* progress)
{
    if (!request.shape.world || request.shape.world->chunkSize == 0) {
        writeRowFormat<Rows>(request, draw, progress);
        return;
    }
    writeMapOutput(
        request.output, kMapBuffering,
        [&](WriteBuffer& out) {
            Chunks format(out, request);
            streamWorldChunks(format, request.rows, request.columns, request.tiles, request.shape,
                              progress);
        },
        request.bytes);
}

} // namespace gridora
