// SPDX-License-Identifier: MIT

// One timed run of each map asked for, to weigh the speed pieces: this
// program is built once as gridora is and once more for each piece, with
// that piece switched off (bench/CMakeLists.txt), and bench/pieces.py takes
// the builds in turns and gives each piece's saving from the medians.
//
//   pieces_bench NAME FORMAT:TILES:WAY...
//
// Each map is 10 000 x 10 000 cells, written over the last run's map after
// a sync, and printed as "NAME FORMAT T=TILES WAY SECONDS". WAY is
//   gridora         the format as gridora-matrix writes it;
//   floor           the format's bytes, made beforehand, written in its own
//                   blocks into a new file beside the old and renamed over it;
//   png/libpng-...  one of the plain pictures (plain_picture.h).

#include "core/tile_draw.h"
#include "formats/map_formats.h"
#include "formats/text_format.h"
#include "map_bytes.h"
#include "plain_picture.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using gridora::MapFormat;
using gridora::MapRequest;

constexpr std::int32_t kSide = 10000;

struct Case {
    std::string format;
    std::int32_t tiles;
    std::string way;
};

Case parseCase(std::string_view text)
{
    const std::size_t first = text.find(':');
    const std::size_t second = text.find(':', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos) {
        throw std::runtime_error("a case is FORMAT:TILES:WAY, not " + std::string(text));
    }
    return {std::string(text.substr(0, first)),
            std::stoi(std::string(text.substr(first + 1, second - first - 1))),
            std::string(text.substr(second + 1))};
}

const MapFormat& formatOf(std::string_view name)
{
    for (const MapFormat& plain : plainPictures()) {
        if (plain.name == name) {
            return plain;
        }
    }
    const MapFormat* format = gridora::findMapFormat(name);
    if (format == nullptr) {
        throw std::runtime_error("no format " + std::string(name));
    }
    return *format;
}

} // namespace

int main(int argc, char** argv)
try {
    if (argc < 3) {
        throw std::runtime_error("usage: pieces_bench NAME FORMAT:TILES:WAY...");
    }
    const std::string name = argv[1];
    std::vector<Case> cases;
    for (int i = 2; i < argc; ++i) {
        cases.push_back(parseCase(argv[i]));
    }
    // The floors' bytes, made once for all ways of a map, before any run.
    std::map<std::pair<std::string, std::int32_t>, std::vector<char>> floors;
    std::vector<MapRequest> requests;
    std::vector<std::function<void()>> bodies;
    for (const Case& each : cases) {
        const MapFormat& format = *gridora::findMapFormat(each.format);
        requests.push_back({kSide, kSide, each.tiles, std::string(format.defaultOutput), 1});
        MapRequest& request = requests.back();
        if (each.way == "floor") {
            std::vector<char>& bytes = floors[{each.format, each.tiles}];
            if (bytes.empty()) {
                bytes = bench::formatBytes(format, request);
            }
            const std::size_t block =
                format.name == "text" ? gridora::MatrixText::kFlushSize : gridora::kMapFlushSize;
            bodies.emplace_back([&bytes, output = request.output, block] {
                bench::writeInBlocks(bytes, output, block);
            });
        } else {
            const MapFormat& writer = each.way == "gridora" ? format : formatOf(each.way);
            bodies.emplace_back([&writer, request] {
                gridora::TileDraw draw;
                gridora::writeMap(writer, request, draw, nullptr);
            });
        }
    }
    // A process's first run of each way takes longer than its others, and a
    // floor's first run from its bytes longer than the next: one run of
    // each, left out, comes first.
    std::vector<std::string> warm;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const bool floor = cases[i].way.starts_with("floor");
        const std::string what =
            floor ? cases[i].format + std::to_string(cases[i].tiles) : cases[i].way;
        if (std::find(warm.begin(), warm.end(), what) == warm.end()) {
            warm.push_back(what);
            bench::secondsOf(requests[i].output, bodies[i]);
        }
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const bench::Seconds seconds = bench::secondsOf(requests[i].output, bodies[i]);
        std::printf("%s %s T=%d %s %.4f\n", name.c_str(), cases[i].format.c_str(), cases[i].tiles,
                    cases[i].way.c_str(), seconds.wall);
        std::fflush(stdout);
    }
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "pieces_bench: %s\n", failure.what());
    return 1;
}
