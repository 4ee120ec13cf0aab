// SPDX-License-Identifier: MIT

#include "gridora/generator.h"
#include "gridora/write.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace gridora {
namespace {

using test::readFile;
using test::runProcess;
using test::ScratchDir;

// A map, as the library describes it and as gridora-matrix's arguments do.
struct MapCase {
    const char* name;
    // Says the same as the arguments below. Nothing derives one from the other, so a change to
    // either needs the same change in its partner.
    MapDescription map;
    // Without a format or an output, which each test adds for itself.
    std::vector<std::string> arguments;
};

// Tests below pick entries 0, 7 and 11 by their place, so a new map belongs at the end. Each
// length is above 0, as the csv reader below needs a number before every comma and line end.
const MapCase kMaps[] = {
    {"the window's first click", {.width = 3, .length = 4, .tiles = 10}, {"3", "4", "10"}},
    {"a seed",
     {.width = 7, .length = 33, .tiles = 12, .seed = 2024},
     {"-s", "2024", "7", "33", "12"}},
    {"the second click, skipped to",
     {.width = 5, .length = 6, .tiles = 10, .skip = 12},
     {"--skip", "12", "5", "6", "10"}},
    {"a long skip",
     {.width = 2, .length = 9, .tiles = 7, .seed = 3, .skip = 123456789012},
     {"-s", "3", "--skip", "123456789012", "2", "9", "7"}},
    {"rows longer than a run", {.width = 3, .length = 5000, .tiles = 256}, {"3", "5000", "256"}},
    {"a negative bound",
     {.width = 4, .length = 5, .tiles = -9, .seed = 1},
     {"-s", "1", "4", "5", "-9"}},
    {"kinds beyond a byte",
     {.width = 4, .length = 5, .tiles = 70000, .seed = 5},
     {"-s", "5", "4", "5", "70000"}},
    {"weights, regions and smoothing",
     {.width = 40,
      .length = 50,
      .tiles = 3,
      .seed = 3,
      .weights = {60, 25, 15},
      .regions = 8,
      .smooth = 2},
     {"-s", "3", "--weights", "60,25,15", "--regions", "8", "--smooth", "2", "40", "50", "3"}},
    {"caves",
     {.width = 30, .length = 31, .tiles = 2, .seed = 7, .weights = {45, 55}, .smooth = 5},
     {"-s", "7", "--weights", "45,55", "--smooth", "5", "30", "31", "2"}},
    {"a shaped map of wide kinds",
     {.width = 9, .length = 10, .tiles = 300, .seed = 2, .regions = 4},
     {"-s", "2", "--regions", "4", "9", "10", "300"}},
    {"a connected cave in a wall, its pockets filled",
     {.width = 30,
      .length = 40,
      .tiles = 2,
      .seed = 7,
      .weights = {50, 50},
      .smooth = 5,
      .border = 0,
      .fill = 20,
      .connect = true},
     {"-s", "7", "--weights", "50,50", "--smooth", "5", "--border", "0", "--fill", "20",
      "--connect", "30", "40", "2"}},
    {"a dungeon with a start and an exit",
     {.width = 30,
      .length = 40,
      .tiles = 3,
      .seed = 3,
      .border = 0,
      .roomsMin = 4,
      .roomsMax = 8,
      .startExit = true},
     {"-s", "3", "--rooms", "4,8", "--border", "0", "--start-exit", "30", "40", "3"}},
    {"terrain",
     {.width = 40,
      .length = 50,
      .tiles = 4,
      .seed = 3,
      .weights = {40, 15, 30, 15},
      .world = WorldWindow{.x = 100, .y = -100, .terrain = true}},
     {"--world", "--terrain", "-s", "3", "--weights", "40,15,30,15", "--at", "100,-100", "40", "50",
      "4"}},
    {"a far window of the world",
     {.width = 20,
      .length = 600,
      .tiles = 5,
      .seed = 9,
      .regions = 8,
      .smooth = 1,
      .world = WorldWindow{.x = -4611686018427387904, .y = -3}},
     {"--world", "-s", "9", "--regions", "8", "--smooth", "1", "--at", "-4611686018427387904,-3",
      "20", "600", "5"}},
    {"a window of the world big enough for threads",
     {.width = 300,
      .length = 301,
      .tiles = 300,
      .seed = 4,
      .regions = 16,
      .smooth = 2,
      .world = WorldWindow{.x = 77, .y = 1000, .threads = 3}},
     {"--world", "-s", "4", "--regions", "16", "--smooth", "2", "--at", "77,1000", "300", "301",
      "300"}},
};

// gridora-matrix's csv of the map's arguments, as numbers row after row.
std::vector<std::int32_t> commandCells(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv{GRIDORA_MATRIX_BINARY, "-f", "csv", "-o", "-"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const test::ProcessResult run = runProcess(argv, std::filesystem::current_path());
    // An EXPECT, since ASSERT can't be used in a function that returns a value. After a failed run
    // the comparison in the caller still goes ahead with whatever was printed.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::int32_t> cells;
    std::string number;
    for (const char c : run.out) {
        // Each row, the last included, ends in a newline, so the last number needs no step after
        // the loop. A minus sign is collected with the digits, so "-8" is read whole.
        if (c == ',' || c == '\n') {
            cells.push_back(std::stoi(number));
            number.clear();
        } else if (c != '\r') {
            number += c;
        }
    }
    return cells;
}

// Makes the whole map in one call, in a buffer of exactly its size. The 32-bit cells hold the
// kinds of any bound, which makes this the yardstick for the other ways of making a map.
std::vector<std::int32_t> filled(const MapDescription& map)
{
    std::vector<std::int32_t> cells(cellCount(map));
    fill(map, std::span(cells));
    return cells;
}

TEST(Library, FillsTheCommandsMaps)
{
    for (const MapCase& c : kMaps) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(filled(c.map), commandCells(c.arguments));
    }
}

// Whole rows, one at a time, a block of three, the range: all the same map.
TEST(Library, RowsAndBlocksMakeTheWholeMap)
{
    for (const MapCase& c : kMaps) {
        SCOPED_TRACE(c.name);
        // The three ways below each need a generator of their own, because a generator hands out
        // each of its rows once.
        const std::vector<std::int32_t> whole = filled(c.map);
        const auto length = static_cast<std::size_t>(c.map.length);

        std::vector<std::int32_t> byRange;
        Generator ranged(c.map);
        for (const std::span<const std::int32_t> row : ranged.rows()) {
            // Checked before the copy, so that rows of the wrong size can't add up to the right
            // map by chance.
            ASSERT_EQ(row.size(), length);
            byRange.insert(byRange.end(), row.begin(), row.end());
        }
        EXPECT_EQ(byRange, whole);
        EXPECT_EQ(ranged.rowsLeft(), 0);

        // A block of three rows and a bit more: the bit stays as it was.
        std::vector<std::int32_t> byBlocks;
        Generator blocks(c.map);
        // The two extra cells have to stay fewer than a row, or a fourth row would fit; the
        // shortest row in kMaps has 4. The value -77 is no tile of these maps, whose lowest is -8,
        // from the bound -9.
        std::vector<std::int32_t> block(3 * length + 2, -77);
        while (blocks.rowsLeft() > 0) {
            const std::int32_t rows = blocks.fillRows(std::span(block));
            // Three rows, or what is left of the map: a width of 7 gives 3, 3 and 1. The rows made
            // so far are the collected cells divided by the length.
            ASSERT_EQ(rows, std::min(3, c.map.width -
                                            static_cast<std::int32_t>(byBlocks.size() / length)));
            // The rows just made and no more: after a short last fill the block still ends with
            // rows of the round before.
            byBlocks.insert(byBlocks.end(), block.begin(),
                            block.begin() + rows * static_cast<std::ptrdiff_t>(length));
            EXPECT_EQ(block[3 * length], -77);
            EXPECT_EQ(block[3 * length + 1], -77);
        }
        EXPECT_EQ(byBlocks, whole);
        // At the end fillRows reports 0 rows, which a loop can test, while nextRow has no such
        // answer and throws.
        EXPECT_EQ(blocks.fillRows(std::span(block)), 0);
        EXPECT_THROW(static_cast<void>(blocks.nextRow()), Error);
    }
}

// Fills cells of the given type and widens them to 32 bits, so that a number cut off by a narrow
// cell shows up as a difference.
template <typename Cell> std::vector<std::int32_t> filledAs(const MapDescription& map)
{
    std::vector<Cell> cells(cellCount(map));
    fill(map, std::span(cells));
    // The braces take the two iterators as a range, since an iterator can't become an int32
    // element.
    return {cells.begin(), cells.end()};
}

TEST(Library, NarrowCellsHoldTheSameNumbers)
{
    for (const MapCase& c : kMaps) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int32_t> whole = filled(c.map);
        // Tries each narrow type that can hold the map's kinds. 256 tiles are filled as bytes and
        // as 16-bit words, 300 tiles as words alone, and 70000 or -9 in neither.
        switch (narrowestCellType(c.map.tiles)) {
        case CellType::UInt8:
            EXPECT_EQ(filledAs<std::uint8_t>(c.map), whole);
            // Whatever fits a byte fits 16 bits, so the wider type is tried with the same map.
            [[fallthrough]];
        case CellType::UInt16:
            EXPECT_EQ(filledAs<std::uint16_t>(c.map), whole);
            break;
        case CellType::Int32:
            break;
        }
    }
}

TEST(Library, TheNarrowestCellTypeIsTheBoundsOwn)
{
    // Each limit from both sides: 256 tiles end at 255, the last value of a byte, and 257 add the
    // 256 that needs two. From -2 down there are tiles below 0, which an unsigned cell can't hold.
    // The lowest bound is written as a subtraction, since 2147483648 by itself is no int.
    const std::pair<std::int32_t, CellType> cases[] = {
        {0, CellType::UInt8},    {1, CellType::UInt8},          {256, CellType::UInt8},
        {257, CellType::UInt16}, {65536, CellType::UInt16},     {65537, CellType::Int32},
        {-1, CellType::UInt8}, // -1 gives only 0
        {-2, CellType::Int32},   {2147483647, CellType::Int32}, {-2147483647 - 1, CellType::Int32},
    };
    for (const auto& [tiles, type] : cases) {
        SCOPED_TRACE(tiles);
        EXPECT_EQ(narrowestCellType(tiles), type);
    }
}

// What a bad description or buffer gets: ArgumentError naming it, and not
// a cell written, nor one past the buffer.
TEST(Library, BadInputIsNamedAndNothingIsWritten)
{
    struct Bad {
        const char* name;
        MapDescription map;
        // The size of the buffer handed to fill. 16 is enough for the small maps, so that their
        // error comes from the field under test and not from the size.
        std::size_t cells;
        // What ArgumentError::argument() should name. Fields that belong together share a name:
        // "rooms" stands for roomsMin and roomsMax, "border" also for its width, and a field of
        // the window is written "world.x".
        const char* argument;
        // Compared whole. Many of the messages speak of the command's options, such as --floor,
        // although the call came through the library.
        const char* message;
    };
    // Several values lie just past a bound. The window's last column is 9223372036854775805 + 4 -
    // 1, one more than a signed 64-bit number can hold; a ring of 2 takes all 4 rows of its map.
    // The absurd maps have a size that fits 64 bits but not 32, so a product cut to 32 bits would
    // give another number in the message.
    const Bad cases[] = {
        {"a negative width",
         {.width = -5, .length = 4, .tiles = 10},
         16,
         "width",
         "width is -5: a map in a buffer has a width of 0 or more"},
        {"a negative length",
         {.width = 2, .length = -1, .tiles = 10},
         16,
         "length",
         "length is -1: a map in a buffer has a length of 0 or more"},
        {"a map bigger than the buffer",
         {.width = 3, .length = 4, .tiles = 10},
         11,
         "cells",
         "cells: a buffer of 11 cells is too small for the map's 12 (3 x 4)"},
        {"an absurd map",
         {.width = 2147483647, .length = 2147483647, .tiles = 10},
         16,
         "cells",
         "cells: a buffer of 16 cells is too small for the map's 4611686014132420609 (2147483647 x "
         "2147483647)"},
        {"an absurd shaped map",
         {.width = 2147483647, .length = 2147483647, .tiles = 10, .regions = 64, .smooth = 3},
         16,
         "cells",
         "cells: a buffer of 16 cells is too small for the map's 4611686014132420609 (2147483647 x "
         "2147483647)"},
        {"too few weights",
         {.width = 2, .length = 2, .tiles = 3, .weights = {1, 2}},
         16,
         "weights",
         "--weights gives 2 weights for 3 tile kinds: give one weight for each kind"},
        {"weights without kinds",
         {.width = 2, .length = 2, .tiles = 0, .weights = {1}},
         16,
         "weights",
         "--weights needs TILES of 1 or more, not 0"},
        {"weights of nothing",
         {.width = 2, .length = 2, .tiles = 2, .weights = {0, 0}},
         16,
         "weights",
         "the weights' sum is 0: at least one above 0, their sum at most 4294967295"},
        {"regions of no power of two",
         {.width = 2, .length = 2, .tiles = 2, .regions = 3},
         16,
         "regions",
         "invalid regions 3: a power of two from 1 to 4096 (1, 2, 4, 8, ...)"},
        {"too much smoothing",
         {.width = 2, .length = 2, .tiles = 2, .smooth = 65},
         16,
         "smooth",
         "invalid smooth 65: a whole number from 0 to 64"},
        {"a skip beyond the sequence",
         {.width = 2, .length = 2, .tiles = 2, .skip = ~0ULL},
         16,
         "skip",
         "invalid skip 18446744073709551615: a whole number from 0 to 9223372036854775807"},
        {"a floor that is no tile",
         {.width = 4, .length = 4, .tiles = 2, .floor = 2, .connect = true},
         16,
         "floor",
         "--floor 2: not a tile number of TILES 2 (0 to 1); name the floor with --floor"},
        {"a ring wider than the map",
         {.width = 4, .length = 4, .tiles = 2, .border = 0, .borderWidth = 2},
         16,
         "border",
         "--border 0,2: a ring 2 cells wide leaves no cell inside a map of 4 x 4"},
        {"rooms that cannot fit",
         {.width = 4, .length = 4, .tiles = 3, .roomsMin = 3, .roomsMax = 3},
         16,
         "rooms",
         "--rooms 3,3: a room of 3 cells a side and its walls (5 x 5) do not fit in 4 x 4 cells: "
         "give a bigger map or smaller rooms"},
        {"rooms the wrong way round",
         {.width = 4, .length = 4, .tiles = 3, .roomsMin = 3, .roomsMax = 2},
         16,
         "rooms",
         "invalid rooms 3,2: MIN,MAX, the sides of a room in cells, 1 <= MIN <= MAX <= 1024"},
        {"a window whose end overflows",
         {.width = 4, .length = 4, .tiles = 3, .world = WorldWindow{.x = 9223372036854775805}},
         16,
         "world.x",
         "--at: the window's last column, X + LENGTH - 1, is beyond 9223372036854775807: use a "
         "smaller X or LENGTH"},
        {"threads beyond the bound",
         {.width = 4, .length = 4, .tiles = 3, .world = WorldWindow{.threads = 17}},
         16,
         "world.threads",
         "invalid threads 17: 1 to 16, or 0 for one per core"},
        {"a world with a level's step",
         {.width = 4, .length = 4, .tiles = 3, .connect = true, .world = WorldWindow{}},
         16,
         "world",
         "a world's cells come from their coordinates alone: no --border, --fill, --connect, "
         "--rooms or --start-exit with --world"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer's cells, and a guard after them.
        std::vector<std::int32_t> cells(c.cells + 1, -77);
        try {
            // The span ends before the guard cell, which a write one past the end would change.
            fill(c.map, std::span(cells).first(c.cells));
            // Reached when fill accepts the map. An error of another type isn't caught here and
            // fails the test by leaving it.
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.argument(), c.argument);
            EXPECT_STREQ(error.what(), c.message);
        }
        // All cells still hold -77, the guard too, so the map was refused before its first cell
        // was written.
        EXPECT_EQ(std::count(cells.begin(), cells.end(), -77),
                  static_cast<std::ptrdiff_t>(cells.size()));
    }
}

TEST(Library, CellsTooNarrowForTheKindsAreRefused)
{
    const MapDescription map{.width = 2, .length = 3, .tiles = 300};
    // Six cells for a map of six, so the size is right and the width of the cells is the one thing
    // to refuse.
    std::vector<std::uint8_t> bytes(6, 77);
    try {
        fill(map, std::span(bytes));
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& error) {
        EXPECT_EQ(error.argument(), "cells");
        EXPECT_STREQ(error.what(),
                     "cells of uint8 cannot hold the tile numbers of 300 tiles: use wider cells");
    }
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 77), 6);

    Generator negative(MapDescription{.width = 2, .length = 3, .tiles = -5});
    // Room for one whole row, so it is the sign of the tiles -4 to 0 that doesn't fit.
    std::vector<std::uint16_t> words(3, 77);
    EXPECT_THROW(static_cast<void>(negative.fillRows(std::span(words))), ArgumentError);
    // A refused call uses up no row, so the caller can try again with wider cells.
    EXPECT_EQ(negative.rowsLeft(), 2);

    // Less than a row is no row at all.
    Generator wide(MapDescription{.width = 2, .length = 3, .tiles = 5});
    std::vector<std::int32_t> two(2, 77);
    // An error and not a count of 0, because 0 rows means that the map is finished and a loop
    // would take it for the end.
    EXPECT_THROW(static_cast<void>(wide.fillRows(std::span(two))), ArgumentError);
    EXPECT_EQ(two, (std::vector<std::int32_t>{77, 77}));
}

// Maps without cells: no rows, or rows without cells.
TEST(Library, EmptyMapsHaveTheirRows)
{
    Generator noRows(MapDescription{.width = 0, .length = 5, .tiles = 5});
    EXPECT_EQ(noRows.rowsLeft(), 0);
    // Without rows the range is at its end from the start, and the body of a loop over it isn't
    // entered.
    EXPECT_EQ(noRows.rows().begin(), std::default_sentinel);

    // Rows are counted by the width alone, so three rows of no cells still come out, with
    // smoothing asked for as well.
    Generator emptyRows(MapDescription{.width = 3, .length = 0, .tiles = 5, .smooth = 3});
    int rows = 0;
    for (const std::span<const std::int32_t> row : emptyRows.rows()) {
        EXPECT_TRUE(row.empty());
        ++rows;
    }
    EXPECT_EQ(rows, 3);
}

// Each generator has its draw: two at once on two threads make what one
// makes alone.
TEST(Library, TwoMapsOnTwoThreads)
{
    // One map drawn cell by cell and one with regions and smoothing, so that two different ways of
    // making a map run side by side.
    const MapDescription plain{.width = 300, .length = 1000, .tiles = 50, .seed = 11};
    const MapDescription shaped{
        .width = 200, .length = 300, .tiles = 4, .seed = 12, .regions = 16, .smooth = 2};
    // Made before any thread starts, so the expected cells can't be touched by what the threads
    // might share.
    const std::vector<std::int32_t> plainAlone = filled(plain);
    const std::vector<std::int32_t> shapedAlone = filled(shaped);
    // Several rounds give the two threads more chances to overlap, as one round may happen to run
    // them one after the other.
    for (int round = 0; round < 4; ++round) {
        std::vector<std::int32_t> plainCells;
        std::vector<std::int32_t> shapedCells;
        std::thread first([&] { plainCells = filled(plain); });
        std::thread second([&] { shapedCells = filled(shaped); });
        // Both threads are joined before the vectors are read; until then each vector belongs to
        // the thread that fills it.
        first.join();
        second.join();
        EXPECT_EQ(plainCells, plainAlone);
        EXPECT_EQ(shapedCells, shapedAlone);
    }
}

// Chunks of two worlds made on two threads at once, each world's rule
// taking the other's place as the one kept: each chunk is the one made alone.
TEST(Library, ChunksOfTwoWorldsOnTwoThreads)
{
    // A square of 16 cells whose corner moves along the diagonal, as y is -x. The terrain world
    // has regions of 16 and the other one has none, so the two differ in more than their seed.
    const auto chunk = [](std::uint32_t seed, std::int64_t x, bool terrain) {
        return MapDescription{.width = 16,
                              .length = 16,
                              .tiles = 5,
                              .seed = seed,
                              .regions = terrain ? 16U : 1U,
                              .world = WorldWindow{.x = x, .y = -x, .terrain = terrain}};
    };
    // Index 0 is the plain world with seed 1 and index 1 the terrain world with seed 2, here and
    // in made below.
    std::vector<std::vector<std::int32_t>> alone[2];
    for (std::int64_t i = 0; i < 40; ++i) {
        alone[0].push_back(filled(chunk(1, i * 16, false)));
        alone[1].push_back(filled(chunk(2, i * 16, true)));
    }
    std::vector<std::vector<std::int32_t>> made[2];
    // This thread touches made[0] and the other made[1], so the vectors need no lock.
    std::thread first([&] {
        for (std::int64_t i = 0; i < 40; ++i) {
            made[0].push_back(filled(chunk(1, i * 16, false)));
        }
    });
    std::thread second([&] {
        for (std::int64_t i = 0; i < 40; ++i) {
            made[1].push_back(filled(chunk(2, i * 16, true)));
        }
    });
    first.join();
    second.join();
    EXPECT_EQ(made[0], alone[0]);
    EXPECT_EQ(made[1], alone[1]);
    // If both worlds gave the same chunks, a rule taken from the wrong world would pass unseen.
    EXPECT_NE(alone[0], alone[1]);
}

// The threads share the world's blocks out; the cells never depend on how many.
TEST(Library, AWorldsCellsDoNotDependOnTheThreads)
{
    // The columns run from -350 to 349, so the window spans both sides of column 0.
    MapDescription map{.width = 400,
                       .length = 700,
                       .tiles = 6,
                       .seed = 5,
                       .regions = 64,
                       .smooth = 2,
                       .world = WorldWindow{.x = -350, .y = 9}};
    map.world->threads = 1;
    // A single thread gives the cells that the other counts are measured against.
    const std::vector<std::int32_t> one = filled(map);
    // 0 asks for one thread per core, so that round depends on the machine, and its cells still
    // have to be the same.
    for (const std::uint32_t threads : {2U, 3U, 8U, 0U}) {
        SCOPED_TRACE(threads);
        map.world->threads = threads;
        EXPECT_EQ(filled(map), one);
    }
}

// A level's steps tell what they did, the start and the exit among them.
TEST(Library, ALevelTellsItsStartAndExit)
{
    const MapDescription dungeon = kMaps[11].map;
    // Stops the test if the table has shifted and entry 11 is no longer the dungeon.
    ASSERT_TRUE(dungeon.startExit);
    // The generator is const and no row has been taken from it: the level's result is there once
    // it is constructed.
    const Generator generator(dungeon);
    const LevelResult& level = generator.level();
    // Both points are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(level.start && level.exit);
    // gridora-matrix -s 3 --rooms 4,8 --border 0 --start-exit -o map.csv 30 40 3
    // writes map-start-exit.json with these.
    EXPECT_EQ(*level.start, (LevelPoint{27, 33}));
    EXPECT_EQ(*level.exit, (LevelPoint{24, 9}));
    const std::vector<std::int32_t> cells = filled(dungeon);
    // A LevelPoint is row, then column, and the rows are 40 long: {27, 33} is cell 27 * 40 + 33 =
    // 1113. Tile 1 is the floor.
    EXPECT_EQ(cells[27 * 40 + 33], 1);
    EXPECT_EQ(cells[24 * 40 + 9], 1);
    // The floor's cells are the dungeon's, counted, not a mark that it has some.
    EXPECT_EQ(level.floorCells,
              static_cast<std::uint64_t>(std::count(cells.begin(), cells.end(), 1)));
    // Keeps the comparison above from passing on a map with next to no floor.
    EXPECT_GT(level.floorCells, 100U);

    // A map that didn't ask for a start has none, and asking for the level is still allowed.
    EXPECT_FALSE(Generator(kMaps[0].map).level().start);
    // Weight 0 for kind 1 leaves no floor for the two points. The error comes from the
    // constructor, before any row could be taken.
    MapDescription walls{
        .width = 4, .length = 5, .tiles = 2, .weights = {1, 0}, .connect = true, .startExit = true};
    EXPECT_THROW(Generator{walls}, Error);
}

// Every format, to a file as gridora-matrix writes it and to a stream.
TEST(Library, WritesTheCommandsBytes)
{
    const ScratchDir dir;
    // Entry 7 has three kinds, weights, regions and smoothing, and its size is within what all the
    // formats can take.
    const MapCase& shaped = kMaps[7];
    // Each in a folder of its own, so that a tileset has the same name.
    std::filesystem::create_directory("command");
    // The library writes by a path relative to the scratch directory, while the command runs
    // inside its own folder and names just "map".
    std::filesystem::create_directory("library");
    // Goes over the library's own list, so a format added there is compared without a change here.
    for (const FormatInfo& format : formats()) {
        SCOPED_TRACE(format.name);
        // "map" has no extension, so the format comes from -f alone, as it does from
        // options.format in the library's call.
        std::vector<std::string> argv{GRIDORA_MATRIX_BINARY, "-f", std::string(format.name), "-o",
                                      "map"};
        argv.insert(argv.end(), shaped.arguments.begin(), shaped.arguments.end());
        ASSERT_EQ(runProcess(argv, dir.path() / "command").exitCode, 0);
        WriteOptions options;
        options.format = std::string(format.name);
        writeMap(shaped.map, "library/map", options);
        const std::string command = readFile(dir.path() / "command" / "map");
        EXPECT_EQ(readFile(dir.path() / "library" / "map"), command);
        std::ostringstream out;
        // A format that can't go to a stream has to refuse before it writes, so the stream stays
        // empty.
        if (format.takesStream) {
            writeMap(shaped.map, out, options);
            EXPECT_EQ(out.str(), command);
        } else {
            EXPECT_THROW(writeMap(shaped.map, out, options), ArgumentError);
            EXPECT_TRUE(out.str().empty());
        }
    }
    // The extension picks the format, as -o does.
    writeMap(kMaps[0].map, "level.PNG");
    // A PNG file starts with the byte 0x89 and then the letters PNG, hence the three characters
    // from position 1. The extension is in capitals, so its case must not matter.
    EXPECT_EQ(readFile(dir.path() / "level.PNG").substr(1, 3), "PNG");
}

// The window's first click is one call, and so is the second.
TEST(Library, TheWindowsClicks)
{
    const ScratchDir dir;
    writeMap(MapDescription{.width = 3, .length = 4, .tiles = 10}, "matrix.txt");
    EXPECT_EQ(readFile(dir.path() / "matrix.txt"), "5578\r\n6858\r\n4663\r\n");
    // The first click drew 3 x 4 = 12 cells, one draw each, so skipping 12 starts where it
    // stopped.
    writeMap(MapDescription{.width = 3, .length = 4, .tiles = 10, .skip = 12}, "second.txt");
    // Six rows hold both clicks as one map: cells 0 to 11 are the first, 12 to 23 the second.
    std::vector<std::int32_t> both(24);
    fill(MapDescription{.width = 6, .length = 4, .tiles = 10}, std::span(both));
    std::string second;
    for (std::size_t i = 12; i < 24; ++i) {
        // Every fourth cell ends a row; i = 15 is the first to do so.
        second += std::to_string(both[i]) + (i % 4 == 3 ? "\r\n" : "");
    }
    EXPECT_EQ(readFile(dir.path() / "second.txt"), second);
}

// A failure carries gridora-matrix's message for it.
TEST(Library, FailuresCarryTheCommandsMessages)
{
    const ScratchDir dir;
    // An ordinary file, so that "plain/x.csv" asks for a folder where a file stands.
    test::writeFile(dir.path() / "plain", "");
    struct Failing {
        const char* name;
        MapDescription map;
        // Given to writeMap and to -o alike. Both resolve it in the scratch directory, and the
        // messages name it, so it has to be the same text.
        const char* path;
        std::vector<std::string> arguments;
    };
    const Failing cases[] = {
        {"no folder", {.width = 2, .length = 2, .tiles = 2}, "nodir/x.txt", {"2", "2", "2"}},
        {"a file for a folder",
         {.width = 2, .length = 2, .tiles = 2},
         "plain/x.csv",
         {"2", "2", "2"}},
        {"a tile map without cells",
         {.width = 0, .length = 2, .tiles = 2},
         "m.tmx",
         {"0", "2", "2"}},
        {"a tile map of too many kinds",
         {.width = 1, .length = 1, .tiles = 70000},
         "m.tmj",
         {"1", "1", "70000"}},
    };
    for (const Failing& c : cases) {
        SCOPED_TRACE(c.name);
        // What stays if writeMap succeeds; the command's output can't match it, so the case then
        // fails.
        std::string message = "no error";
        try {
            writeMap(c.map, c.path);
        } catch (const ArgumentError& error) {
            // The added words are not in the command's output, so a failure reported as a bad
            // argument fails the comparison: these errors have to come as plain Error.
            message = std::string("an argument error: ") + error.what();
        } catch (const Error& error) {
            message = error.what();
        }
        std::vector<std::string> argv{GRIDORA_MATRIX_BINARY, "-o", c.path};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const test::ProcessResult command = runProcess(argv, dir.path());
        // Exit code 1, as the arguments are well formed and the work itself fails.
        EXPECT_EQ(command.exitCode, 1);
        EXPECT_EQ(command.err, "gridora-matrix: " + message + "\n");
    }

    // Joins the argument's name and the message into one text to compare. The map is valid, and
    // "m.x" has an extension that names no format, so the outcome rests on the options.
    const auto argumentError = [](const WriteOptions& options) -> std::string {
        try {
            writeMap(MapDescription{.width = 2, .length = 2, .tiles = 2}, "m.x", options);
        } catch (const ArgumentError& error) {
            return error.argument() + ": " + error.what();
        }
        return "no error";
    };
    WriteOptions csvScaled;
    csvScaled.format = "csv";
    csvScaled.scale = 4;
    EXPECT_EQ(argumentError(csvScaled), "scale: --scale is for the png format only, not csv");
    WriteOptions unknown;
    unknown.format = "bmp";
    EXPECT_EQ(argumentError(unknown),
              "format: invalid format 'bmp': one of text, csv, tmx, tmj, png");

    // A Tiled map's tileset goes beside it, which standard output has not.
    for (const char* format : {"tmx", "tmj"}) {
        SCOPED_TRACE(format);
        WriteOptions tiled;
        tiled.format = format;
        try {
            // The path "-" stands for standard output, as it does for -o.
            writeMap(MapDescription{.width = 2, .length = 2, .tiles = 2}, "-", tiled);
            ADD_FAILURE() << "written to standard output";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.argument(), "path");
            EXPECT_EQ(std::string(error.what()),
                      std::string(format) + " needs a file: its tileset is written beside it, so "
                                            "standard output will not do");
        }
    }
}

} // namespace
} // namespace gridora
