// SPDX-License-Identifier: MIT

// The map formats against the cost of writing their own bytes.
//
// For each format and shape: "floor" writes the format's bytes, generated
// beforehand into memory, in the same 64 KiB blocks to a file in the current
// folder; "gridora" is the real format writing the same file. The text
// format runs too, against its own floor of 256-byte writes, and so does the
// picture, whose speed is given in cells per second. Each figure is the
// median of several runs, each after a sync, in one process.

#include "core/tile_draw.h"
#include "formats/map_formats.h"
#include "io/write_buffer.h"
#include "matrix/matrix_text.h"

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

constexpr const char* kMemoryName = "bench-memory";

// Whole blocks into memory, to give a floor its bytes.
class MemorySink final : public gridora::BlockSink {
public:
    void writeBlock(std::span<const char> block) override
    {
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    std::vector<char> bytes;
};

// The bytes a format writes, kept in memory. Tiled formats also write their
// tileset; only the map's bytes are kept.
std::vector<char> formatBytes(const MapFormat& format, MapRequest request)
{
    request.output = kMemoryName;
    gridora::TileDraw draw;
    format.write(request, draw, nullptr);
    std::FILE* in = std::fopen(kMemoryName, "rb");
    if (in == nullptr) {
        throw std::runtime_error("cannot read back the format's bytes");
    }
    std::vector<char> bytes;
    std::vector<char> chunk(1 << 20);
    for (std::size_t n = 0; (n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
    }
    std::fclose(in);
    ::unlink(kMemoryName);
    return bytes;
}

void writeInBlocks(const std::vector<char>& bytes, const std::string& name, std::size_t block)
{
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        throw std::runtime_error("cannot open " + name);
    }
    for (std::size_t at = 0; at < bytes.size(); at += block) {
        const std::size_t count = std::min(block, bytes.size() - at);
        if (::write(descriptor, bytes.data() + at, count) != static_cast<ssize_t>(count)) {
            throw std::runtime_error("short write in the benchmark");
        }
    }
    ::close(descriptor);
}

double secondsOf(const std::string& name, const std::function<void()>& body)
{
    ::unlink(name.c_str());
    ::sync();
    const auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// The floor and the format take turns, so that a slow spell of this shared
// machine falls on both alike; each gives the median of its runs.
std::pair<double, double> medianSecondsInTurns(int runs, const std::string& name,
                                               const std::function<void()>& floor,
                                               const std::function<void()>& real)
{
    std::vector<double> floors;
    std::vector<double> reals;
    for (int i = 0; i < runs; ++i) {
        floors.push_back(secondsOf(name, floor));
        reals.push_back(secondsOf(name, real));
    }
    ::unlink(name.c_str());
    return {median(floors), median(reals)};
}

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
    // formats_bench [RUNS [FORMAT]]: eleven runs of every format by default, so
    // that a slow spell of the machine rarely takes the median.
    const int runs = argc > 1 ? std::stoi(argv[1]) : 11;
    const std::string only = argc > 2 ? argv[2] : "";
    constexpr std::int32_t kSide = 10000;
    std::vector<Row> rows;
    for (const std::int32_t tiles : {10, 1000}) {
        for (const char* name : {"text", "csv", "tmx", "tmj", "png"}) {
            if (!only.empty() && only != name) {
                continue;
            }
            const MapFormat& format = *gridora::findMapFormat(name);
            MapRequest request{kSide, kSide, tiles, std::string(format.defaultOutput), 1};
            const std::vector<char> bytes = formatBytes(format, request);
            const std::size_t block =
                format.name == "text" ? gridora::MatrixText::kFlushSize : gridora::kMapFlushSize;
            const auto [floor, real] = medianSecondsInTurns(
                runs, request.output, [&] { writeInBlocks(bytes, request.output, block); },
                [&] {
                    gridora::TileDraw draw;
                    gridora::writeMap(format, request, draw, nullptr);
                });
            rows.push_back({std::string(name) + " T=" + std::to_string(tiles), floor, real,
                            static_cast<double>(bytes.size()), double(kSide) * kSide});
            ::unlink((std::string("matrix-tiles.png")).c_str());
        }
    }
    std::printf("%-14s %12s %10s %10s %8s %14s\n", "10000x10000", "bytes", "floor s", "gridora s",
                "ratio", "M cells/s");
    for (const Row& row : rows) {
        std::printf("%-14s %12.0f %10.3f %10.3f %8.2f %14.1f\n", row.what.c_str(), row.bytes,
                    row.floor, row.gridora, row.gridora / row.floor, row.cells / row.gridora / 1e6);
    }
    // The picture against the plainest format of the same map.
    const auto find = [&](const std::string& what) -> const Row* {
        for (const Row& row : rows) {
            if (row.what == what) {
                return &row;
            }
        }
        return nullptr;
    };
    for (const char* tiles : {"10", "1000"}) {
        const Row* png = find(std::string("png T=") + tiles);
        const Row* csv = find(std::string("csv T=") + tiles);
        if (png != nullptr && csv != nullptr) {
            std::printf("png against csv, T=%s: %.3f s / %.3f s = %.2f x\n", tiles, png->gridora,
                        csv->gridora, png->gridora / csv->gridora);
        }
    }
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "formats_bench: %s\n", failure.what());
    return 1;
}
