// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_grid.h"
#include "core/tile_draw.h"

#include <cstdint>

namespace gridora {

// A rectangle of cells: its top row, left column and size.
struct CellRect {
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t rows = 0;
    std::int32_t columns = 0;

    [[nodiscard]] std::int32_t bottom() const noexcept { return top + rows - 1; }
    [[nodiscard]] std::int32_t right() const noexcept { return left + columns - 1; }
};

struct RoomKinds {
    std::uint32_t floor = 1;
    std::uint32_t door = 1;
};

// Whether area holds at least one room of sides min: min + 2 cells each way.
[[nodiscard]] bool roomsFit(const CellRect& area, std::uint32_t min) noexcept;

// Digs rooms of sides min to max and their corridors into area of kinds,
// whose cells are wall before, with one word of the draw for each split and
// four for each room, in the binary split that gridora-matrix(1) states.
void digRooms(KindGrid& kinds, const CellRect& area, std::uint32_t min, std::uint32_t max,
              RoomKinds roomKinds, TileDraw& draw);

} // namespace gridora
