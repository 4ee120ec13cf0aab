// SPDX-License-Identifier: MIT

#include "cli/cli.h"
#include "cli/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace gridora::cli {
namespace {

// Lets a test write the arguments as a brace list; a usage error comes out as the UsageError that
// parseOptions() throws.
Options parsed(const std::vector<std::string_view>& arguments)
{
    return parseOptions(arguments);
}

TEST(Options, TheOutputsNamePicksTheFormatUnlessFormatIsGiven)
{
    const struct {
        std::vector<std::string_view> arguments;
        std::string_view format;
    } cases[] = {
        {{"-o", "map.txt"}, "text"},
        {{"-o", "map.csv"}, "csv"},
        {{"-o", "map.tmx"}, "tmx"},
        {{"-o", "map.tmj"}, "tmj"},
        {{"-o", "map.png"}, "png"},
        {{"--output=levels/a.b.csv"}, "csv"},
        {{"-o", "MAP.PNG"}, "png"},
        {{"-o", "Level.Tmx"}, "tmx"},
        {{"-o", "dir\\map.png"}, "png"},
        {{"-o", "map.bmp"}, "text"},
        {{"-o", "map.png.txt"}, "text"},
        {{"-o", "map"}, "text"},
        {{"-o", "map."}, "text"},
        {{"-o", ".png"}, "text"},
        {{"-o", "dir/.csv"}, "text"},
        {{"-o", "dir.png/map"}, "text"},
        {{"-o", "dir.csv\\map"}, "text"},
        {{"-o", "map.pngx"}, "text"},
        {{"-o", "-"}, "text"},
        {{}, "text"},
        {{"-f", "csv", "-o", "map.txt"}, "csv"},
        {{"-o", "map.png", "-f", "text"}, "text"},
        {{"-f", "png", "-o", "map.tmx"}, "png"},
        {{"-f", "tmj"}, "tmj"},
    };
    for (const auto& c : cases) {
        std::vector<std::string_view> arguments = c.arguments;
        // Taken before the numbers are added, since back() would then be "3" for each case. It
        // must not be called on an empty list, which one case has.
        SCOPED_TRACE(arguments.empty() ? "no options" : arguments.back());
        arguments.insert(arguments.end(), {"1", "2", "3"});
        const Options options = parsed(arguments);
        EXPECT_EQ(options.format->name, c.format);
    }
}

TEST(Options, TheOutputKeepsItsNameAndTheFormatItsDefault)
{
    // Case is ignored for the match but kept in the file name. Without -o the name is "matrix"
    // with the extension of the format.
    EXPECT_EQ(parsed({"-o", "Level.TMX", "1", "2", "3"}).output, "Level.TMX");
    EXPECT_EQ(parsed({"1", "2", "3"}).output, "matrix.txt");
    EXPECT_EQ(parsed({"-f", "png", "1", "2", "3"}).output, "matrix.png");
}

TEST(Options, AFormatFromTheNameTakesItsOwnOptions)
{
    // --scale stands before the -o that makes it valid, so it can be judged only once the later
    // options are known.
    EXPECT_EQ(parsed({"--scale", "4", "-o", "map.png", "1", "2", "3"}).scale, 4U);
    EXPECT_THROW(parsed({"--scale", "4", "-o", "map.csv", "1", "2", "3"}), UsageError);
}

TEST(Options, TheNumbersAreConvertedInTheirOrder)
{
    // -s takes the 3, so WIDTH is 0x10 = 16. The sign comes before the hexadecimal prefix, $ or x:
    // -$FF is -255 and -x10 is -16.
    const Options options = parsed({"-s", "3", "0x10", "--", "-$FF", "-x10"});
    EXPECT_EQ(options.map.width, 16);
    EXPECT_EQ(options.map.length, -255);
    EXPECT_EQ(options.map.tiles, -16);
    // A dash before a digit is read as a number even without --.
    const Options negative = parsed({"1", "4", "-5"});
    EXPECT_EQ(negative.map.tiles, -5);
}

TEST(Options, HelpAndVersionNeedNoNumbers)
{
    EXPECT_TRUE(parsed({"--help"}).help);
    // The x is no integer, yet --version must win over that.
    EXPECT_TRUE(parsed({"x", "--version"}).version);
}

// "/?" and "-?" ask for the help everywhere; on Windows "/h" and "/help" do
// too, in any case, where elsewhere they are a WIDTH like any other text.
TEST(Options, HelpIsAskedForTheWaysOfThePlatform)
{
    for (const std::string_view asking : {"-h", "--help", "/?", "-?"}) {
        EXPECT_TRUE(parsed({asking}).help) << asking;
    }
#ifdef _WIN32
    for (const std::string_view asking : {"/h", "/H", "/help", "/HELP", "/Help"}) {
        EXPECT_TRUE(parsed({asking}).help) << asking;
    }
#else
    // The two 1s complete the three numbers, so the error is about the text of WIDTH and not about
    // missing ones.
    for (const std::string_view asking : {"/h", "/help"}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run(std::vector<std::string_view>{asking, "1", "1"}, out, err), kExitUsage);
        EXPECT_EQ(err.str(), "gridora-matrix: WIDTH: \"" + std::string(asking) +
                                 "\" is an invalid integer\nTry 'gridora-matrix --help'.\n");
    }
#endif
    // The match is on the whole argument; a help form with something added is a usage error on
    // both platforms.
    for (const std::string_view near : {"/hx", "-??", "/?x", "//?"}) {
        EXPECT_THROW(static_cast<void>(parsed({near})), UsageError) << near;
    }
}

// Each usage error names what is wrong, then points to --help; nothing is
// written and the exit status is 2.
TEST(Options, UsageErrorsNameWhatIsWrong)
{
    // An unknown option is reported ahead of --help and of missing numbers, and of two bad numbers
    // the first is named. After a dash a digit makes a number, as in -5x, and a letter an option,
    // as in -quiet, unless -- came before, as in the second case with -v.
    const struct {
        std::vector<std::string_view> arguments;
        std::string message;
    } cases[] = {
        {{"-q", "3", "4", "5"}, "unknown option '-q'"},
        {{"4", "5", "-v"}, "unknown option '-v'"},
        {{"4", "-quiet", "5", "6"}, "unknown option '-quiet'"},
        {{"--verbose", "1", "1", "1"}, "unknown option '--verbose'"},
        {{"--help", "-q"}, "unknown option '-q'"},
        {{"3", "4x", "5"}, "LENGTH: \"4x\" is an invalid integer"},
        {{"99999999999", "1", "1"}, "WIDTH: \"99999999999\" is an invalid integer"},
        {{"1", "1", ""}, "TILES: \"\" is an invalid integer"},
        {{"1", "2 ", "x"}, "LENGTH: \"2 \" is an invalid integer"},
        {{"abc", "4x", "1"}, "WIDTH: \"abc\" is an invalid integer"},
        {{"1", "2", "-5x"}, "TILES: \"-5x\" is an invalid integer"},
        {{"1", "2", "- 5"}, "TILES: \"- 5\" is an invalid integer"},
        {{"--", "1", "2", "-v"}, "TILES: \"-v\" is an invalid integer"},
        {{}, "missing WIDTH, LENGTH and TILES"},
        {{"1"}, "missing LENGTH and TILES"},
        {{"1", "2"}, "missing TILES"},
        {{"--", "1"}, "missing LENGTH and TILES"},
        {{"1", "2", "3", "4"}, "extra argument '4' after WIDTH, LENGTH and TILES"},
        {{"-f", "gif", "1", "1", "1"}, "invalid format 'gif': one of text, csv, tmx, tmj, png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(run(c.arguments, out, err), kExitUsage);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "gridora-matrix: " + c.message + "\nTry 'gridora-matrix --help'.\n");
    }
}

TEST(Options, HelpSaysHowTheNamePicksTheFormat)
{
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run(std::vector<std::string_view>{"--help"}, out, err), 0);
    // The line breaks are part of the expected text, so wrapping the help differently fails here
    // too.
    EXPECT_NE(out.str().find("Without -f, the name of -o picks the format: .txt text, .csv csv, "
                             ".tmx tmx,\n.tmj tmj, .png png, in any case; any other extension, "
                             "or none, gives text.\n-f always wins"),
              std::string::npos)
        << out.str();
}

} // namespace
} // namespace gridora::cli
