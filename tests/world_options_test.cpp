// SPDX-License-Identifier: MIT

#include "cli/cli.h"
#include "gridora/error.h"
#include "gridora/generator.h"
#include "gridora/map_description.h"
#include "gridora/write.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gridora {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;
using test::readFile;

// Runs the command inside the test process and captures what it prints. Tests pass relative names
// to -o and read the files back from m_dir, so the scratch folder has to be the working folder
// during a run. GoogleTest builds a new fixture for each test, so no test sees another's files.
class WorldOptions : public testing::Test {
protected:
    ProcessResult run(const std::vector<std::string>& arguments)
    {
        // The views point into the caller's strings, which outlive the call.
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        std::ostringstream out;
        std::ostringstream err;
        const int status = cli::run(views, out, err);
        return {status, out.str(), err.str()};
    }

    [[nodiscard]] bool folderIsEmpty() const { return fs::is_empty(m_dir.path()); }

    test::ScratchDir m_dir;
};

TEST_F(WorldOptions, BadWorldArgumentsAreUsageErrorsThatNameThemAndWriteNothing)
{
    // The values sit just outside their limits. 9223372036854775808 is one past the largest 64-bit
    // integer, so --at cannot be parsed; 9223372036854775805 parses, but four columns end at X +
    // 3, again one past. The sizes are given as WIDTH LENGTH TILES, with WIDTH counting rows, so
    // "2 4 3" at the last row overflows through Y + 1. The chunk rows name an output file, so that
    // a file made before the refusal would be noticed.
    const struct {
        std::vector<std::string> arguments;
        std::string named; // what the message must name
    } cases[] = {
        {{"--world", "--at", "9223372036854775808,0", "4", "4", "3"},
         "invalid --at '9223372036854775808,0'"},
        {{"--world", "--at", "0,-9223372036854775809", "4", "4", "3"},
         "invalid --at '0,-9223372036854775809'"},
        {{"--world", "--at", "5", "4", "4", "3"}, "invalid --at '5'"},
        {{"--world", "--at", "1,2,3", "4", "4", "3"}, "invalid --at '1,2,3'"},
        {{"--world", "--at", "+1,2", "4", "4", "3"}, "invalid --at '+1,2'"},
        {{"--world", "--at", "9223372036854775805,0", "4", "4", "3"},
         "the window's last column, X + LENGTH - 1"},
        {{"--world", "--at", "0,9223372036854775807", "2", "4", "3"},
         "the window's last row, Y + WIDTH - 1"},
        {{"--world", "--skip", "5", "4", "4", "3"}, "--skip is not for --world"},
        {{"--at", "1,1", "4", "4", "3"}, "--at is for worlds only"},
        {{"--terrain", "4", "4", "3"}, "--terrain is for worlds only"},
        {{"--threads", "2", "4", "4", "3"}, "--threads is for worlds only"},
        {{"--world", "--threads", "0", "4", "4", "3"}, "invalid threads '0'"},
        {{"--world", "--threads", "17", "4", "4", "3"}, "invalid threads '17'"},
        {{"--world", "--chunks", "0", "-o", "m.tmx", "4", "4", "3"}, "invalid chunk size '0'"},
        {{"--world", "--chunks", "-16", "-o", "m.tmx", "4", "4", "3"}, "invalid chunk size '-16'"},
        {{"--world", "--chunks", "257", "-o", "m.tmx", "4", "4", "3"}, "invalid chunk size '257'"},
        {{"--world", "--chunks", "16", "-f", "csv", "4", "4", "3"},
         "--chunks is for the tmx and tmj formats only, not csv"},
        {{"--chunks", "16", "-o", "m.tmx", "4", "4", "3"}, "--chunks is for worlds only"},
        {{"--world", "--chunks", "16", "--at", "67108861,0", "-o", "m.tmj", "4", "4", "3"},
         "the window's X from 67108861 to 67108864 does not fit"},
        {{"--world", "--chunks", "16", "--at", "0,-67108865", "-o", "m.tmj", "4", "4", "3"},
         "the window's Y from -67108865 to -67108862 does not fit"},
        {{"--world", "--terrain", "--regions", "2", "4", "4", "3"}, "--regions with --terrain"},
        // The world's refusal, not the start and exit's wish for --connect.
        {{"--world", "--start-exit", "4", "4", "3"}, "or --start-exit with --world"},
    };
    for (const auto& c : cases) {
        // Names the failing row in the output, since all the rows share the same checks.
        SCOPED_TRACE(c.named);
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        // Only the telling part of the message is compared; the two checks after it pin the prefix
        // and the closing hint.
        EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
        EXPECT_TRUE(result.err.starts_with("gridora-matrix: ")) << result.err;
        EXPECT_TRUE(result.err.ends_with("\nTry 'gridora-matrix --help'.\n")) << result.err;
        // All rows share one folder, so a file left by one row also fails the rows after it.
        EXPECT_TRUE(folderIsEmpty());
    }
}

// The last cell of the 64-bit range is a window of its own, and the one
// before it ends there.
TEST_F(WorldOptions, WindowsReachBothEndsOfTheCoordinates)
{
    // A 1 by 1 window whose first column is also the last possible one: X + LENGTH - 1 is X
    // itself, so a bound computed as X + LENGTH would overflow here.
    const ProcessResult corner = run({"--world", "-o", "corner.csv", "--at",
                                      "9223372036854775807,-9223372036854775808", "1", "1", "10"});
    ASSERT_EQ(corner.exitCode, 0) << corner.err;
    // One row of two columns, the second of which is the corner cell of the run above.
    const ProcessResult before = run({"--world", "-o", "before.csv", "--at",
                                      "9223372036854775806,-9223372036854775808", "1", "2", "10"});
    ASSERT_EQ(before.exitCode, 0) << before.err;
    const std::string last = readFile(m_dir.path() / "corner.csv");
    const std::string both = readFile(m_dir.path() / "before.csv");
    ASSERT_EQ(last.size(), 3U); // a digit and CR LF
    // Two digits, a comma and CR LF. Dropping the first digit and the comma leaves the last cell
    // with its line end, which must equal the one-cell file: a cell's value does not depend on the
    // window it is seen through.
    EXPECT_EQ(both.size(), 5U);
    EXPECT_EQ(both.substr(2), last);
}

TEST_F(WorldOptions, HelpNamesTheRuleAndTheWindowsSense)
{
    const ProcessResult help = run({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    // One of the texts holds a line break and the indentation after it, so rewrapping the help can
    // fail this test though no word changes.
    for (const std::string_view text :
         {"rule world-1", "--at X,Y",
          "columns X\n                     to X+LENGTH-1 of the rows Y to Y+WIDTH-1", "--chunks N",
          "--threads N", "--terrain", "--island", "never changes in a later release"}) {
        EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
}

// The public API's description of a window writes the command's bytes, and
// refuses what the command refuses.
TEST_F(WorldOptions, TheLibrarysWorldWindowIsTheCommands)
{
    // The exit status is asserted first, so that the comparison below never runs on a missing
    // file. The command asks for three threads while the description leaves threads at its
    // default, so equal bytes also show that this option does not alter the map.
    ASSERT_EQ(run({"--world", "-s", "9", "--regions", "8", "--smooth", "1", "--at", "-70,33",
                   "--threads", "3", "-o", "command.csv", "20", "30", "4"})
                  .exitCode,
              0);
    MapDescription map;
    // Width counts rows and length columns, matching the command's 20 and 30 in that order;
    // swapped, the two files would differ.
    map.width = 20;
    map.length = 30;
    map.tiles = 4;
    map.seed = 9;
    map.regions = 8;
    map.smooth = 1;
    map.world = WorldWindow{.x = -70, .y = 33};
    writeMap(map, (m_dir.path() / "library.csv").string());
    EXPECT_EQ(readFile(m_dir.path() / "library.csv"), readFile(m_dir.path() / "command.csv"));

    // Each description breaks one rule, and the argument is the path of the field at fault. For
    // world.x, three columns from 9223372036854775806 end two further on, one past the largest
    // value; for world.y, two rows from the largest value do the same.
    const struct {
        const char* argument;
        MapDescription map;
    } refused[] = {
        {"skip", {.width = 2, .length = 2, .tiles = 3, .skip = 1, .world = WorldWindow{}}},
        {"world.x",
         {.width = 2, .length = 3, .tiles = 3, .world = WorldWindow{.x = 9223372036854775806}}},
        {"world.y",
         {.width = 2, .length = 1, .tiles = 3, .world = WorldWindow{.y = 9223372036854775807}}},
        {"world.chunks",
         {.width = 2, .length = 2, .tiles = 3, .world = WorldWindow{.chunks = 257}}},
        {"world.threads",
         {.width = 2, .length = 2, .tiles = 3, .world = WorldWindow{.threads = 17}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.argument);
        try {
            writeMap(c.map, (m_dir.path() / "refused.csv").string());
            // Reached only if writeMap returns without throwing; the loop then goes on to the next
            // row. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "written";
        } catch (const ArgumentError& error) {
            EXPECT_EQ(error.argument(), c.argument);
        }
        // The refusal has to come before the output is opened, as even an empty file would fail
        // this.
        EXPECT_FALSE(fs::exists(m_dir.path() / "refused.csv"));
    }
}

} // namespace
} // namespace gridora
