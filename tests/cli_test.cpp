// SPDX-License-Identifier: MIT

#include "cli/cli.h"
#include "core/version.h"
#include "support/child_process.h"
#include "support/matrix_run.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

namespace gridora {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;
using test::readFile;
using test::writeFile;

// gridora-matrix's run() in this process, in a scratch folder of its own.
class GridoraMatrix : public testing::Test {
protected:
    // Runs the command on string streams, so both outputs can be compared exactly, while
    // matrix.txt still goes to the current folder as in a real run.
    ProcessResult run(const std::vector<std::string>& arguments)
    {
        // The views point into the strings of arguments, which outlive the call.
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        std::ostringstream out;
        std::ostringstream err;
        const int status = cli::run(views, out, err);
        return {status, out.str(), err.str()};
    }

    // GoogleTest builds a new fixture object for each test, and with it a new folder, so no test
    // meets another's matrix.txt.
    test::ScratchDir m_dir;
};

// The program itself, for what only a process shows: a draw of its own, and
// the exit status and the streams as main() hands them on.
using GridoraMatrixProgram = test::MatrixRun;

TEST_F(GridoraMatrix, WritesTheExampleSilently)
{
    // WIDTH counts the lines and LENGTH the cells of each: 3 4 10 gives three lines of four
    // digits.
    const ProcessResult result = run({"3", "4", "10"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readFile("matrix.txt"), "5578\r\n6858\r\n4663\r\n");
}

// The first run is there to take ten draws, and its file is not looked at. The file after the
// second run must still show a sequence begun from its start.
TEST_F(GridoraMatrixProgram, EveryRunStartsTheSequenceAfresh)
{
    ASSERT_EQ(run({"2", "5", "4"}).exitCode, 0);
    ASSERT_EQ(run({"2", "5", "4"}).exitCode, 0);
    EXPECT_EQ(readFile("matrix.txt"), "22232\r\n32312\r\n");
}

TEST_F(GridoraMatrix, NegativeNumbersAreArgumentsNotOptions)
{
    // A negative TILES gives negative cells. They too are written without a separator, so -3-3-3-4
    // is one row of four.
    EXPECT_EQ(run({"1", "4", "-5"}).exitCode, 0);
    EXPECT_EQ(readFile("matrix.txt"), "-3-3-3-4\r\n");
    // A WIDTH of -1 leaves no rows to write: the run succeeds and empties the file that held the
    // row above.
    EXPECT_EQ(run({"--", "-1", "4", "10"}).exitCode, 0);
    EXPECT_EQ(readFile("matrix.txt"), "");
}

TEST_F(GridoraMatrix, BadNumbersAreNamedAndExitTwo)
{
    // The second case has two bad numbers, and the first of them is the one named. Its trailing
    // blank alone makes "2 " invalid, and the message keeps it.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"abc", "1", "1"}, "gridora-matrix: WIDTH: \"abc\" is an invalid integer\n"},
        {{"1", "2 ", "x"}, "gridora-matrix: LENGTH: \"2 \" is an invalid integer\n"},
        {{"1", "1", ""}, "gridora-matrix: TILES: \"\" is an invalid integer\n"},
        {{"4", "5", "-v"}, "gridora-matrix: unknown option '-v'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err + "Try 'gridora-matrix --help'.\n");
        // The arguments are judged before the output is opened, so a refused run creates no file.
        EXPECT_FALSE(fs::exists(m_dir.path() / "matrix.txt"));
    }
}

TEST_F(GridoraMatrix, FailuresPrintTheMessageAndExitOne)
{
    writeFile("matrix.txt", "keep");
    // A file without write permission has to be refused, not replaced: its text must still be
    // there after the run.
    ASSERT_EQ(::chmod("matrix.txt", 0444), 0);
    const ProcessResult denied = run({"1", "1", "1"});
    EXPECT_EQ(denied.exitCode, 1);
    EXPECT_EQ(denied.err, "gridora-matrix: matrix.txt: Access denied (a read-only file)\n");
    EXPECT_EQ(readFile("matrix.txt"), "keep");
}

TEST_F(GridoraMatrix, WrongArgumentCountSaysWhatIsMissingOrExtraAndExitsTwo)
{
    // The -- itself is not counted. After it even -s is a plain argument, here the fourth and so
    // the extra one.
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } wrong[] = {
        {{}, "missing WIDTH, LENGTH and TILES"},
        {{"1", "2"}, "missing TILES"},
        {{"1", "2", "3", "4"}, "extra argument '4' after WIDTH, LENGTH and TILES"},
        {{"--", "1"}, "missing LENGTH and TILES"},
        {{"--", "1", "2", "3", "-s"}, "extra argument '-s' after WIDTH, LENGTH and TILES"},
    };
    for (const auto& c : wrong) {
        SCOPED_TRACE(c.message);
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "gridora-matrix: " + c.message + "\nTry 'gridora-matrix --help'.\n");
    }
    EXPECT_FALSE(fs::exists(m_dir.path() / "matrix.txt"));
}

TEST_F(GridoraMatrix, HelpAndVersion)
{
    const ProcessResult version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "gridora-matrix " + std::string(kVersion) + "\n");
    const ProcessResult help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // rfind from position 0 can match only at the start, so this asks whether the help begins with
    // the usage line.
    EXPECT_EQ(help.out.rfind("Usage: gridora-matrix", 0), 0U);
    EXPECT_NE(help.out.find("matrix.txt"), std::string::npos);
    EXPECT_EQ(help.err, "");
    // Windows' ways of asking, the same everywhere; -h is --help.
    for (const char* asking : {"/?", "-?", "-h"}) {
        const ProcessResult asked = run({asking});
        EXPECT_EQ(asked.exitCode, 0) << asking;
        EXPECT_EQ(asked.out, help.out) << asking;
        EXPECT_EQ(asked.err, "") << asking;
    }
}

// Brings each exit status, 0, 1 and 2, through the real main, with text on standard output in one
// run and on standard error in two.
TEST_F(GridoraMatrixProgram, MainHandsOnTheStatusAndTheStreams)
{
    const ProcessResult written = run({"3", "4", "10"});
    EXPECT_EQ(written.exitCode, 0);
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(written.err, "");
    EXPECT_EQ(readFile("matrix.txt"), "5578\r\n6858\r\n4663\r\n");

    const ProcessResult version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "gridora-matrix " + std::string(kVersion) + "\n");
    EXPECT_EQ(version.err, "");

    const ProcessResult usage = run({"-f", "gif", "1", "1", "1"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.out, "");
    // Only the beginning is fixed here; the whole text is printed if it differs.
    EXPECT_EQ(usage.err.rfind("gridora-matrix: invalid format 'gif'", 0), 0U) << usage.err;

    // Needs the matrix.txt that the first run of this test wrote, so the order of the runs
    // matters.
    ASSERT_EQ(::chmod("matrix.txt", 0444), 0);
    const ProcessResult denied = run({"1", "1", "1"});
    EXPECT_EQ(denied.exitCode, 1);
    EXPECT_EQ(denied.out, "");
    EXPECT_EQ(denied.err, "gridora-matrix: matrix.txt: Access denied (a read-only file)\n");
}

} // namespace
} // namespace gridora
