// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_grid.h"
#include "core/kind_rows.h"
#include "core/level_shape.h"
#include "core/progress_meter.h"
#include "core/row_format.h"
#include "core/tile_draw.h"

#include <cstdint>

namespace gridora {

// The tile of a dungeon's doors: the next tile number after the floor's,
// going on from the lowest after the highest and passing over 0, the wall;
// the floor's own where there are fewer than three kinds.
[[nodiscard]] std::int32_t doorTile(std::int32_t tiles, std::int32_t floorTile) noexcept;

// A level that needs the whole map before its first row goes out, made
// whole and held packed, a few bits a cell: the rows of drawn (the drawn and
// shaped map, its ring already in) with the small regions filled and the
// floor connected, or, for rooms, with drawn null, a dungeon dug from the
// draw; and the start and the exit. Its rows come out top row first.
class HeldLevel final : public KindRows<std::uint32_t> {
public:
    template <typename Cell>
    HeldLevel(KindRows<Cell>* drawn, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
              const LevelShape& level, TileDraw& draw);

    [[nodiscard]] const LevelReport& report() const noexcept { return m_report; }
    void next(std::uint32_t* cells) override;

private:
    KindGrid m_grid;
    std::uint32_t m_unjoined; // the connection's floor on the way, the floor again
    std::uint32_t m_floor;
    LevelReport m_report;
    std::int32_t m_row = 0;
};

// Feeds format with the held level's rows, its start and exit handed to the
// format before begin(); report, where given, gets what the steps did.
void streamLevel(RowFormat& format, HeldLevel& level, std::int32_t rows, std::int32_t columns,
                 std::int32_t tiles, LevelReport* report, ProgressMeter* progress);

} // namespace gridora
