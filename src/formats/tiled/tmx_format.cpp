// SPDX-License-Identifier: MIT

#include "formats/map_format.h"
#include "formats/separated_cells.h"
#include "formats/tiled/markup_text.h"
#include "formats/tiled/tiled_tileset.h"

#include <string>

namespace gridora {
namespace {

// A Tiled map in XML: the tileset, then one tile layer in CSV, one line per
// row. A cell's tile is its kind + 1, as Tiled counts from 1.
class TmxFormat final : public RowFormat {
public:
    TmxFormat(WriteBuffer& out, const MapRequest& request)
        : m_out(out), m_tileset(tilesetFor(request)), m_width(std::to_string(request.columns)),
          m_height(std::to_string(request.rows)),
          m_cells(m_tileset.kinds, 1 - m_tileset.kinds.lowest), m_rowsLeft(request.rows)
    {
    }

    void begin() override
    {
        writeTilesetImage(m_tileset);
        const std::string tile = std::to_string(TiledTileset::kTileSize);
        std::string head;
        head += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        head +=
            "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
            m_width + "\" height=\"" + m_height + "\" tilewidth=\"" + tile + "\" tileheight=\"" +
            tile + "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n";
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

    void cells(std::span<const std::int32_t> values) override
    {
        m_cells.append(m_out, values, m_rowStart);
    }

    // Rows are joined by a comma, as Tiled writes them.
    void endRow() override
    {
        m_out.append(--m_rowsLeft > 0 ? ",\n" : "\n");
        m_rowStart = true;
    }

    void end() override { m_out.append("</data>\n </layer>\n</map>\n"); }

private:
    WriteBuffer& m_out;
    TiledTileset m_tileset;
    std::string m_width;
    std::string m_height;
    SeparatedCells m_cells;
    std::int32_t m_rowsLeft;
    bool m_rowStart = true;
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
