// SPDX-License-Identifier: MIT

#include "core/level_rows.h"

#include "core/dungeon_rooms.h"
#include "core/failures.h"
#include "core/floor_connection.h"
#include "core/kind_grid.h"
#include "core/level_border.h"
#include "core/region_fill.h"
#include "core/start_exit.h"
#include "core/tile_kinds.h"

#include <string>
#include <vector>

namespace gridora {
namespace {

// Packs drawn into grid through a buffer of one row, taking grid.rows() rows from wherever drawn
// stands.
template <typename Cell> void takeRows(KindGrid& grid, KindRows<Cell>& drawn)
{
    std::vector<Cell> row(static_cast<std::size_t>(grid.columns()));
    for (std::int32_t y = 0; y < grid.rows(); ++y) {
        drawn.next(row.data());
        grid.assign(grid.index(y, 0), row.data(), row.size());
    }
}

// The order matters: wall everywhere, then rooms in the area inside the ring, then the ring's tile
// over its own cells.
void digDungeon(KindGrid& grid, const TileKinds& kinds, std::int32_t tiles, const LevelShape& level,
                const BorderRing& ring, TileDraw& draw)
{
    const std::uint32_t wall = kinds.indexOf(0);
    // A new grid holds 0 in every cell, so a wall of kind 0 needs no writing.
    for (std::int32_t y = 0; y < grid.rows() && wall != 0; ++y) {
        for (std::int32_t x = 0; x < grid.columns(); ++x) {
            grid.set(y, x, wall);
        }
    }
    // The ring's width comes off both sides: 2 on 50 rows leaves 46, from row 2 on.
    const auto inset = static_cast<std::int32_t>(ring.width);
    const CellRect area{inset, inset, grid.rows() - 2 * inset, grid.columns() - 2 * inset};
    digRooms(grid, area, level.roomMin, level.roomMax,
             {kinds.indexOf(level.floorTile), kinds.indexOf(doorTile(tiles, level.floorTile))},
             draw);
    if (level.borderTile) {
        const std::uint32_t border = kinds.indexOf(*level.borderTile);
        for (std::int32_t y = 0; y < grid.rows(); ++y) {
            for (std::int32_t x = 0; x < grid.columns(); ++x) {
                if (ring.contains(y, x)) {
                    grid.set(y, x, border);
                }
            }
        }
    }
}

} // namespace

// With tiles 0 to 2, floor 1 gives door 2, while floor 2 wraps to 0, passes over it and gives 1.
std::int32_t doorTile(std::int32_t tiles, std::int32_t floorTile) noexcept
{
    const TileKinds kinds = tileKindsOf(tiles);
    if (kinds.count < 3) {
        return floorTile;
    }
    const std::int32_t highest = kinds.lowest + static_cast<std::int32_t>(kinds.count - 1);
    std::int32_t tile = floorTile;
    // Ends because three or more consecutive numbers include one that is not 0.
    do {
        tile = tile == highest ? kinds.lowest : tile + 1;
    } while (tile == 0);
    return tile;
}

// All the work is done here, so a finished object only hands out rows. With connect, the grid
// needs room for two values past the kinds: 2 kinds then take 2 bits a cell instead of 1.
template <typename Cell>
HeldLevel::HeldLevel(KindRows<Cell>* drawn, std::int32_t rows, std::int32_t columns,
                     std::int32_t tiles, const LevelShape& level, TileDraw& draw)
    : m_grid(rows, columns,
             level.connect ? tileKindsOf(tiles).count + 2 : tileKindsOf(tiles).count),
      m_unjoined(tileKindsOf(tiles).count), m_floor(tileKindsOf(tiles).indexOf(level.floorTile))
{
    const TileKinds kinds = tileKindsOf(tiles);
    // Two values more than the kinds: the connection's floor on the way.
    const std::uint32_t joined = m_unjoined + 1;
    // borderWidth is 1 even by default, so without a border tile the width must be set to 0 for no
    // ring.
    const BorderRing ring{rows, columns, level.borderTile ? level.borderWidth : 0};
    // The searches' marks, 2 bits a cell, where a step searches.
    const bool searched = level.fillBelow > 0 || level.connect || level.startExit;
    // Where nothing searches, the marks are a grid of 0 x 0 and cost next to no memory.
    KindGrid marks(searched ? rows : 0, searched ? columns : 0, 4);
    // Indexed by grid value, not by tile number. Floor can stand in the grid under three values
    // once the connection has run, and all of them count as floor for the start and the exit.
    std::vector<std::uint8_t> walkable(joined + 1, 0);
    walkable[m_floor] = 1;
    walkable[m_unjoined] = 1;
    walkable[joined] = 1;
    if (drawn == nullptr) {
        digDungeon(m_grid, kinds, tiles, level, ring, draw);
        // Doors have to be walkable too, or they would cut rooms off from each other; where the
        // door is the floor's own tile this changes nothing.
        walkable[kinds.indexOf(doorTile(tiles, level.floorTile))] = 1;
        // A dungeon's floor is the rooms and corridors dug; no passage follows.
        for (std::size_t cell = 0; cell < m_grid.cells(); ++cell) {
            m_report.floorCells += m_grid.at(cell) == m_floor ? 1 : 0;
        }
    } else {
        takeRows(m_grid, *drawn);
        // Filling comes before connecting: the grid then still holds plain kinds only, and the
        // join works on the map as filled.
        if (level.fillBelow > 0) {
            m_report.filledCells =
                fillSmallRegions(m_grid, marks, level.fillBelow, ring, kinds.count);
        }
        // Without connect, a drawn map's floorCells stays 0 in the report, as it is counted only
        // by the join.
        if (level.connect) {
            const FloorJoin join = connectFloor(m_grid, marks, m_floor, m_unjoined, joined, ring);
            m_report.floorCells = join.floorCells;
            m_report.carvedCells = join.carvedCells;
        }
    }
    // Last of the steps, since filling and carving change which cells are floor. A throw here
    // leaves no HeldLevel behind.
    if (level.startExit) {
        const auto points = startAndExit(m_grid, marks, walkable);
        if (!points) {
            throw Failure("--start-exit: the level has no floor (tile " +
                          std::to_string(level.floorTile) +
                          ") to put a start and an exit on: give more of it with --weights, "
                          "or another --floor");
        }
        m_report.start = points->first;
        m_report.exit = points->second;
    }
}

// Each call moves on one row, so the level can be read out once. Both values past the kinds turn
// back into floor: with 2 kinds and floor 1, 2 and 3 come out as 1.
void HeldLevel::next(std::uint32_t* cells)
{
    const auto columns = static_cast<std::size_t>(m_grid.columns());
    m_grid.copyOut(m_grid.index(m_row++, 0), cells, columns);
    for (std::size_t x = 0; x < columns; ++x) {
        cells[x] = cells[x] >= m_unjoined ? m_floor : cells[x];
    }
}

void streamLevel(RowFormat& format, HeldLevel& level, std::int32_t rows, std::int32_t columns,
                 std::int32_t tiles, LevelReport* report, ProgressMeter* progress)
{
    // The report is complete before any row is read, so the points can go to the format ahead of
    // begin(), which streamKindRows calls.
    const LevelReport& done = level.report();
    if (done.start && done.exit) {
        format.levelPoints(*done.start, *done.exit);
    }
    if (report != nullptr) {
        *report = done;
    }
    streamKindRows<std::uint32_t>(format, level, rows, static_cast<std::size_t>(columns),
                                  tileKindsOf(tiles).lowest, progress);
}

// The constructor's template body is in this source file, so each Cell type used elsewhere must be
// instantiated here. A caller without a drawn map passes a typed null pointer, as Cell cannot be
// deduced from a bare nullptr.
template HeldLevel::HeldLevel(KindRows<std::uint8_t>*, std::int32_t, std::int32_t, std::int32_t,
                              const LevelShape&, TileDraw&);
template HeldLevel::HeldLevel(KindRows<std::uint32_t>*, std::int32_t, std::int32_t, std::int32_t,
                              const LevelShape&, TileDraw&);

} // namespace gridora
