// SPDX-License-Identifier: MIT

#include "formats/map_format.h"
#include "formats/tiled/markup_text.h"
#include "formats/tiled/tiled_chunks.h"
#include "formats/tiled/tiled_map_format.h"
#include "formats/tiled/tiled_tileset.h"

#include <string>
#include <vector>

namespace gridora {
namespace {

// The JSON up to the layer's own fields.
std::string tmjHead(const std::string& width, const std::string& height, bool infinite,
                    const std::string& nextLayerId = "2", const std::string& nextObjectId = "1")
{
    // The text stops inside the layer object: begin() goes on with a comma and the data or chunks,
    // and tmjTail closes it.
    const std::string tile = std::to_string(TiledTileset::kTileSize);
    return "{\"type\":\"map\",\"version\":\"1.8\",\"orientation\":\"orthogonal\","
           "\"renderorder\":\"right-down\",\"width\":" +
           width + ",\"height\":" + height + ",\"tilewidth\":" + tile + ",\"tileheight\":" + tile +
           ",\"infinite\":" + (infinite ? "true" : "false") +
           ",\"nextlayerid\":" + nextLayerId + ",\"nextobjectid\":" + nextObjectId + ",\n"
           "\"layers\":[{\"id\":1,\"name\":\"tiles\",\"type\":\"tilelayer\","
           "\"visible\":true,\"opacity\":1,\"x\":0,\"y\":0,\"width\":" +
           width + ",\"height\":" + height;
}

// The JSON after the layer: the level's start and exit as point objects,
// where it has them, and the tileset.
std::string tmjTail(const TiledTileset& tileset,
                    const std::vector<TiledMapFormat::LevelObject>& objects = {})
{
    const std::string tile = std::to_string(TiledTileset::kTileSize);
    // Closes the array that begin() opened and the layer object; the layers array stays open for
    // an object layer.
    std::string layers = "]}";
    if (!objects.empty()) {
        layers += ",\n{\"id\":2,\"name\":\"level\",\"type\":\"objectgroup\","
                  "\"draworder\":\"topdown\",\"visible\":true,\"opacity\":1,\"x\":0,\"y\":0,"
                  "\"objects\":[";
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // Ids count from 1, so start and exit take 1 and 2, and nextObjectId() gives 3. The
            // names go in unescaped because levelObjects() supplies only "start" and "exit".
            layers += std::string(i == 0 ? "" : ",") + "{\"id\":" + std::to_string(i + 1) +
                      ",\"name\":\"" + std::string(objects[i].name) +
                      "\",\"type\":\"\",\"x\":" + objects[i].x + ",\"y\":" + objects[i].y +
                      ",\"width\":0,\"height\":0,\"rotation\":0,\"visible\":true,"
                      "\"point\":true}";
        }
        layers += "]}";
    }
    // The firstgid of 1 matches the cells, which have 1 - kinds.lowest added: with a lowest kind
    // of -1 the offset is 2, and -1 is written as 1.
    return layers + "],\n\"tilesets\":[{\"firstgid\":1,\"name\":" + jsonString(tileset.name) +
           ",\"tilewidth\":" + tile + ",\"tileheight\":" + tile +
           ",\"tilecount\":" + std::to_string(tileset.kinds.count) +
           ",\"columns\":" + std::to_string(tileset.columns) +
           ",\"margin\":0,\"spacing\":0,\"image\":" + jsonString(tileset.imageFile) +
           ",\"imagewidth\":" + std::to_string(tileset.imageWidth) +
           ",\"imageheight\":" + std::to_string(tileset.imageHeight) + "}]}\n";
}

// A Tiled map in JSON: one tile layer whose data is every cell's tile, row
// after row, then the tileset.
class TmjFormat final : public TiledMapFormat {
public:
    // Nothing here calls startLine() between rows, so a later row's first cell gets its comma like
    // any other and the data stays one flat array.
    TmjFormat(WriteBuffer& out, const MapRequest& request) : TiledMapFormat(out, request) {}

    void begin() override
    {
        // levelPoints() must come before this: the next ids depend on whether the points are set,
        // and end() writes the objects they account for.
        m_out.append(tmjHead(m_width, m_height, false, nextLayerId(), nextObjectId()) +
                     ",\n\"data\":[");
    }

    void end() override
    {
        m_out.append(tmjTail(m_tileset, levelObjects()));
        writeTileset();
    }
};

// Tiled's infinite map in JSON: the layer's chunks, a line each, after the
// corner of the first.
class TmjChunks final : public TiledChunkFormat {
public:
    // The world is dereferenced unchecked, so the request must have one.
    TmjChunks(WriteBuffer& out, const MapRequest& request)
        : TiledChunkFormat(out, request), m_world(*request.shape.world)
    {
    }

    void begin() override
    {
        // Rounds down to a multiple of the chunk size, which must not be 0. Below zero, % alone
        // gives a negative remainder: with size 16, -5 leaves -5, then 11, so the corner is -16;
        // 37 leaves 5 and gives 32.
        const auto corner = [size = std::int64_t{m_world.chunkSize}](std::int64_t at) {
            return at - (((at % size) + size) % size);
        };
        m_out.append(tmjHead(m_width, m_height, true) +
                     ",\"startx\":" + std::to_string(corner(m_world.x)) +
                     ",\"starty\":" + std::to_string(corner(m_world.y)) + ",\n\"chunks\":[");
    }

    void chunk(std::int64_t x, std::int64_t y, std::size_t columns, std::size_t rows,
               KindRun cells) override
    {
        // The comma goes before each chunk but the first, as JSON allows none after the last.
        m_out.append(std::string(m_first ? "\n" : ",\n") + "{\"x\":" + std::to_string(x) +
                     ",\"y\":" + std::to_string(y) + ",\"width\":" + std::to_string(columns) +
                     ",\"height\":" + std::to_string(rows) + ",\"data\":[");
        appendChunkCells(cells, columns, false);
        m_out.append("]}");
        m_first = false;
    }

    void end() override
    {
        m_out.append("\n");
        // No objects are passed, in keeping with the default next ids, 2 and 1, that begin()
        // wrote.
        m_out.append(tmjTail(m_tileset));
        writeTileset();
    }

private:
    WorldOptions m_world;
    bool m_first = true;
};

void refuseTmj(const MapRequest& request)
{
    refuseTiledMap("tmj", request);
}

// One comma between rows, as between cells.
std::uint64_t tmjSize(const MapRequest& request)
{
    // A world whose chunk size is 0 is sized as one plain grid, like a map without a world.
    return request.shape.world && request.shape.world->chunkSize > 0 ? chunkedMapSize(request, 1)
                                                                     : tiledMapSize(request, 1);
}

} // namespace

// A const at namespace scope is local to its file unless declared extern, so without this line
// other files could not link to it.
extern const MapFormat kTmjFormat;
const MapFormat kTmjFormat{
    "tmj", "matrix.tmj", false, false, refuseTmj, tmjSize, writeTiledMap<TmjFormat, TmjChunks>};

} // namespace gridora
