// SPDX-License-Identifier: MIT

#include "formats/level_points_file.h"

#include "formats/map_format.h"
#include "io/map_output.h"

#include <filesystem>

namespace gridora {

// Puts a level's start and exit into a small JSON file next to its map. writeLevelPointsBeside()
// decides whether there is one, then takes its text and its name from the two functions above it.
// Only the last extension is replaced: "maps/a.b.csv" gives "maps/a.b-start-exit.json".
std::string levelPointsFileFor(std::string_view map)
{
    const std::filesystem::path path(map);
    return (path.parent_path() / (path.stem().string() + "-start-exit.json")).string();
}

std::string levelPointsText(GridCell start, GridCell exit)
{
    const auto cell = [](GridCell at) {
        return "{\"row\":" + std::to_string(at.row) + ",\"column\":" + std::to_string(at.column) +
               "}";
    };
    return "{\"start\":" + cell(start) + ",\"exit\":" + cell(exit) + "}\n";
}

void writeLevelPointsBeside(std::string_view map, const LevelReport& level)
{
    // Both points must be present before they are dereferenced below.
    if (!level.start || !level.exit || writtenStraightThrough(map)) {
        return;
    }
    const std::string text = levelPointsText(*level.start, *level.exit);
    writeMapOutput(levelPointsFileFor(map), {kMapFlushSize},
                   [&](WriteBuffer& out) { out.append(text); });
}

} // namespace gridora
