/*
 * Writes a map as Tiled JSON, driven by writeRowFormat(). begin() writes the tileset image and the
 * JSON up to the opening bracket of the layer's data, cells() adds the numbers, and end() closes
 * the layer and describes the tileset. The calls must come in that order, since each continues the
 * text where the one before stopped.
 */
#include "generator/cell_format.h"
#include "generator/map_format.h"
#include "generator/markup_text.h"
#include "generator/tiled_tileset.h"

#include <array>
#include <string>

namespace gridora {
namespace {

// A Tiled map in JSON: one tile layer whose data is every cell's tile (its
// kind + 1), row after row, then the tileset.
class TmjFormat final : public RowFormat {
public:
    TmjFormat(LargeBlockWriter& out, const MapRequest& request)
        : m_out(out), m_tileset(tilesetFor(request)), m_width(std::to_string(request.columns)),
          m_height(std::to_string(request.rows))
    {
    }

    void begin() override
    {
        writeTilesetImage(m_tileset);
        const std::string tile = std::to_string(TiledTileset::kTileSize);
        m_out.append("{\"type\":\"map\",\"version\":\"1.8\",\"orientation\":\"orthogonal\","
                     "\"renderorder\":\"right-down\",\"width\":" +
                     m_width + ",\"height\":" + m_height + ",\"tilewidth\":" + tile +
                     ",\"tileheight\":" + tile +
                     ",\"infinite\":false,\"nextlayerid\":2,\"nextobjectid\":1,\n"
                     "\"layers\":[{\"id\":1,\"name\":\"tiles\",\"type\":\"tilelayer\","
                     "\"visible\":true,\"opacity\":1,\"x\":0,\"y\":0,\"width\":" +
                     m_width + ",\"height\":" + m_height + ",\n\"data\":[");
    }

    void cells(std::span<const std::int32_t> values) override
    {
        std::size_t i = 0;
        while (i < values.size()) {
            char* p = m_text.data();
            // Checked before each cell, this bound leaves room for a comma and the longest cell,
            // so m_text cannot overflow within a round.
            char* const last = m_text.data() + m_text.size() - (kMaxCellChars + 1);
            for (; i < values.size() && p <= last; ++i) {
                // The flag lasts for the whole map, not for a row, because the data is one flat
                // array: two rows of three cells give six numbers and five commas.
                if (!m_first) {
                    *p++ = ',';
                }
                m_first = false;
                // Tiled reads 0 as an empty cell, so the kinds are numbered from 1: the lowest
                // kind, index 0, is written as 1.
                p = formatCell(p, static_cast<std::int32_t>(m_tileset.kinds.indexOf(values[i]) + 1));
            }
            m_out.append({m_text.data(), static_cast<std::size_t>(p - m_text.data())});
        }
    }

    void end() override
    {
        const std::string tile = std::to_string(TiledTileset::kTileSize);
        // The firstgid of 1 belongs to the + 1 in cells(); if one changes without the other, the
        // cells point at the wrong tiles.
        m_out.append("]}],\n\"tilesets\":[{\"firstgid\":1,\"name\":" + jsonString(m_tileset.name) +
                     ",\"tilewidth\":" + tile + ",\"tileheight\":" + tile +
                     ",\"tilecount\":" + std::to_string(m_tileset.kinds.count) +
                     ",\"columns\":" + std::to_string(m_tileset.columns) +
                     ",\"margin\":0,\"spacing\":0,\"image\":" + jsonString(m_tileset.imageFile) +
                     ",\"imagewidth\":" + std::to_string(m_tileset.imageWidth) +
                     ",\"imageheight\":" + std::to_string(m_tileset.imageHeight) + "}]}\n");
    }

private:
    LargeBlockWriter& m_out;
    TiledTileset m_tileset;
    // Kept as text because begin() needs both sizes twice, for the map and for its layer.
    std::string m_width;
    std::string m_height;
    std::array<char, 16 * 1024> m_text{};
    bool m_first = true;
};

void refuseTmj(const MapRequest& request)
{
    refuseTiledMap("tmj", request);
}

} // namespace

extern const MapFormat kTmjFormat;
// Standard output is not offered, since the tileset image has to lie beside the map.
const MapFormat kTmjFormat{"tmj", "matrix.tmj", false, false, refuseTmj, writeRowFormat<TmjFormat>};

} // namespace gridora
