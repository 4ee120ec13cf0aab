// SPDX-License-Identifier: MIT

// The world's maps against the csv floor, side by side in one process: the
// floor writes the plain world's csv bytes, made beforehand into memory, in
// the formats' 64 KiB blocks; the plain finite csv, the plain world and
// --regions 64 --smooth 2 on 1, 2, 4 and 8 threads write the same kind of
// file of 10 000 x 10 000 cells of 10 kinds, in turns, medians of the runs.
// Then 16 x 16 chunks at random far coordinates made one at a time as a
// game makes them, through the public API (a description and fill(), one
// call a chunk), beside the rule's own block of the same cells, plain and
// shaped, in turns, medians of the rounds.
//   world_bench [RUNS] [chunks]    (chunks: the chunks alone)

#include "core/world_rule.h"
#include "formats/map_formats.h"
#include "gridora/generator.h"
#include "map_bytes.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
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

// One way of making chunks: count of them at the coordinates of random, the
// sum of a cell of each kept so that none is left unmade.
using ChunkMaker = std::function<std::uint64_t(std::mt19937_64& random, int count)>;

std::int64_t farCoordinate(std::mt19937_64& random)
{
    return static_cast<std::int64_t>(random() >> 2) * 16;
}

// Through the public API, as a game describes a chunk and fills its buffer.
ChunkMaker apiChunks(const gridora::MapDescription& world)
{
    return [world](std::mt19937_64& random, int count) {
        gridora::MapDescription chunk = world;
        std::vector<std::uint8_t> cells(gridora::cellCount(chunk));
        std::uint64_t sum = 0;
        for (int i = 0; i < count; ++i) {
            chunk.world->x = farCoordinate(random);
            chunk.world->y = farCoordinate(random);
            gridora::fill(chunk, std::span(cells));
            sum += cells[static_cast<std::size_t>(i) % cells.size()];
        }
        return sum;
    };
}

// The rule's own block, made once, the floor that the API's work sits on.
ChunkMaker ruleChunks(const MapShape& shape)
{
    auto rule = std::make_shared<const gridora::WorldRule>(shape, kTiles, 16, 16);
    return [rule](std::mt19937_64& random, int count) {
        gridora::WorldScratch<std::uint8_t> scratch;
        std::vector<std::uint8_t> cells(std::size_t{16} * 16);
        std::uint64_t sum = 0;
        for (int i = 0; i < count; ++i) {
            const std::int64_t x = farCoordinate(random);
            const std::int64_t y = farCoordinate(random);
            rule->block<std::uint8_t>(x, y, 16, 16, cells.data(), 16, scratch);
            sum += cells[static_cast<std::size_t>(i) % cells.size()];
        }
        return sum;
    };
}

// The median over runs rounds, in turns, of each maker's time a chunk.
std::vector<double> chunkMedians(const std::vector<ChunkMaker>& makers,
                                 const std::vector<int>& counts, int runs)
{
    std::vector<std::vector<double>> seconds(makers.size());
    std::uint64_t sum = 0;
    for (int round = 0; round < runs; ++round) {
        for (std::size_t m = 0; m < makers.size(); ++m) {
            std::mt19937_64 random(7 + static_cast<std::uint64_t>(round));
            const auto start = std::chrono::steady_clock::now();
            sum += makers[m](random, counts[m]);
            seconds[m].push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                counts[m]);
        }
    }
    std::printf("  (check sum %llu)\n", static_cast<unsigned long long>(sum));
    std::vector<double> medians;
    for (std::vector<double>& each : seconds) {
        std::sort(each.begin(), each.end());
        medians.push_back(each[each.size() / 2]);
    }
    return medians;
}

// The world's csv at 10 000 x 10 000 against the floor, the finite csv and the threads.
void csvTable(int runs)
{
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
                gridora::writeMap(csv, requestFor(variant.shape), draw, nullptr);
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
}

// Chunks through the API and the rule's own block.
void chunkTable(int runs)
{
    std::printf("16 x 16 chunks at random far coordinates, one at a time, medians of %d "
                "rounds in turns:\n",
                runs);
    struct Chunks {
        const char* name;
        gridora::MapDescription world;
        int count;
    };
    const gridora::MapDescription plain{
        .width = 16, .length = 16, .tiles = kTiles, .seed = 1, .world = gridora::WorldWindow{}};
    gridora::MapDescription shaped = plain;
    shaped.regions = 64;
    shaped.smooth = 2;
    gridora::MapDescription terrain = plain;
    terrain.world->terrain = true;
    const Chunks chunks[] = {{"plain", plain, 200000},
                             {"--regions 64 --smooth 2", shaped, 20000},
                             {"--terrain", terrain, 20000}};
    std::vector<ChunkMaker> makers;
    std::vector<int> counts;
    for (const Chunks& each : chunks) {
        MapShape shape = worldShape(each.world.regions, each.world.smooth, 1);
        shape.world->terrain = each.world.world->terrain;
        makers.push_back(apiChunks(each.world));
        makers.push_back(ruleChunks(shape));
        counts.insert(counts.end(), 2, each.count);
    }
    const std::vector<double> perChunk = chunkMedians(makers, counts, runs);
    std::printf("%-26s %16s %16s %8s\n", "chunk", "API us a chunk", "rule's block us", "x block");
    for (std::size_t c = 0; c < std::size(chunks); ++c) {
        std::printf("%-26s %16.2f %16.2f %8.2f\n", chunks[c].name, perChunk[2 * c] * 1e6,
                    perChunk[2 * c + 1] * 1e6, perChunk[2 * c] / perChunk[2 * c + 1]);
    }
}

int run(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    if (argc <= 2 || std::string_view(argv[2]) != "chunks") {
        csvTable(runs);
        std::printf("\n");
    }
    chunkTable(runs);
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
