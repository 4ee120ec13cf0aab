// SPDX-License-Identifier: MIT

// The picture against the csv of the same map, its target's peer, in the
// same turns; formats_bench.cpp holds every format against its floor, and
// pieces_bench.cpp the picture's coder against libpng's.
//
// For each format and shape: "floor" writes the format's bytes, generated
// beforehand into memory, in the same 64 KiB blocks into a new file beside
// the old map and renames it over it; "gridora" is the real format writing
// the same file. The picture takes its turns with the csv of the same map.
// Each figure is the median of several runs, each over the last one's map
// after a sync, in one process.

#include "core/tile_draw.h"
#include "formats/map_formats.h"
#include "formats/text_format.h"
#include "io/write_buffer.h"
#include "map_bytes.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using gridora::MapFormat;
using gridora::MapRequest;

using bench::formatBytes;
using bench::medianSecondsInTurns;
using bench::writeInBlocks;

struct Row {
    std::string what;
    double floor;
    double gridora;
    double bytes;
    double cells;
};

} // namespace

int main(int argc, char** argv)
try {
    // picture_bench [RUNS [FORMAT [SIDE]]]: eleven runs of every format by
    // default, so that a slow spell of the machine rarely takes the median;
    // a smaller side for callgrind.
    const int runs = argc > 1 ? std::stoi(argv[1]) : 11;
    const std::string only = argc > 2 ? argv[2] : "";
    const std::int32_t side = argc > 3 ? std::stoi(argv[3]) : 10000;
    std::vector<Row> rows;
    // Each picture's ratio to the csv of its own turns.
    std::vector<std::pair<std::string, double>> againstCsv;
    for (const std::int32_t tiles : {10, 1000}) {
        for (const char* name : {"text", "csv", "tmx", "tmj", "png"}) {
            if (!only.empty() && only != name) {
                continue;
            }
            std::vector<const MapFormat*> formats{gridora::findMapFormat(name)};
            if (formats[0]->name == "png") {
                formats.push_back(gridora::findMapFormat("csv"));
            }
            std::vector<std::vector<char>> bytes;
            std::vector<std::function<void()>> bodies;
            std::vector<std::string> outputs;
            for (const MapFormat* format : formats) {
                const std::string output(format->defaultOutput);
                const MapRequest request{side, side, tiles, output, 1};
                bytes.push_back(formatBytes(*format, request));
                const std::size_t block = format->name == "text" ? gridora::MatrixText::kFlushSize
                                                                 : gridora::kMapFlushSize;
                bodies.emplace_back([&bytes, index = bytes.size() - 1, output, block] {
                    writeInBlocks(bytes[index], output, block);
                });
                bodies.emplace_back([format, request] {
                    gridora::TileDraw draw;
                    gridora::writeMap(*format, request, draw, nullptr);
                });
                outputs.insert(outputs.end(), 2, output);
            }
            // Wall times: the picture is weighed against csv as a user waits for it.
            std::vector<double> seconds;
            for (const bench::Seconds& each : medianSecondsInTurns(runs, outputs, bodies)) {
                seconds.push_back(each.wall);
            }
            for (std::size_t f = 0; f < formats.size(); ++f) {
                const std::string what = f + 1 == formats.size() && f > 0
                                             ? "  csv (peer)"
                                             : std::string(formats[f]->name);
                rows.push_back({what + " T=" + std::to_string(tiles), seconds[2 * f],
                                seconds[2 * f + 1], static_cast<double>(bytes[f].size()),
                                double(side) * side});
            }
            if (formats.size() > 1) {
                const double csv = seconds.back();
                for (std::size_t f = 0; f + 1 < formats.size(); ++f) {
                    againstCsv.emplace_back(std::string(formats[f]->name) +
                                                " against csv, T=" + std::to_string(tiles),
                                            seconds[2 * f + 1] / csv);
                }
            }
            ::unlink("matrix-tiles.png");
        }
    }
    std::printf("%-24s %12s %10s %10s %8s %14s\n",
                (std::to_string(side) + "x" + std::to_string(side)).c_str(), "bytes", "floor s",
                "gridora s", "ratio", "M cells/s");
    for (const Row& row : rows) {
        std::printf("%-24s %12.0f %10.3f %10.3f %8.2f %14.1f\n", row.what.c_str(), row.bytes,
                    row.floor, row.gridora, row.gridora / row.floor, row.cells / row.gridora / 1e6);
    }
    // The pictures against the plainest format of the same map, in the same turns.
    for (const auto& [what, ratio] : againstCsv) {
        std::printf("%-38s %6.2f x\n", what.c_str(), ratio);
    }
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "picture_bench: %s\n", failure.what());
    return 1;
}
