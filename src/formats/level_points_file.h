// SPDX-License-Identifier: MIT

#pragma once

#include "core/level_shape.h"

#include <string>
#include <string_view>

namespace gridora {

// The file beside a map that holds its level's start and exit, for the
// formats that have no place for them: NAME-start-exit.json for NAME.EXT.
[[nodiscard]] std::string levelPointsFileFor(std::string_view map);

// {"start":{"row":R,"column":C},"exit":{"row":R,"column":C}} and a line feed.
[[nodiscard]] std::string levelPointsText(GridCell start, GridCell exit);

// Writes the file where the level has a start and an exit and the map is a
// file (a map to standard output, a device or a FIFO gets none); it goes in
// with the map.
void writeLevelPointsBeside(std::string_view map, const LevelReport& level);

} // namespace gridora
