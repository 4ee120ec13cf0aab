// SPDX-License-Identifier: MIT

#pragma once

#include "gridora/map_description.h"

#include <cstdint>
#include <string_view>

namespace gridora::cli {

// The values of --floor, --border, --fill and --rooms, into map; each
// throws UsageError with the option's rule for a value that breaks it. The
// checks against the map are the library's (checkLevel).
void parseFloor(std::string_view text, MapDescription& map);
void parseBorder(std::string_view text, MapDescription& map);
void parseFill(std::string_view text, MapDescription& map);
void parseRooms(std::string_view text, MapDescription& map);

} // namespace gridora::cli
