// SPDX-License-Identifier: MIT

#include "formats/map_format.h"
#include "formats/tiled/markup_text.h"
#include "formats/tiled/tiled_chunks.h"
#include "formats/tiled/tiled_map_format.h"
#include "formats/tiled/tiled_tileset.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gridora {
namespace {

// The markup before the first cell: the map, its tileset, and the layer's
// data in CSV.
std::string tmxHead(const TiledTileset& tileset, const std::string& width,
                    const std::string& height, bool infinite, const std::string& nextLayerId = "2",
                    const std::string& nextObjectId = "1")
{
    const std::string tile = std::to_string(TiledTileset::kTileSize);
    std::string head;
    head += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    head += "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
            width + "\" height=\"" + height + "\" tilewidth=\"" + tile + "\" tileheight=\"" + tile +
            "\" infinite=\"" + (infinite ? "1" : "0") +
            "\" nextlayerid=\"" + nextLayerId + "\" nextobjectid=\"" + nextObjectId + "\">\n";
    head += " <tileset firstgid=\"1\" name=\"" + xmlAttribute(tileset.name) + "\" tilewidth=\"" +
            tile + "\" tileheight=\"" + tile + "\" tilecount=\"" +
            std::to_string(tileset.kinds.count) + "\" columns=\"" +
            std::to_string(tileset.columns) + "\">\n";
    head += "  <image source=\"" + xmlAttribute(tileset.imageFile) + "\" width=\"" +
            std::to_string(tileset.imageWidth) + "\" height=\"" +
            std::to_string(tileset.imageHeight) + "\"/>\n";
    head += " </tileset>\n";
    head += " <layer id=\"1\" name=\"tiles\" width=\"" + width + "\" height=\"" + height + "\">\n";
    head += "  <data encoding=\"csv\">\n";
    return head;
}

constexpr std::string_view kTmxTail = "</data>\n </layer>\n</map>\n";

// The tail with the level's start and exit as point objects, where it has them.
std::string tmxTail(const std::vector<TiledMapFormat::LevelObject>& objects)
{
    std::string tail = "</data>\n </layer>\n";
    if (!objects.empty()) {
        tail += " <objectgroup id=\"2\" name=\"level\">\n";
        for (std::size_t i = 0; i < objects.size(); ++i) {
            tail += "  <object id=\"" + std::to_string(i + 1) + "\" name=\"" +
                    std::string(objects[i].name) + "\" x=\"" + objects[i].x + "\" y=\"" +
                    objects[i].y + "\">\n   <point/>\n  </object>\n";
        }
        tail += " </objectgroup>\n";
    }
    return tail + "</map>\n";
}

// A Tiled map in XML: the tileset, then one tile layer in CSV, one line per
// row.
class TmxFormat final : public TiledMapFormat {
public:
    TmxFormat(WriteBuffer& out, const MapRequest& request)
        : TiledMapFormat(out, request), m_rowsLeft(request.rows)
    {
    }

    void begin() override
    {
        m_out.append(tmxHead(m_tileset, m_width, m_height, false, nextLayerId(), nextObjectId()));
    }

    // Rows are joined by a comma, as Tiled writes them.
    void endRow() override
    {
        m_out.append(--m_rowsLeft > 0 ? ",\n" : "\n");
        startLine();
    }

    void end() override
    {
        m_out.append(tmxTail(levelObjects()));
        writeTileset();
    }

private:
    std::int32_t m_rowsLeft;
};

// Tiled's infinite map in XML: the layer's data in chunks, each a line per
// row.
class TmxChunks final : public TiledChunkFormat {
public:
    TmxChunks(WriteBuffer& out, const MapRequest& request) : TiledChunkFormat(out, request) {}

    void begin() override { m_out.append(tmxHead(m_tileset, m_width, m_height, true)); }

    void chunk(std::int64_t x, std::int64_t y, std::size_t columns, std::size_t rows,
               KindRun cells) override
    {
        m_out.append("   <chunk x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                     "\" width=\"" + std::to_string(columns) + "\" height=\"" +
                     std::to_string(rows) + "\">\n");
        appendChunkCells(cells, columns, true);
        m_out.append("\n</chunk>\n");
    }

    void end() override
    {
        m_out.append("  ");
        m_out.append(kTmxTail);
        writeTileset();
    }
};

void refuseTmx(const MapRequest& request)
{
    refuseTiledMap("tmx", request);
}

// Rows end with a comma and a line feed.
std::uint64_t tmxSize(const MapRequest& request)
{
    return request.shape.world && request.shape.world->chunkSize > 0 ? chunkedMapSize(request, 2)
                                                                     : tiledMapSize(request, 2);
}

} // namespace

extern const MapFormat kTmxFormat;
const MapFormat kTmxFormat{
    "tmx", "matrix.tmx", false, false, refuseTmx, tmxSize, writeTiledMap<TmxFormat, TmxChunks>};

} // namespace gridora
