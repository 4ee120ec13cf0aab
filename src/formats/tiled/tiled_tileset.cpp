// SPDX-License-Identifier: MIT

#include "formats/tiled/tiled_tileset.h"

#include "core/failures.h"
#include "formats/kind_palette.h"
#include "formats/map_size.h"
#include "formats/png/png_stream.h"
#include "io/map_output.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <vector>

namespace gridora {
namespace {

// The tileset's picture: 8 bits a pixel, each row of squares kTileSize rows.
PngStream::Header pictureOf(const TiledTileset& tileset, std::span<const Rgb> palette)
{
    return {tileset.imageWidth, tileset.imageHeight, 8, palette, TiledTileset::kTileSize};
}

} // namespace

TiledTileset tilesetFor(const MapRequest& request)
{
    const std::filesystem::path map(request.output);
    TiledTileset tileset;
    tileset.name = map.stem().string() + "-tiles";
    tileset.imageFile = tileset.name + ".png";
    tileset.imagePath = (map.parent_path() / tileset.imageFile).string();
    tileset.kinds = tileKindsOf(request.tiles);
    tileset.columns = std::min(tileset.kinds.count, TiledTileset::kMaxColumns);
    const std::uint32_t tileRows = (tileset.kinds.count + tileset.columns - 1) / tileset.columns;
    tileset.imageWidth = tileset.columns * TiledTileset::kTileSize;
    tileset.imageHeight = tileRows * TiledTileset::kTileSize;
    return tileset;
}

void refuseTiledMap(std::string_view format, const MapRequest& request)
{
    refuseEmptyMap(format, request);
    const TileKinds kinds = tileKindsOf(request.tiles);
    if (kinds.count > TiledTileset::kMaxKinds) {
        throw Failure(std::string(format) + " takes at most " +
                      std::to_string(TiledTileset::kMaxKinds) + " tile kinds, not " +
                      std::to_string(kinds.count));
    }
}

std::uint64_t tiledMapSize(const MapRequest& request, std::uint64_t lineEnd)
{
    const TiledTileset tileset = tilesetFor(request);
    // The markup's fixed text and numbers, and the names, each character of
    // which takes at most six once escaped.
    constexpr std::uint64_t kMarkup = 1024;
    constexpr std::uint64_t kEscaped = 6;
    const std::uint64_t markup =
        kMarkup + kEscaped * (tileset.name.size() + tileset.imageFile.size());
    const std::vector<Rgb> palette = kindPalette(tileset.kinds.count);
    const std::uint64_t picture = PngStream::maxFileSize(pictureOf(tileset, palette));
    const std::uint64_t cells =
        gridBytes(request.rows, request.columns,
                  widestCell(tileset.kinds, 1 - tileset.kinds.lowest), 1, lineEnd);
    return saturatedSum(cells, markup + picture);
}

void writeTilesetImage(const TiledTileset& tileset)
{
    const std::uint32_t kinds = tileset.kinds.count;
    const std::vector<Rgb> palette = kindPalette(kinds);
    const std::size_t pixelBytes = palette.empty() ? 3 : 1;

    // A picture of a few squares: written here, not on a thread of its own.
    writeMapOutput(tileset.imagePath, {kMapFlushSize}, [&](WriteBuffer& out) {
        // Its rows fit deflate's window and go in the fixed code: no code
        // is made for their bytes.
        PngStream picture(out, pictureOf(tileset, palette), {});
        std::vector<std::uint8_t> row(std::size_t{tileset.imageWidth} * pixelBytes);
        for (std::uint32_t tileRow = 0; tileRow * tileset.columns < kinds; ++tileRow) {
            // Squares past the last kind repeat its colour; the map never uses them.
            for (std::uint32_t column = 0; column < tileset.columns; ++column) {
                const std::uint32_t kind = std::min(tileRow * tileset.columns + column, kinds - 1);
                paintKind(row.data() + std::size_t{column} * TiledTileset::kTileSize * pixelBytes,
                          kind, kinds, !palette.empty(), TiledTileset::kTileSize);
            }
            picture.writeSquares(row, static_cast<std::uint32_t>(pixelBytes),
                                 TiledTileset::kTileSize);
        }
        picture.finish();
    });
}

} // namespace gridora
