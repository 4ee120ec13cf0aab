// SPDX-License-Identifier: MIT

#pragma once

#include "core/tile_kinds.h"
#include "formats/map_format.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gridora {

// The tileset a Tiled map of ours carries: one square of a kind's colour per
// kind, in a picture beside the map named after it ("level.tmx" has
// "level-tiles.png"), so that the map opens as it is.
struct TiledTileset {
    static constexpr std::uint32_t kTileSize = 16;
    // The most kinds a tileset holds: a picture of 1024 x 16384 pixels.
    static constexpr std::uint32_t kMaxKinds = 65536;
    static constexpr std::uint32_t kMaxColumns = 64;

    std::string name;      // the map's name and "-tiles"
    std::string imageFile; // as the map refers to it, relative to the map
    std::string imagePath; // where it is written
    TileKinds kinds{};
    std::uint32_t columns = 0;
    std::uint32_t imageWidth = 0;
    std::uint32_t imageHeight = 0;
};

[[nodiscard]] TiledTileset tilesetFor(const MapRequest& request);

// Throws for a map a Tiled map of ours cannot hold: no cells, or more kinds
// than a tileset takes.
void refuseTiledMap(std::string_view format, const MapRequest& request);

// The most bytes a Tiled map of ours takes, its tileset picture included:
// its cells separated by commas, lineEnd more bytes after each row, and the
// markup around them.
[[nodiscard]] std::uint64_t tiledMapSize(const MapRequest& request, std::uint64_t lineEnd);

// Writes the tileset's picture through the file layer.
void writeTilesetImage(const TiledTileset& tileset);

} // namespace gridora
