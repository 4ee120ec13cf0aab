// SPDX-License-Identifier: MIT

#pragma once

#include "core/level_shape.h"
#include "gridora/map_description.h"

namespace gridora {

// A description's level, as the core takes it.
[[nodiscard]] LevelShape levelOf(const MapDescription& map);

// Throws ArgumentError ("floor") where the floor is not a tile number of TILES.
void checkFloor(const MapDescription& map);

// Throws ArgumentError, naming the field, where the level's fields do not
// go together or do not fit the map: a tile that TILES does not give, a
// ring that leaves nothing inside, rooms that do not fit, rooms with a drawn
// map's shape, a start and an exit without one connected floor.
void checkLevel(const MapDescription& map);

} // namespace gridora
