// SPDX-License-Identifier: MIT

#pragma once

#include "core/map_shape.h"

#include <cstdint>
#include <string_view>

namespace gridora::cli {

// The values of --floor, --border, --fill and --rooms, into level; each
// throws UsageError with the option's rule for a value that breaks it.
void parseFloor(std::string_view text, LevelShape& level);
void parseBorder(std::string_view text, LevelShape& level);
void parseFill(std::string_view text, LevelShape& level);
void parseRooms(std::string_view text, LevelShape& level);

// Throws UsageError, naming the option, where the level's options do not go
// together or do not fit the map: a tile that TILES does not give, a ring
// that leaves nothing inside, rooms that do not fit, rooms with a drawn
// map's shape, a start and an exit without one connected floor.
void checkLevelFits(const MapShape& shape, std::int32_t rows, std::int32_t columns,
                    std::int32_t tiles);

} // namespace gridora::cli
