// SPDX-License-Identifier: MIT

// The world's maps against the csv floor, side by side in one process: the
// floor writes the plain world's csv bytes, made beforehand into memory, in
// the formats' 64 KiB blocks; the plain finite csv, the plain world and
// --regions 64 --smooth 2 on 1, 2, 4 and 8 threads write the same kind of
// file of 10 000 x 10 000 cells of 10 kinds, in turns, medians of the runs.
// Then 16 x 16 chunks at random far coordinates, each one block of the
// world made alone, as a game makes them, plain and shaped.
//   world_bench [RUNS]

#include "core/world_rule.h"
#include "formats/map_formats.h"
#include "map_bytes.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using gridora::MapRequest;
using gridora::MapShape;

constexpr std::int32_t kSide = 10000;
constexpr std::int32_t kTiles = 10;
constexpr const char* kFile = "world-bench.csv";

MapRequest requestFor(MapShape shape)
{
    MapRequest request;
    request.rows = kSide;
    request.columns = kSide;
    request.tiles = kTiles;
    request.output = kFile;
    request.shape = std::move(shape);
    return request;
}

MapShape worldShape(std::uint32_t regions, std::uint32_t smooth, std::uint32_t threads)
{
    MapShape shape;
    shape.regionSize = regions;
    shape.smoothPasses = smooth;
    gridora::WorldOptions world;
    world.seed = 1;
    world.x = -5000;
    world.y = 123456789;
    world.threads = threads;
    shape.world = world;
    return shape;
}

// The mean time of one 16 x 16 chunk, over count chunks at random far
// coordinates, each made alone.
double chunkSeconds(const MapShape& shape, int count)
{
    const gridora::WorldRule rule(shape, kTiles, 16, 16);
    gridora::WorldScratch<std::uint8_t> scratch;
    std::vector<std::uint8_t> cells(std::size_t{16} * 16);
    std::mt19937_64 random(7);
    std::uint64_t sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const auto x = static_cast<std::int64_t>(random() >> 2) * 16;
        const auto y = static_cast<std::int64_t>(random() >> 2) * 16;
        rule.block<std::uint8_t>(x, y, 16, 16, cells.data(), 16, scratch);
        sum += cells[static_cast<std::size_t>(i) % cells.size()];
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("  (check sum %llu)\n", static_cast<unsigned long long>(sum));
    return seconds / count;
}

int run(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    const gridora::MapFormat& csv = *gridora::findMapFormat("csv");
    const std::vector<char> floorBytes = bench::formatBytes(csv, requestFor(worldShape(1, 0, 0)));

    struct Variant {
        std::string name;
        MapShape shape;
        bool floor = false;
    };
    std::vector<Variant> variants;
    variants.push_back({"floor (the plain world's bytes)", {}, true});
    variants.push_back({"finite plain csv", {}});
    variants.push_back({"world plain, 8 threads", worldShape(1, 0, 8)});
    variants.push_back({"world plain, 1 thread", worldShape(1, 0, 1)});
    for (const std::uint32_t threads : {1U, 2U, 4U, 8U}) {
        variants.push_back({"world --regions 64 --smooth 2, " + std::to_string(threads) +
                                (threads == 1 ? " thread" : " threads"),
                            worldShape(64, 2, threads)});
    }
    std::vector<std::function<void()>> bodies;
    for (const Variant& variant : variants) {
        if (variant.floor) {
            bodies.emplace_back(
                [&] { bench::writeInBlocks(floorBytes, kFile, gridora::kMapFlushSize); });
        } else {
            bodies.emplace_back([&] {
                gridora::TileDraw draw;
                csv.write(requestFor(variant.shape), draw, nullptr);
            });
        }
    }
    const std::vector<bench::Seconds> medians = bench::medianSecondsInTurns(runs, kFile, bodies);
    std::printf("10000 x 10000 csv, T = 10, medians of %d runs in turns (%zu bytes)\n", runs,
                floorBytes.size());
    std::printf("%-42s %10s %10s %9s\n", "variant", "wall s", "cpu s", "x floor");
    for (std::size_t i = 0; i < variants.size(); ++i) {
        std::printf("%-42s %10.3f %10.3f %9.2f\n", variants[i].name.c_str(), medians[i].wall,
                    medians[i].cpu, medians[i].wall / medians[0].wall);
    }
    std::printf("\n16 x 16 chunks at random far coordinates, one at a time on one thread:\n");
    const double plain = chunkSeconds(worldShape(1, 0, 1), 200000);
    std::printf("  plain:                       %8.2f us a chunk\n", plain * 1e6);
    const double shaped = chunkSeconds(worldShape(64, 2, 1), 20000);
    std::printf("  --regions 64 --smooth 2:     %8.2f us a chunk\n", shaped * 1e6);
    MapShape terrain = worldShape(1, 0, 1);
    terrain.world->terrain = true;
    const double banded = chunkSeconds(terrain, 20000);
    std::printf("  --terrain:                   %8.2f us a chunk\n", banded * 1e6);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "world_bench: %s\n", failure.what());
        return 1;
    }
}
