// SPDX-License-Identifier: MIT

#include "core/map_shape.h"
#include "core/row_format.h"
#include "core/shaped_rows.h"
#include "core/tile_draw.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace gridora {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;
using test::readFile;
using test::runProcess;
using test::ScratchDir;

// The map's cells as text, a line a row, cells separated by commas.
class CommaRows final : public RowFormat {
public:
    // A row may come in several runs, so whether a comma is due is kept in m_first and not worked
    // out per run: a run of 1, 2 followed by one of 0 gives "1,2,0".
    void kinds(KindRun run) override
    {
        run.forEachTileNumber([this](std::int32_t value) {
            text += m_first ? "" : ",";
            text += std::to_string(value);
            m_first = false;
        });
    }
    void endRow() override
    {
        // A bare line feed, which is why the program's files go through withoutCarriageReturns()
        // before they are compared with this text.
        text += "\n";
        m_first = true;
    }

    std::string text;

private:
    // True until the row has its first cell; endRow() sets it again for the next row.
    bool m_first = true;
};

// GoogleTest makes a new fixture for each test, so each has a scratch folder of its own and finds
// no files of another test.
class ShapedMaps : public testing::Test {
protected:
    // The program runs in the scratch folder, so a relative name after -o ends up below m_dir,
    // where the tests read it back.
    ProcessResult run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), GRIDORA_MATRIX_BINARY);
        return runProcess(arguments, m_dir.path());
    }

    ProcessResult shell(const std::string& script)
    {
        // With pipefail a pipeline fails if one of its commands does, not just the last, so the
        // exit code can be relied on.
        return runProcess({"/bin/bash", "-c", "set -o pipefail; " + script}, m_dir.path());
    }

    ScratchDir m_dir;
};

// The shape of these tests: 3 kinds weighted 5, 3, 2, regions of 8, two passes.
const std::vector<std::string> kShapeOptions = {"--weights", "5,3,2", "--regions", "8",
                                                "--smooth",  "2",     "-s",        "77"};

// Makes the expected map straight from the library, without the program. The weights, region size,
// passes and the seed of 77 repeat kShapeOptions, and the 3 is the TILES of the calls below:
// change them together, or the comparisons fail.
std::string expectedRows(std::int32_t rows, std::int32_t columns)
{
    MapShape shape;
    shape.weights = {5, 3, 2};
    shape.regionSize = 8;
    shape.smoothPasses = 2;
    TileDraw draw(77);
    CommaRows map;
    streamShapedRows(map, rows, columns, 3, shape, draw);
    return map.text;
}

std::string withoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// Both lists are taken by value, so kShapeOptions itself stays as it is. The second list goes to
// the end, which lets a caller put the sizes last.
std::vector<std::string> with(std::vector<std::string> options, std::vector<std::string> more)
{
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// One expected map serves the four formats: csv is compared as it is, text without the commas, and
// tmx and tmj after Tiled has turned them back into csv.
TEST_F(ShapedMaps, EveryFormatTakesTheShapedMap)
{
    const ProcessResult csv =
        run(with(kShapeOptions, {"-f", "csv", "-o", "map.csv", "40", "70", "3"}));
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const std::string expected = expectedRows(40, 70);
    EXPECT_EQ(withoutCarriageReturns(readFile(m_dir.path() / "map.csv")), expected);

    const ProcessResult text = run(with(kShapeOptions, {"-o", "map.txt", "40", "70", "3"}));
    ASSERT_EQ(text.exitCode, 0) << text.err;
    std::string digits = expected;
    // The text format puts nothing between cells, so "1,0,2" becomes "102". Nothing is lost by
    // this, as the three tile numbers have one digit each.
    std::erase(digits, ',');
    EXPECT_EQ(withoutCarriageReturns(readFile(m_dir.path() / "map.txt")), digits);

    // The csv and text checks stand before this, so they are made even where Tiled is absent and
    // the rest is skipped.
    if (std::system("command -v tiled >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "tiled is not installed (scripts/install-deps test)";
    }
    for (const std::string format : {"tmx", "tmj"}) {
        SCOPED_TRACE(format);
        const std::string map = "map." + format;
        ASSERT_EQ(run(with(kShapeOptions, {"-f", format, "-o", map, "40", "70", "3"})).exitCode, 0);
        // The offscreen platform lets Qt start without a display. Errors are sent to standard
        // output, which is why the check below prints out and not err.
        const ProcessResult exported =
            shell("QT_QPA_PLATFORM=offscreen tiled --export-map csv " + map + " out.csv 2>&1");
        ASSERT_EQ(exported.exitCode, 0) << exported.out;
        // Tiled numbers a kind one below its tile, which is our tile number here.
        EXPECT_EQ(withoutCarriageReturns(readFile(m_dir.path() / "out.csv")), expected)
            << "Tiled reads the shaped map back";
    }
}

TEST_F(ShapedMaps, PillowReadsTheShapedPicture)
{
    ASSERT_EQ(run(with(kShapeOptions, {"-f", "png", "-o", "map.png", "40", "70", "3"})).exitCode,
              0);
    // The palette index of each pixel is its kind.
    const ProcessResult read = runProcess(
        {"/usr/bin/python3", "-c",
         "import sys; from PIL import Image; image = Image.open('map.png'); image.load()\n"
         "assert image.mode == 'P', image.mode\n"
         "w, h = image.size\n"
         "for y in range(h): print(','.join(str(image.getpixel((x, y))) for x in range(w)))"},
        m_dir.path());
    // A failed assert in the script, or a picture that Pillow cannot decode, ends Python with
    // another code and leaves the reason in err.
    ASSERT_EQ(read.exitCode, 0) << read.err;
    // The script prints a line a row with commas between, as CommaRows does, and with 3 tiles the
    // kinds are the tile numbers 0 to 2, so the texts can be compared directly.
    EXPECT_EQ(read.out, expectedRows(40, 70));
}

// Runs of the same name in two folders, so that a Tiled map names the same
// tileset; each folder's files are compared, tilesets and all.
TEST_F(ShapedMaps, RegionsOfOneAreThePlainMapInEveryFormat)
{
    for (const std::string format : {"text", "csv", "tmx", "tmj", "png"}) {
        SCOPED_TRACE(format);
        const std::vector<std::string> map = {"-s", "5", "30", "41", "7"};
        fs::create_directories(m_dir.path() / format / "plain");
        fs::create_directories(m_dir.path() / format / "one");
        // A failed run has to stop the test here: with an empty folder the loop below would
        // compare nothing and pass.
        ASSERT_EQ(run(with({"-f", format, "-o", format + "/plain/map"}, map)).exitCode, 0);
        ASSERT_EQ(
            run(with({"-f", format, "--regions", "1", "-o", format + "/one/map"}, map)).exitCode,
            0);
        // The file names are taken from the plain folder, so the test need not know which files a
        // format writes beside the map.
        for (const auto& entry : fs::directory_iterator(m_dir.path() / format / "plain")) {
            SCOPED_TRACE(entry.path().filename().string());
            EXPECT_EQ(readFile(m_dir.path() / format / "one" / entry.path().filename()),
                      readFile(entry.path()));
        }
    }
}

TEST_F(ShapedMaps, TheSameArgumentsGiveTheSameBytes)
{
    for (const std::string format : {"text", "csv", "tmx", "png"}) {
        SCOPED_TRACE(format);
        for (const std::string run : {"first", "second"}) {
            // Just the folder differs between the two runs. The file name is the same, so a format
            // that writes names into its files has no reason to differ.
            const fs::path folder = fs::path(format) / run;
            fs::create_directories(m_dir.path() / folder);
            // The loop variable run hides the fixture's method of that name, hence the this.
            ASSERT_EQ(this->run(with(kShapeOptions, {"-f", format, "-o", (folder / "map").string(),
                                                     "--skip", "9", "33", "50", "3"}))
                          .exitCode,
                      0);
        }
        const std::string first = readFile(m_dir.path() / format / "first" / "map");
        // Two empty files would be equal too, so the first must hold something.
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(readFile(m_dir.path() / format / "second" / "map"), first);
    }
}

TEST_F(ShapedMaps, UsageErrorsSayTheRuleAndExitTwo)
{
    // The part that the messages about unreadable or unusable weights share; the cases put the
    // program's name and the rejected text before it.
    const std::string weightsRule =
        ": whole numbers from 0 separated by commas, one for each tile kind, at least one above "
        "0, their sum at most 4294967295";
    // The cases keep apart two kinds of refusal: weights that are no valid list by themselves,
    // such as "1,,2" or "0,0", and valid ones that do not suit TILES, such as two weights for 3
    // kinds. For TILES of 0 or -2 the message is about TILES and not about the number of weights.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--weights", "1,2", "1", "1", "3"},
         "gridora-matrix: --weights gives 2 weights for 3 tile kinds: give one weight for each "
         "kind"},
        {{"--weights", "1,1", "1", "1", "1"},
         "gridora-matrix: --weights gives 2 weights for 1 tile kind: give one weight for each "
         "kind"},
        {{"--weights", "5", "1", "1", "2"},
         "gridora-matrix: --weights gives 1 weight for 2 tile kinds: give one weight for each "
         "kind"},
        {{"--weights", "1", "1", "1", "0"},
         "gridora-matrix: --weights needs TILES of 1 or more, not 0"},
        {{"--weights", "1,1", "1", "1", "-2"},
         "gridora-matrix: --weights needs TILES of 1 or more, not -2"},
        {{"--weights", "0,0", "1", "1", "2"},
         "gridora-matrix: invalid weights '0,0'" + weightsRule},
        {{"--weights", "1,,2", "1", "1", "3"},
         "gridora-matrix: invalid weights '1,,2'" + weightsRule},
        {{"--weights", "1,-2", "1", "1", "2"},
         "gridora-matrix: invalid weights '1,-2'" + weightsRule},
        {{"--weights", "1, 2", "1", "1", "2"},
         "gridora-matrix: invalid weights '1, 2'" + weightsRule},
        {{"--weights=", "1", "1", "1"}, "gridora-matrix: invalid weights ''" + weightsRule},
        {{"--weights", "4294967295,1", "1", "1", "2"},
         "gridora-matrix: invalid weights '4294967295,1'" + weightsRule},
        {{"--smooth", "65", "1", "1", "2"},
         "gridora-matrix: invalid smooth '65': a whole number from 0 to 64"},
        {{"--smooth", "-1", "1", "1", "2"},
         "gridora-matrix: invalid smooth '-1': a whole number from 0 to 64"},
        {{"--regions", "0", "1", "1", "2"},
         "gridora-matrix: invalid regions '0': a power of two from 1 to 4096 (1, 2, 4, 8, ...)"},
        {{"--regions", "12", "1", "1", "2"},
         "gridora-matrix: invalid regions '12': a power of two from 1 to 4096 (1, 2, 4, 8, ...)"},
        {{"--regions=8192", "1", "1", "2"},
         "gridora-matrix: invalid regions '8192': a power of two from 1 to 4096 (1, 2, 4, 8, "
         "...)"},
        {{"1", "1", "2", "--regions"}, "gridora-matrix: option '--regions' needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        // The message belongs on standard error, so that a caller who reads the map from standard
        // output gets nothing that looks like one.
        EXPECT_EQ(result.out, "");
        // The message is the first line.
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')), c.message);
        // The cases share one folder, so a file left by one of them fails this check for the later
        // ones as well.
        EXPECT_TRUE(fs::is_empty(m_dir.path())) << "nothing written";
    }
    // The largest sum that is allowed, and the most passes and the widest regions.
    EXPECT_EQ(run({"--weights", "4294967294,1", "--smooth", "64", "--regions", "4096", "-o", "-",
                   "2", "3", "2"})
                  .exitCode,
              0);
}

} // namespace
} // namespace gridora
