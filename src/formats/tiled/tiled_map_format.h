// SPDX-License-Identifier: MIT

#pragma once

#include "core/row_format.h"
#include "formats/map_format.h"
#include "formats/separated_cells.h"
#include "formats/tiled/tiled_tileset.h"
#include "io/map_output.h"
#include "io/write_buffer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace gridora {

// What the Tiled maps share around their markup: the tileset, the map's size
// as text, and the cells as tiles (a kind + 1, as Tiled counts from 1)
// separated by commas.
class TiledMapFormat : public RowFormat {
public:
    // A point object of the level's layer, at pixel coordinates.
    struct LevelObject {
        std::string_view name;
        std::string x;
        std::string y;
    };

    void kinds(KindRun run) override { m_cells.append(m_out, run, m_atStart); }

    // A level's start and exit become point objects of those names, in an
    // object layer after the tiles, each at the centre of its cell.
    void levelPoints(GridCell start, GridCell exit) override { m_points.emplace(start, exit); }
    [[nodiscard]] bool marksLevelPoints() const override { return true; }

protected:
    TiledMapFormat(WriteBuffer& out, const MapRequest& request)
        : m_out(out), m_tileset(tilesetFor(request)), m_width(std::to_string(request.columns)),
          m_height(std::to_string(request.rows)),
          m_besideFile(!writtenStraightThrough(request.output)),
          m_cells(m_tileset.kinds, 1 - m_tileset.kinds.lowest)
    {
    }

    // The start and the exit, where the level has them, ids 1 and 2.
    [[nodiscard]] std::vector<LevelObject> levelObjects() const
    {
        if (!m_points) {
            return {};
        }
        const auto centre = [](std::int32_t cell) {
            return std::to_string(std::int64_t{cell} * TiledTileset::kTileSize +
                                  TiledTileset::kTileSize / 2);
        };
        return {{"start", centre(m_points->first.column), centre(m_points->first.row)},
                {"exit", centre(m_points->second.column), centre(m_points->second.row)}};
    }
    [[nodiscard]] std::string nextLayerId() const { return m_points ? "3" : "2"; }
    [[nodiscard]] std::string nextObjectId() const { return m_points ? "3" : "1"; }

    // The next cells start a line of their own, with no comma before them.
    void startLine() noexcept { m_atStart = true; }

    // The tileset goes out once the map's cells are all written: a map that
    // fails or is stopped before then leaves no new tileset behind, and an
    // old map keeps its own; from the tileset's rename on, a signal no longer
    // stops the map (writeMapOutput). A map streamed to a device or a FIFO
    // has no folder to put one beside.
    void writeTileset() const
    {
        if (m_besideFile) {
            writeTilesetImage(m_tileset);
        }
    }

    WriteBuffer& m_out;
    const TiledTileset m_tileset;
    const std::string m_width;
    const std::string m_height;

private:
    std::optional<std::pair<GridCell, GridCell>> m_points;
    bool m_besideFile;
    SeparatedCells m_cells;
    bool m_atStart = true;
};

} // namespace gridora
