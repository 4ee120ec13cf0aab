// SPDX-License-Identifier: MIT

#include "support/child_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace gridora {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;
using test::readFile;
using test::runProcess;
using test::ScratchDir;

// Runs the gridora-matrix program as a child process and has a Python reference judge the files it
// writes. The run and reference helpers put the program in front of the arguments and work in the
// same scratch directory, so a map passes from one to the other by its file name. Tests with
// several cases write the same names again, which is why they check the exit code before they read
// a file. Options the program must refuse are compared by exit code and full message, with the
// directory still empty.
class Levels : public testing::Test {
protected:
    // The arguments come by value, so the program's path is added to a copy and the caller's list
    // can be used again.
    ProcessResult run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), GRIDORA_MATRIX_BINARY);
        return runProcess(arguments, m_dir.path());
    }

    // The reference of tests/level_reference.py, which says what differs.
    ProcessResult reference(std::vector<std::string> arguments)
    {
        // The script's path follows the interpreter, so the first argument of the caller becomes
        // the script's mode, such as "connect" or "rooms".
        arguments.insert(arguments.begin(), {"/usr/bin/python3", GRIDORA_LEVEL_REFERENCE});
        return runProcess(arguments, m_dir.path());
    }

    ScratchDir m_dir;
};

// Options come first and the rest behind them. Both lists are taken by value, so the constant
// tables stay as they are, and calls can be nested, as in the caves test, to put the numbers of
// the map last.
std::vector<std::string> with(std::vector<std::string> options, std::vector<std::string> more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// One map, drawn once plainly and once as a level. The last four fields tell the reference in
// plain values what the options say, defaults included, so they have to be changed together with
// the options.
struct CaveCase {
    std::string name;
    std::vector<std::string> map;   // the drawn map's options and numbers
    std::vector<std::string> level; // what makes it a level
    // "1" where the case has no --floor.
    std::string floor;
    // "0" where the case has no --fill.
    std::string fill;
    // Follows --border K,N: "--border 1,3" gives tile 1 here and width 3 below, and "--border 2"
    // gives width 1.
    std::string ringTile;
    std::string ringWidth; // 0 for none
};

// Shapes and sizes where a level's rules have their edge cases: a row, a
// column, a 2 x 2, no floor, only floor, three kinds, a wide ring, the regions.
const CaveCase kCaves[] = {
    {"caves",
     {"-s", "7", "--weights", "45,55", "--smooth", "5", "60", "90", "2"},
     {"--connect"},
     "1",
     "0",
     "0",
     "0"},
    {"caves filled, ring",
     {"-s", "8", "--weights", "45,55", "--smooth", "4", "--border", "0", "70", "50", "2"},
     {"--connect", "--fill", "40"},
     "1",
     "40",
     "0",
     "1"},
    {"wide ring of floor",
     {"-s", "9", "--weights", "50,50", "--smooth", "3", "--border", "1,3", "40", "40", "2"},
     {"--connect"},
     "1",
     "0",
     "1",
     "3"},
    {"noise, floor 0",
     {"-s", "10", "50", "60", "2"},
     {"--connect", "--floor", "0"},
     "0",
     "0",
     "0",
     "0"},
    {"three kinds, floor 2",
     {"-s", "11", "--weights", "40,20,40", "--smooth", "2", "--border", "0,2", "50", "50", "3"},
     {"--connect", "--fill", "12", "--floor", "2"},
     "2",
     "12",
     "0",
     "2"},
    {"regions",
     {"-s", "12", "--weights", "50,30,20", "--regions", "8", "--border", "2", "64", "64", "3"},
     {"--connect", "--fill", "20"},
     "1",
     "20",
     "2",
     "1"},
    {"one row", {"-s", "13", "1", "200", "2"}, {"--connect"}, "1", "0", "0", "0"},
    {"one column", {"-s", "14", "200", "1", "2"}, {"--connect"}, "1", "0", "0", "0"},
    {"2 x 2", {"-s", "15", "2", "2", "2"}, {"--connect", "--fill", "2"}, "1", "2", "0", "0"},
    {"only floor",
     {"-s", "16", "--weights", "0,1", "30", "30", "2"},
     {"--connect"},
     "1",
     "0",
     "0",
     "0"},
    {"fill alone",
     {"-s", "17", "--weights", "45,55", "--smooth", "2", "40", "40", "2"},
     {"--fill", "10"},
     "1",
     "10",
     "0",
     "0"},
};

TEST_F(Levels, CavesAreTheReferenceLevelInOneFloorRegion)
{
    for (const CaveCase& c : kCaves) {
        SCOPED_TRACE(c.name);
        // The same seed and numbers without the level's options give the cells the level starts
        // from. The ring is part of these options, so the drawn map has it already.
        const ProcessResult drawn = run(with({"-f", "csv", "-o", "drawn.csv"}, c.map));
        ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
        const ProcessResult level =
            run(with(with({"-f", "csv", "-o", "level.csv"}, c.level), c.map));
        ASSERT_EQ(level.exitCode, 0) << level.err;
        EXPECT_EQ(level.err, "");
        // Read from the first option, so a case that connects has to list --connect first. "fill
        // alone" begins with --fill and passes "0" to the reference.
        const bool connect = c.level.front() == "--connect";
        const ProcessResult checked =
            reference({"connect", "drawn.csv", "level.csv", c.floor, c.fill, c.ringTile,
                       c.ringWidth, connect ? "1" : "0"});
        EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
        // Filling without connecting may leave several floor regions, so their number is checked
        // for connected levels alone.
        if (connect) {
            const ProcessResult regions = reference({"regions", "level.csv", c.floor});
            EXPECT_EQ(regions.out, "1\n") << "scipy.ndimage.label finds one floor region";
        }
    }
}

TEST_F(Levels, ManySeedsGiveOneFloorRegion)
{
    for (int seed = 100; seed < 130; ++seed) {
        SCOPED_TRACE(seed);
        // The width runs from 20 to 98 in steps of 13: seed 100 gives 100 % 7 = 2 and so 46 rows,
        // seed 105 gives 20.
        const std::string size = std::to_string(20 + seed % 7 * 13);
        // An ASSERT, since after a failed run the level.csv of the seed before would be counted in
        // its place.
        ASSERT_EQ(
            run({"-s", std::to_string(seed), "--weights", "48,52", "--smooth", "4", "--border", "0",
                 "--connect", "--fill", "8", "-f", "csv", "-o", "level.csv", size, "77", "2"})
                .exitCode,
            0);
        EXPECT_EQ(reference({"regions", "level.csv", "1"}).out, "1\n");
    }
}

TEST_F(Levels, AMapWithoutFloorSaysSoAndIsWritten)
{
    // Weight 0 leaves kind 1, the floor when none is named, without a cell. There is nothing to
    // connect, but the map is still good, so this is a warning with exit code 0.
    const ProcessResult result =
        run({"--weights", "1,0", "--connect", "-f", "csv", "-o", "wall.csv", "5", "6", "2"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(
        result.err,
        "gridora-matrix: warning: wall.csv: no cell of the floor tile 1, so nothing was connected "
        "(name the floor with --floor, or give it more cells with --weights)\n");
    std::string wall;
    for (int row = 0; row < 5; ++row) {
        wall += "0,0,0,0,0,0\r\n";
    }
    EXPECT_EQ(readFile(m_dir.path() / "wall.csv"), wall);
    // The same map with --start-exit is a failure, since two points need floor to lie on. The code
    // is 1 and not the 2 of a usage error: the options are well formed and the trouble comes from
    // the cells drawn.
    const ProcessResult points = run({"--weights", "1,0", "--connect", "--start-exit", "-f", "csv",
                                      "-o", "points.csv", "5", "6", "2"});
    EXPECT_EQ(points.exitCode, 1);
    EXPECT_EQ(points.err,
              "gridora-matrix: points.csv: --start-exit: the level has no floor (tile 1) to put "
              "a start and an exit on: give more of it with --weights, or another "
              "--floor\n");
    EXPECT_FALSE(fs::exists(m_dir.path() / "points.csv"));
}

// The arguments and what the reference should find in their map: the bounds of a room's sides, the
// floor and the door tile, each kept in step with the arguments by hand.
struct RoomCase {
    std::vector<std::string> arguments;
    std::string min;
    std::string max;
    std::string floor;
    // In these cases the lowest tile that is neither wall 0 nor the floor: 2 beside floor 1, and 1
    // beside floor 3. With two tiles none is left, and the door is the floor's own tile.
    std::string door;
};

// The last case is the tightest fit: a side of 6 and a wall on both sides take 8 cells, the whole
// map. The 9 x 200 strip allows sides of up to 20 although its short side could never hold one.
const RoomCase kRooms[] = {
    {{"-s", "3", "--rooms", "4,9", "60", "90", "3"}, "4", "9", "1", "2"},
    {{"-s", "4", "--rooms", "3,12", "--border", "0,2", "80", "70", "3"}, "3", "12", "1", "2"},
    {{"-s", "5", "--rooms", "1,3", "40", "40", "2"}, "1", "3", "1", "1"},
    {{"-s", "6", "--rooms", "5,5", "--floor", "3", "50", "120", "4"}, "5", "5", "3", "1"},
    {{"-s", "7", "--rooms", "2,20", "9", "200", "5"}, "2", "20", "1", "2"},
    {{"-s", "8", "--rooms", "6,8", "8", "8", "3"}, "6", "8", "1", "2"},
};

TEST_F(Levels, RoomsDoNotOverlapAndDoorsJoinThemToCorridors)
{
    for (const RoomCase& c : kRooms) {
        // The seed names the case, so the arguments of each case have to begin with -s and its
        // number.
        SCOPED_TRACE(c.arguments[1]);
        const ProcessResult result = run(with({"-f", "csv", "-o", "rooms.csv"}, c.arguments));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const ProcessResult checked =
            reference({"rooms", "rooms.csv", c.min, c.max, c.floor, c.door});
        EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
    }
}

TEST_F(Levels, StartAndExitAreTheTwoSweepsOfTheWholeMap)
{
    const struct {
        std::vector<std::string> arguments;
        // The tiles a path may cross, for the reference's own search. In the dungeon of three
        // tiles the doors count as well, or its rooms would be cut off from the corridors.
        std::string walkable;
    } cases[] = {
        {{"-s", "21", "--weights", "45,55", "--smooth", "5", "--border", "0", "--connect", "--fill",
          "30", "80", "120", "2"},
         "1"},
        {{"-s", "22", "--rooms", "4,10", "70", "100", "3"}, "1,2"},
        {{"-s", "23", "--connect", "1", "50", "2"}, "1"},
        {{"-s", "24", "--weights", "0,1", "--connect", "7", "9", "2"}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        // The points go to a file named after the map, so level.csv gets level-start-exit.json
        // beside it.
        ASSERT_EQ(run(with({"--start-exit", "-o", "level.csv"}, c.arguments)).exitCode, 0);
        const ProcessResult checked =
            reference({"start-exit", "level.csv", "level-start-exit.json", c.walkable});
        EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
    }
}

TEST_F(Levels, TiledShowsTheStartAndExitAsPointObjects)
{
    // Both programs have to be there; a status other than 0 means at least one was not found.
    if (std::system("command -v tiled >/dev/null && command -v tmxrasterizer >/dev/null") != 0) {
        GTEST_SKIP() << "tiled is not installed (scripts/install-deps test)";
    }
    const std::vector<std::string> level = {"-s",           "31", "--rooms", "3,8",
                                            "--start-exit", "30", "40",      "3"};
    ASSERT_EQ(run(with({"-o", "level.csv"}, level)).exitCode, 0);
    // Read before the loop, because the runs below write the same name again. All of them use one
    // seed, so the points of the csv run hold for both Tiled formats.
    const std::string points = readFile(m_dir.path() / "level-start-exit.json");
    for (const std::string format : {"tmx", "tmj"}) {
        SCOPED_TRACE(format);
        const std::string map = "level." + format;
        ASSERT_EQ(run(with({"-o", map}, level)).exitCode, 0);
        // The points' temporary name must be gone once the run has ended.
        EXPECT_FALSE(fs::exists(m_dir.path() / "level-start-exit.json.tmp"));
        const ProcessResult exported = runProcess(
            {"/bin/sh", "-c",
             "QT_QPA_PLATFORM=offscreen tiled --export-map json " + map + " out.json 2>&1"},
            m_dir.path());
        ASSERT_EQ(exported.exitCode, 0) << exported.out;
        // Tiled's own reading of the objects, cell centres turned back into cells.
        const ProcessResult read = runProcess(
            {"/usr/bin/python3", "-c",
             "import json\n"
             "layers = json.load(open('out.json'))['layers']\n"
             "objects = [o for l in layers if l['type'] == 'objectgroup' for o in l['objects']]\n"
             "cells = {o['name']: {'row': int(o['y']) // 16, 'column': int(o['x']) // 16}\n"
             "         for o in objects if o.get('point')}\n"
             "print(json.dumps({'start': cells['start'], 'exit': cells['exit']},\n"
             "                 separators=(',', ':')))"},
            m_dir.path());
        ASSERT_EQ(read.exitCode, 0) << read.err;
        // A cell is 16 pixels wide, so the centre of column 3 lies at x = 56, and 56 // 16 gives 3
        // again. Keys, compact separators and the final newline match the program's own file, so
        // the text can be compared whole.
        EXPECT_EQ(read.out, points);
        const ProcessResult drawn = runProcess(
            {"/bin/sh", "-c", "QT_QPA_PLATFORM=offscreen tmxrasterizer " + map + " drawn.png 2>&1"},
            m_dir.path());
        EXPECT_EQ(drawn.exitCode, 0) << drawn.out;
        EXPECT_TRUE(fs::exists(m_dir.path() / "drawn.png"));
    }
}

TEST_F(Levels, EveryFormatTakesTheLevel)
{
    // One seed for all formats, so that they can be compared with each other cell by cell.
    const std::vector<std::string> level = {"-s",        "41", "--weights", "45,55",
                                            "--smooth",  "4",  "--border",  "0",
                                            "--connect", "30", "40",        "2"};
    ASSERT_EQ(run(with({"-f", "csv", "-o", "level.csv"}, level)).exitCode, 0);
    ASSERT_EQ(run(with({"-f", "png", "-o", "level.png"}, level)).exitCode, 0);
    ASSERT_EQ(run(with({"-o", "level.txt"}, level)).exitCode, 0);
    std::string csv = readFile(m_dir.path() / "level.csv");
    // With two kinds each tile number is a single digit, so the csv without its commas is the text
    // format. A map of more than ten tiles could not be compared this way.
    std::erase(csv, ',');
    EXPECT_EQ(readFile(m_dir.path() / "level.txt"), csv);
    const ProcessResult pixels = runProcess(
        {"/usr/bin/python3", "-c",
         "from PIL import Image; image = Image.open('level.png'); w, h = image.size\n"
         "print(''.join(''.join(str(image.getpixel((x, y))) for x in range(w)) + '\\r\\n'\n"
         "              for y in range(h)), end='')"},
        m_dir.path());
    ASSERT_EQ(pixels.exitCode, 0) << pixels.err;
    // The script prints each pixel's value as a number with the line ends of the csv, so equality
    // shows one pixel for each cell, holding its tile number.
    EXPECT_EQ(pixels.out, csv);
    // Standard output has nothing beside it.
    const ProcessResult out = run(with({"--start-exit", "-o", "-"}, level));
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_EQ(out.out, csv);
    // These are the names that would come from putting the ending behind "-" or behind an empty
    // stem.
    EXPECT_FALSE(fs::exists(m_dir.path() / "--start-exit.json"));
    EXPECT_FALSE(fs::exists(m_dir.path() / "-start-exit.json"));
}

TEST_F(Levels, BadLevelsAreUsageErrorsThatNameTheArgument)
{
    // Several cases sit right at a bound. A ring of 5 needs more than 10 rows and gets 9; a ring
    // of 3 leaves 11 - 6 = 5 rows, too few for a room of 4 with its walls. TILES -2 has the tiles
    // -1 and 0, so even the floor's default of 1 is refused.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--floor", "2", "--connect", "9", "9", "2"},
         "--floor 2: not a tile number of TILES 2 (0 to 1); name the floor with --floor"},
        {{"--connect", "9", "9", "-2"},
         "--floor 1: not a tile number of TILES -2 (-1 to 0); name the floor with --floor"},
        {{"--floor", "x", "9", "9", "2"},
         "invalid floor 'x': a tile number (a whole number, '-' for a negative one)"},
        {{"--border", "5", "9", "9", "2"}, "--border 5,1: not a tile number of TILES 2 (0 to 1)"},
        {{"--border", "0,5", "9", "20", "2"},
         "--border 0,5: a ring 5 cells wide leaves no cell inside a map of 9 x 20"},
        {{"--border", "0", "1", "20", "2"},
         "--border 0,1: a ring 1 cell wide leaves no cell inside a map of 1 x 20"},
        {{"--border", "0,0", "9", "9", "2"},
         "invalid border '0,0': a tile number K, or K,N for a ring N cells wide (N from 1)"},
        {{"--fill", "-1", "9", "9", "2"},
         "invalid fill '-1': a whole number of cells from 0 to 4294967295"},
        {{"--rooms", "5", "9", "9", "3"},
         "invalid rooms '5': MIN,MAX, the sides of a room in cells, 1 <= MIN <= MAX <= 1024"},
        {{"--rooms", "6,5", "9", "9", "3"},
         "invalid rooms '6,5': MIN,MAX, the sides of a room in cells, 1 <= MIN <= MAX <= 1024"},
        {{"--rooms", "0,5", "9", "9", "3"},
         "invalid rooms '0,5': MIN,MAX, the sides of a room in cells, 1 <= MIN <= MAX <= 1024"},
        {{"--rooms", "8,10", "9", "30", "3"},
         "--rooms 8,10: a room of 8 cells a side and its walls (10 x 10) do not fit in 9 x 30 "
         "cells: give a bigger map or smaller rooms"},
        {{"--rooms", "4,6", "--border", "0,3", "11", "30", "3"},
         "--rooms 4,6: a room of 4 cells a side and its walls (6 x 6) do not fit in 5 x 24 "
         "cells inside the ring: give a bigger map or smaller rooms"},
        {{"--rooms", "3,5", "--smooth", "2", "20", "20", "3"},
         "--rooms 3,5 digs a dungeon, not a drawn map: leave out --weights, --regions and "
         "--smooth"},
        {{"--rooms", "3,5", "--regions", "4", "20", "20", "3"},
         "--rooms 3,5 digs a dungeon, not a drawn map: leave out --weights, --regions and "
         "--smooth"},
        {{"--rooms", "3,5", "--fill", "4", "20", "20", "3"},
         "--rooms 3,5 leaves no small regions to fill: leave out --fill"},
        {{"--rooms", "3,5", "--border", "2", "20", "20", "3"},
         "--border 2 with --rooms: a ring a player walks on lies apart from the rooms; give the "
         "wall 0 or another tile"},
        {{"--rooms", "3,5", "--floor", "0", "20", "20", "3"},
         "--floor 0 is the wall of --rooms: name another floor"},
        {{"--rooms", "4,12", "30", "30", "1"},
         "--rooms needs TILES of 2 or more (wall and floor), not 1"},
        {{"--start-exit", "20", "20", "2"},
         "--start-exit needs one connected floor: add --connect (or --rooms)"},
        {{"--connect=1", "20", "20", "2"}, "option '--connect' takes no value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The output option stands behind the numbers here, so options have to be accepted after
        // them too.
        const ProcessResult result = run(with(c.arguments, {"-o", "map.csv"}));
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.err, "gridora-matrix: " + c.message + "\nTry 'gridora-matrix --help'.\n");
        // The cases share one directory, so a file left by one of them fails the later ones as
        // well.
        EXPECT_TRUE(fs::is_empty(m_dir.path())) << "nothing written";
    }
}

} // namespace
} // namespace gridora
