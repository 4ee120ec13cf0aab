// SPDX-License-Identifier: MIT

#include "formats/map_format.h"
#include "formats/tiled/markup_text.h"
#include "formats/tiled/tiled_map_format.h"
#include "formats/tiled/tiled_tileset.h"

#include <string>

namespace gridora {
namespace {

// A Tiled map in JSON: one tile layer whose data is every cell's tile, row
// after row, then the tileset.
class TmjFormat final : public TiledMapFormat {
public:
    TmjFormat(WriteBuffer& out, const MapRequest& request) : TiledMapFormat(out, request) {}

    void begin() override
    {
        const std::string tile = std::to_string(TiledTileset::kTileSize);
        m_out.append("{\"type\":\"map\",\"version\":\"1.8\",\"orientation\":\"orthogonal\","
                     "\"renderorder\":\"right-down\",\"width\":" +
                     m_width + ",\"height\":" + m_height + ",\"tilewidth\":" + tile +
                     ",\"tileheight\":" + tile + ",\"infinite\":false,\"nextlayerid\":" +
                     nextLayerId() + ",\"nextobjectid\":" + nextObjectId() +
                     ",\n"
                     "\"layers\":[{\"id\":1,\"name\":\"tiles\",\"type\":\"tilelayer\","
                     "\"visible\":true,\"opacity\":1,\"x\":0,\"y\":0,\"width\":" +
                     m_width + ",\"height\":" + m_height + ",\n\"data\":[");
    }

    void end() override
    {
        const std::string tile = std::to_string(TiledTileset::kTileSize);
        std::string layers = "]}";
        const std::vector<LevelObject> objects = levelObjects();
        if (!objects.empty()) {
            layers += ",\n{\"id\":2,\"name\":\"level\",\"type\":\"objectgroup\","
                      "\"draworder\":\"topdown\",\"visible\":true,\"opacity\":1,\"x\":0,\"y\":0,"
                      "\"objects\":[";
            for (std::size_t i = 0; i < objects.size(); ++i) {
                layers += std::string(i == 0 ? "" : ",") + "{\"id\":" + std::to_string(i + 1) +
                          ",\"name\":\"" + std::string(objects[i].name) +
                          "\",\"type\":\"\",\"x\":" + objects[i].x + ",\"y\":" + objects[i].y +
                          ",\"width\":0,\"height\":0,\"rotation\":0,\"visible\":true,"
                          "\"point\":true}";
            }
            layers += "]}";
        }
        m_out.append(layers +
                     "],\n\"tilesets\":[{\"firstgid\":1,\"name\":" + jsonString(m_tileset.name) +
                     ",\"tilewidth\":" + tile + ",\"tileheight\":" + tile +
                     ",\"tilecount\":" + std::to_string(m_tileset.kinds.count) +
                     ",\"columns\":" + std::to_string(m_tileset.columns) +
                     ",\"margin\":0,\"spacing\":0,\"image\":" + jsonString(m_tileset.imageFile) +
                     ",\"imagewidth\":" + std::to_string(m_tileset.imageWidth) +
                     ",\"imageheight\":" + std::to_string(m_tileset.imageHeight) + "}]}\n");
        writeTileset();
    }
};

void refuseTmj(const MapRequest& request)
{
    refuseTiledMap("tmj", request);
}

// One comma between rows, as between cells.
std::uint64_t tmjSize(const MapRequest& request)
{
    return tiledMapSize(request, 1);
}

} // namespace

extern const MapFormat kTmjFormat;
const MapFormat kTmjFormat{
    "tmj", "matrix.tmj", false, false, refuseTmj, tmjSize, writeRowFormat<TmjFormat>};

} // namespace gridora
