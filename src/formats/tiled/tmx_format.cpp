// SPDX-License-Identifier: MIT

#include "formats/map_format.h"
#include "formats/tiled/markup_text.h"
#include "formats/tiled/tiled_map_format.h"
#include "formats/tiled/tiled_tileset.h"

#include <cstdint>
#include <string>

namespace gridora {
namespace {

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
        const std::string tile = std::to_string(TiledTileset::kTileSize);
        std::string head;
        head += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        head +=
            "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
            m_width + "\" height=\"" + m_height + "\" tilewidth=\"" + tile + "\" tileheight=\"" +
            tile + "\" infinite=\"0\" nextlayerid=\"" + nextLayerId() + "\" nextobjectid=\"" +
            nextObjectId() + "\">\n";
        head += " <tileset firstgid=\"1\" name=\"" + xmlAttribute(m_tileset.name) +
                "\" tilewidth=\"" + tile + "\" tileheight=\"" + tile + "\" tilecount=\"" +
                std::to_string(m_tileset.kinds.count) + "\" columns=\"" +
                std::to_string(m_tileset.columns) + "\">\n";
        head += "  <image source=\"" + xmlAttribute(m_tileset.imageFile) + "\" width=\"" +
                std::to_string(m_tileset.imageWidth) + "\" height=\"" +
                std::to_string(m_tileset.imageHeight) + "\"/>\n";
        head += " </tileset>\n";
        head += " <layer id=\"1\" name=\"tiles\" width=\"" + m_width + "\" height=\"" + m_height +
                "\">\n";
        head += "  <data encoding=\"csv\">\n";
        m_out.append(head);
    }

    // Rows are joined by a comma, as Tiled writes them.
    void endRow() override
    {
        m_out.append(--m_rowsLeft > 0 ? ",\n" : "\n");
        startLine();
    }

    void end() override
    {
        std::string tail = "</data>\n </layer>\n";
        const std::vector<LevelObject> objects = levelObjects();
        if (!objects.empty()) {
            tail += " <objectgroup id=\"2\" name=\"level\">\n";
            for (std::size_t i = 0; i < objects.size(); ++i) {
                tail += "  <object id=\"" + std::to_string(i + 1) + "\" name=\"" +
                        std::string(objects[i].name) + "\" x=\"" + objects[i].x + "\" y=\"" +
                        objects[i].y + "\">\n   <point/>\n  </object>\n";
            }
            tail += " </objectgroup>\n";
        }
        tail += "</map>\n";
        m_out.append(tail);
        writeTileset();
    }

private:
    std::int32_t m_rowsLeft;
};

void refuseTmx(const MapRequest& request)
{
    refuseTiledMap("tmx", request);
}

// Rows end with a comma and a line feed.
std::uint64_t tmxSize(const MapRequest& request)
{
    return tiledMapSize(request, 2);
}

} // namespace

extern const MapFormat kTmxFormat;
const MapFormat kTmxFormat{
    "tmx", "matrix.tmx", false, false, refuseTmx, tmxSize, writeRowFormat<TmxFormat>};

} // namespace gridora
