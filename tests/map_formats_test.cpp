// SPDX-License-Identifier: MIT

#include "core/tile_draw.h"
#include "core/tile_kinds.h"
#include "formats/kind_palette.h"
#include "formats/map_format.h"
#include "formats/map_formats.h"
#include "support/child_process.h"
#include "support/matrix_run.h"
#include "support/reference_map.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace gridora {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;
using test::readFile;
using test::referenceMap;
using test::runProcess;
using Grid = std::vector<std::vector<std::int64_t>>;

// Runs the gridora-matrix program in a scratch directory and holds what it writes against a map
// computed independently by referenceMap. A Case supplies both sides: its numbers become the
// command line, and the same numbers feed the reference. Text is compared byte for byte; the other
// formats go through outside readers (Python's csv module, Tiled, libpng and Pillow) into a Grid
// or a Picture, with kindsOf turning reference values into kind indices where a format stores
// those. The remaining tests cover sizes, refusals, usage errors, standard output and progress.
// Output names repeat from round to round, so each file has to be read before the next run.
struct Case {
    std::uint32_t seed;
    std::int32_t rows;
    std::int32_t columns;
    std::int32_t tiles;
};

// Seeds, shapes and bounds: the window's seed, small and large seeds,
// bounds below zero and above ten, rows longer than one draw batch, rows of
// many cells whose Tiled numbers run to two digits, and more kinds than the
// cell texts' table holds (so they are formatted).
constexpr Case kCases[] = {
    {0, 3, 4, 10},
    {0, 2, 5, -5},
    {1, 4, 3, 12},
    {42, 7, 1, 1000},
    {4294967295U, 5, 9, -300},
    {123456789, 2, 5000, 37},
    {7, 30, 20, 2},
    {5, 4, 100, 10},
    {9, 3, 40, 50000},
    {11, 2, 30, -9000},
};

std::string describe(const Case& c)
{
    return "seed " + std::to_string(c.seed) + ", " + std::to_string(c.rows) + " x " +
           std::to_string(c.columns) + ", T " + std::to_string(c.tiles);
}

// Parses lines of comma-separated numbers (a CSV reader's output, Tiled's export).
Grid parseRows(const std::string& text)
{
    // An empty line still adds an empty row, so a stray blank line makes the grid differ from the
    // expected one instead of passing unseen. The newline after the last row adds nothing, as
    // getline then finds no further line.
    Grid grid;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // getline takes off only the line feed, so a CRLF file leaves a carriage return on each
        // line. Without this step a blank CRLF line would reach stoll as a lone carriage return
        // and throw, rather than become an empty row.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::int64_t>& row = grid.emplace_back();
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) {
            // stoll throws on an empty or non-numeric cell, which ends the test as failed. It
            // ignores characters after a number, so this parser alone does not prove that a cell
            // holds nothing else.
            row.push_back(std::stoll(cell));
        }
    }
    return grid;
}

Grid kindsOf(const Grid& values, std::int32_t tiles)
{
    // Shifts each drawn value by the lowest one, so that indices start at 0. With tiles -5 the
    // lowest value is -4: a cell of -4 becomes 0 and a cell of 0 becomes 4. The bound must be the
    // one the values were drawn with, or the indices are off.
    const TileKinds kinds = tileKindsOf(tiles);
    Grid indices = values;
    for (auto& row : indices) {
        for (auto& cell : row) {
            cell = kinds.indexOf(static_cast<std::int32_t>(cell));
        }
    }
    return indices;
}

bool haveProgram(const std::string& name)
{
    // The name goes into the shell command unquoted, so it must be a plain word, as the literals
    // passed here are. The shell's own lookup decides, and its exit status is 0 only when the
    // program is found.
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A decoded picture: each pixel as 0xRRGGBB, and the colour type.
struct Picture {
    // The defaults double as a failure mark: a file that cannot be opened or decoded leaves a size
    // of 0 x 0 and a colour type of -1, which no PNG has, so the callers' comparisons fail as
    // well.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int colourType = -1;
    int bitDepth = 0;
    std::vector<std::uint32_t> pixels;
};

// Decodes with libpng, expanding a palette to RGB and dropping any alpha.
Picture decodePng(const fs::path& file)
{
    // A failure is recorded with ADD_FAILURE and an empty Picture is returned, because the fatal
    // ASSERT macros work only in functions returning void. The caller carries on and must check
    // the size before it indexes pixels.
    Picture picture;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) {
        ADD_FAILURE() << "cannot open " << file;
        return picture;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // No error handlers were given above, so libpng reports an error in the later calls by jumping
    // back here with a nonzero value. The partly filled picture is then dropped for an empty one,
    // and both the read struct and the file are released.
    if (setjmp(png_jmpbuf(png))) {
        ADD_FAILURE() << "libpng could not decode " << file;
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        return {};
    }
    png_init_io(png, in);
    // libpng's own reading limit is a million pixels a side; ours is PNG's.
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(png, info);
    // These four are read before the conversions are applied, so they describe the file as stored.
    // After png_read_update_info a palette picture would report itself as RGB with 8 bits, and the
    // tests of colour type and bit depth would mean nothing.
    picture.width = png_get_image_width(png, info);
    picture.height = png_get_image_height(png, info);
    picture.colourType = png_get_color_type(png, info);
    picture.bitDepth = png_get_bit_depth(png, info);
    png_set_palette_to_rgb(png);
    png_set_strip_alpha(png);
    // The row size must be asked for after this call, which brings the info up to date with the
    // conversions. Four pixels at 4 bits take 2 bytes in the file but 12 once expanded to RGB, and
    // the loop below steps 3 bytes a pixel.
    png_read_update_info(png, info);
    std::vector<png_byte> row(png_get_rowbytes(png, info));
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            const png_byte* p = &row[std::size_t{x} * 3];
            picture.pixels.push_back(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
        }
    }
    // Reads on to the end chunk, so a file that is cut short or damaged after its last pixel row
    // still counts as a failure.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return picture;
}

using MapFormats = test::MatrixRun;

// The text format against the reference draw: each case's seed and shape
// given with -s, and skips around the state's 624 words, where a discard
// must regenerate, and far past, with the default seed and another.
TEST_F(MapFormats, TextIsTheReferenceDrawAfterTheSkippedDraws)
{
    struct TextCase {
        std::vector<std::string> options;
        Case map;
        std::uint64_t skip = 0;
    };
    std::vector<TextCase> cases;
    for (const Case& c : kCases) {
        cases.push_back({{"-s", std::to_string(c.seed)}, c});
    }
    // Seed 0 is left to the program's default, while 77 is passed with -s. Each map draws 15
    // cells, so a skip of 623 takes one draw from the first 624 and the rest from the next, and
    // 1247 does the same at the second boundary, 1248.
    for (const std::uint32_t seed : {0U, 77U}) {
        // Around the state's 624 words, where a discard must regenerate, far
        // past, and far enough to jump.
        for (const std::uint64_t skip :
             {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{623}, std::uint64_t{624},
              std::uint64_t{625}, std::uint64_t{1247}, std::uint64_t{10000019},
              TileDraw::kJumpFrom + 13}) {
            TextCase& c = cases.emplace_back(TextCase{{}, {seed, 3, 5, -20}, skip});
            if (seed != 0) {
                c.options = {"-s", std::to_string(seed)};
            }
            c.options.insert(c.options.end(), {"--skip", std::to_string(skip)});
        }
    }
    for (const TextCase& c : cases) {
        std::vector<std::string> arguments = c.options;
        // A negative bound such as -20 is passed with no "--" before it, so this also requires the
        // program to take it as an operand and not as an option.
        arguments.insert(arguments.end(),
                         {std::to_string(c.map.rows), std::to_string(c.map.columns),
                          std::to_string(c.map.tiles)});
        std::string line;
        for (const std::string& argument : arguments) {
            line += argument + ' ';
        }
        SCOPED_TRACE(line);
        // The assertion ends the whole test on a failed run, since matrix.txt could still hold the
        // map of the case before.
        ASSERT_EQ(run(arguments).exitCode, 0);
        // The text format has no separator between cells and ends its rows with CRLF. A row of 1,
        // -2 and 3 is therefore expected as "1-23" and a line end, which cannot be split back into
        // cells; hence the comparison of whole strings.
        std::string expected;
        for (const auto& row :
             referenceMap(c.map.seed, c.map.rows, c.map.columns, c.map.tiles, c.skip)) {
            for (const std::int64_t cell : row) {
                expected += std::to_string(cell);
            }
            expected += "\r\n";
        }
        EXPECT_EQ(readFile("matrix.txt"), expected);
    }
}

TEST_F(MapFormats, TheLargestSkipsOverlapTheirNeighbours)
{
    // Past any reference: the 5 cells after --skip N are the last 5 of the
    // 10 after --skip N-5.
    constexpr std::uint64_t kLargest = (std::uint64_t{1} << 63) - 1;
    // The first value is 9223372036854775807, the most that --skip takes; the second is
    // 3074457345618258602, whose bits are quite different. For the first, the last cell lies at
    // draw N+4, beyond the largest skip itself.
    for (const std::uint64_t skip : {kLargest, kLargest / 3}) {
        SCOPED_TRACE(skip);
        const ProcessResult tail =
            shell("\"$m\" -s 8 --skip " + std::to_string(skip) + " -o - -f csv 1 5 1000");
        const ProcessResult both =
            shell("\"$m\" -s 8 --skip " + std::to_string(skip - 5) + " -o - -f csv 1 10 1000");
        ASSERT_EQ(tail.exitCode, 0) << tail.err;
        ASSERT_EQ(both.exitCode, 0) << both.err;
        const Grid last = parseRows(tail.out);
        const Grid all = parseRows(both.out);
        // The shape is asserted first because the slice below starts at begin() + 5, which is
        // valid only if the row really holds at least five cells.
        ASSERT_EQ(all.size(), 1U);
        ASSERT_EQ(all[0].size(), 10U);
        EXPECT_EQ(last, Grid{std::vector<std::int64_t>(all[0].begin() + 5, all[0].end())});
    }
}

TEST_F(MapFormats, SeedsGiveTheSameMapOnEveryRun)
{
    // The three runs also cover three spellings of the option: --seed=99, -s99 and -s with a
    // separate value. The file for seed 100 has to differ, or a program that ignored its seed
    // would pass the first comparison.
    ASSERT_EQ(run({"--seed=99", "-o", "a.txt", "20", "20", "7"}).exitCode, 0);
    ASSERT_EQ(run({"-s99", "-o", "b.txt", "20", "20", "7"}).exitCode, 0);
    ASSERT_EQ(run({"-s", "100", "-o", "c.txt", "20", "20", "7"}).exitCode, 0);
    EXPECT_EQ(readFile("a.txt"), readFile("b.txt"));
    EXPECT_NE(readFile("a.txt"), readFile("c.txt"));
}

TEST_F(MapFormats, CsvReadsBackWithPythonsCsvReader)
{
    if (!haveProgram("python3")) {
        GTEST_SKIP() << "python3 is not installed";
    }
    for (const Case& c : kCases) {
        SCOPED_TRACE(describe(c));
        ASSERT_EQ(run({"-f", "csv", "-s", std::to_string(c.seed), std::to_string(c.rows),
                       std::to_string(c.columns), std::to_string(c.tiles)})
                      .exitCode,
                  0);
        // The reader is made strict in each step: newline='' hands the line ends to the csv module
        // untouched, strict=True raises on malformed input, and int() refuses a cell that is no
        // whole number. Any such exception gives Python a nonzero exit status.
        const ProcessResult read =
            shell("python3 -c \"import csv\n"
                  "with open('matrix.csv', newline='') as f:\n"
                  "    for row in csv.reader(f, strict=True):\n"
                  "        print(','.join(str(int(cell)) for cell in row))\"");
        ASSERT_EQ(read.exitCode, 0) << read.err;
        EXPECT_EQ(parseRows(read.out), referenceMap(c.seed, c.rows, c.columns, c.tiles));
        // The csv reader accepts a bare line feed too, so the comparison above cannot tell which
        // line end was written. This looks at the last two bytes of the file to settle it for the
        // final row.
        const std::string bytes = readFile("matrix.csv");
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "CRLF line ends";
    }
}

TEST_F(MapFormats, TiledExportsExactlyOurKinds)
{
    if (!haveProgram("tiled")) {
        GTEST_SKIP() << "tiled is not installed (scripts/install-deps test)";
    }
    for (const std::string format : {"tmx", "tmj"}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(format + ", " + describe(c));
            // A name that needs escaping in both XML and JSON.
            const std::string map = "map & \"quotes\"." + format;
            const ProcessResult made =
                run({"-f", format, "-o", map, "-s", std::to_string(c.seed), std::to_string(c.rows),
                     std::to_string(c.columns), std::to_string(c.tiles)});
            ASSERT_EQ(made.exitCode, 0) << made.err;
            ASSERT_TRUE(fs::exists(m_dir.path() / "map & \"quotes\"-tiles.png"));
            // The map's name stands in single quotes because it contains spaces, an ampersand and
            // double quotes, which the shell would otherwise act on. The offscreen platform lets
            // Qt run without a display, and && keeps the rasterizer from starting after a failed
            // export.
            std::string script = "QT_QPA_PLATFORM=offscreen tiled --export-map csv '";
            script += map;
            script += "' out.csv 2>&1 && QT_QPA_PLATFORM=offscreen tmxrasterizer '";
            script += map;
            script += "' rendered.png 2>&1";
            const ProcessResult exported = shell(script);
            ASSERT_EQ(exported.exitCode, 0) << exported.out;
            // Tiled exports tile numbers, not drawn values, and they must equal the kind indices
            // counted from 0. With a bound of -5, a drawn -4 has to come out as 0.
            EXPECT_EQ(parseRows(readFile("out.csv")),
                      kindsOf(referenceMap(c.seed, c.rows, c.columns, c.tiles), c.tiles));
            const Picture rendered = decodePng(m_dir.path() / "rendered.png");
            // Only the size of the rendering is checked here: 16 pixels a cell, so 3 rows of 4
            // cells give 64 x 48.
            EXPECT_EQ(rendered.width, 16U * static_cast<std::uint32_t>(c.columns));
            EXPECT_EQ(rendered.height, 16U * static_cast<std::uint32_t>(c.rows));
            // Both names are used again in the next round, so removing them keeps an old export
            // from being taken for a new one.
            fs::remove(m_dir.path() / "out.csv");
            fs::remove(m_dir.path() / "rendered.png");
        }
    }
}

// The same pixels as libpng's, as Pillow reads them: RGB, three bytes each.
std::string pillowPixels(const fs::path& file)
{
    // load() makes Pillow decode the whole image at once, so a damaged file raises there.
    // Converting to RGB gives the pixels row by row without padding, the same layout that rgbBytes
    // builds, so the two can be compared as plain strings.
    const ProcessResult read = runProcess(
        // Debian's own Python, which python3-pil is for.
        {"/usr/bin/python3", "-c",
         "import sys; from PIL import Image; image = Image.open(sys.argv[1]); image.load(); "
         "sys.stdout.buffer.write(image.convert('RGB').tobytes())",
         file.string()},
        file.parent_path());
    EXPECT_EQ(read.exitCode, 0) << read.err;
    return read.out;
}

std::string rgbBytes(const Picture& picture)
{
    // Each cast keeps the low 8 bits of the shifted value: 0x12AB34 gives the bytes 12, AB and 34
    // in turn.
    std::string bytes;
    for (const std::uint32_t colour : picture.pixels) {
        bytes += static_cast<char>(colour >> 16);
        bytes += static_cast<char>(colour >> 8);
        bytes += static_cast<char>(colour);
    }
    return bytes;
}

// A Tiled map of one tile, which is the whole picture.
std::string pictureAsTileMap(const std::string& image, std::uint32_t width, std::uint32_t height)
{
    // The tile is as large as the picture, and the tileset starts at number 1, so the single
    // cell's 1 means its first tile; 0 would be an empty cell. The image name goes into the
    // attribute unescaped, so it must hold no markup characters, and Tiled looks for it relative
    // to the map.
    std::ostringstream map;
    map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" "
        << "width=\"1\" height=\"1\" tilewidth=\"" << width << "\" tileheight=\"" << height
        << "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n"
        << " <tileset firstgid=\"1\" name=\"picture\" tilewidth=\"" << width << "\" tileheight=\""
        << height << "\" tilecount=\"1\" columns=\"1\">\n"
        << "  <image source=\"" << image << "\" width=\"" << width << "\" height=\"" << height
        << "\"/>\n </tileset>\n"
        << " <layer id=\"1\" name=\"picture\" width=\"1\" height=\"1\">\n"
        << "  <data encoding=\"csv\">1</data>\n </layer>\n</map>\n";
    return map.str();
}

TEST_F(MapFormats, PngDecodesToOneColourPerKind)
{
    // Each bit depth, stored and coded (the bytes of 2, 4, 16 and 256 kinds take
    // every value, and go stored), an odd width that leaves a byte's bits
    // unused, true colour, and rows too wide to be held.
    const struct {
        Case map;
        std::uint32_t scale;
        int colourType;
        // The depth is the smallest that can number the kinds: 1 bit up to 2 kinds, 2 up to 4, 4
        // up to 16 and 8 up to 256; from 257 on the picture is true colour. The count of kinds
        // decides, not the bound, so -200 means 200 kinds and 8 bits.
        int bitDepth;
    } pictures[] = {
        {{0, 3, 4, 10}, 1, PNG_COLOR_TYPE_PALETTE, 4},
        {{5, 6, 7, -5}, 3, PNG_COLOR_TYPE_PALETTE, 4},
        {{3, 9, 11, 1}, 1, PNG_COLOR_TYPE_PALETTE, 1},
        {{4, 9, 13, 2}, 1, PNG_COLOR_TYPE_PALETTE, 1},
        {{6, 8, 7, 3}, 2, PNG_COLOR_TYPE_PALETTE, 2},
        {{7, 5, 9, 4}, 1, PNG_COLOR_TYPE_PALETTE, 2},
        {{8, 30, 33, 16}, 1, PNG_COLOR_TYPE_PALETTE, 4},
        {{10, 30, 33, 17}, 1, PNG_COLOR_TYPE_PALETTE, 8},
        {{13, 20, 31, -200}, 1, PNG_COLOR_TYPE_PALETTE, 8},
        {{9, 40, 50, 256}, 1, PNG_COLOR_TYPE_PALETTE, 8},
        {{11, 40, 50, 257}, 2, PNG_COLOR_TYPE_RGB, 8},
        {{12, 10, 3000, 100000}, 1, PNG_COLOR_TYPE_RGB, 8},
        {{14, 300, 400, 10}, 1, PNG_COLOR_TYPE_PALETTE, 4},
        // Rows longer than a run of draws, scaled; a row in pieces whose
        // pixels end mid-byte; and rows too wide to be held for their
        // copies, drawn again for each.
        {{15, 2, 4100, 5}, 2, PNG_COLOR_TYPE_PALETTE, 4},
        {{16, 2, 5000, 300}, 3, PNG_COLOR_TYPE_RGB, 8},
        {{17, 1, 700, 2}, 100, PNG_COLOR_TYPE_PALETTE, 1},
        {{18, 1, 1400000, 1000}, 2, PNG_COLOR_TYPE_RGB, 8},
        // Copies as matches of the row before: a row of one byte, too short
        // for one; copies of 259 and 260 bytes, split so that no match is
        // under 3; the farthest a match reaches (32768), and one byte past it.
        {{19, 3, 1, 2}, 2, PNG_COLOR_TYPE_PALETTE, 1},
        {{20, 2, 258, 10}, 2, PNG_COLOR_TYPE_PALETTE, 4},
        {{21, 2, 86, 10}, 3, PNG_COLOR_TYPE_PALETTE, 4},
        {{22, 2, 131068, 2}, 2, PNG_COLOR_TYPE_PALETTE, 1},
        {{23, 2, 131072, 2}, 2, PNG_COLOR_TYPE_PALETTE, 1},
    };
    // The copy lengths in the last cases include one filter byte a row. 258 columns at scale 2 are
    // 516 pixels of 4 bits, so 258 + 1 = 259 bytes; 86 columns at scale 3 give 130 bytes, and two
    // copies make 260. 131068 columns at scale 2 are 262136 pixels of 1 bit, so 32767 + 1 = 32768;
    // four columns more add the byte that puts the row before out of reach. A deflate match covers
    // 3 to 258 bytes, so 259 cannot be cut into 258 and 1.
    for (const auto& p : pictures) {
        const Case& c = p.map;
        SCOPED_TRACE(describe(c) + ", scale " + std::to_string(p.scale));
        ASSERT_EQ(
            run({"-f", "png", "--scale", std::to_string(p.scale), "-s", std::to_string(c.seed),
                 std::to_string(c.rows), std::to_string(c.columns), std::to_string(c.tiles)})
                .exitCode,
            0);
        const Picture picture = decodePng(m_dir.path() / "matrix.png");
        EXPECT_EQ(picture.colourType, p.colourType);
        EXPECT_EQ(picture.bitDepth, p.bitDepth);
        // These two must hold before the loops run, since the loops index the reference grid by
        // pixel position. An undecodable picture has width 0 and stops here.
        ASSERT_EQ(picture.width, static_cast<std::uint32_t>(c.columns) * p.scale);
        ASSERT_EQ(picture.height, static_cast<std::uint32_t>(c.rows) * p.scale);
        const Grid kinds = kindsOf(referenceMap(c.seed, c.rows, c.columns, c.tiles), c.tiles);
        // The map remembers the kind for which a colour was first seen. emplace leaves an existing
        // entry alone, so a colour that turns up later for another kind shows as known->second !=
        // kind.
        std::map<std::uint32_t, std::int64_t> kindOfColour;
        // Wrong pixels are counted and checked once after the loops, so a bad picture gives one
        // failure message. Case 18 alone has 2800000 x 2 pixels.
        std::size_t wrong = 0;
        for (std::uint32_t y = 0; y < picture.height; ++y) {
            for (std::uint32_t x = 0; x < picture.width; ++x) {
                // Dividing by the scale leads a pixel back to its cell: at scale 3, the pixels 3,
                // 4 and 5 of a row all belong to column 1.
                const std::int64_t kind = kinds[y / p.scale][x / p.scale];
                const std::uint32_t colour = picture.pixels[std::size_t{y} * picture.width + x];
                const auto [known, added] = kindOfColour.emplace(colour, kind);
                const Rgb expected =
                    kindColour(static_cast<std::uint32_t>(kind), tileKindsOf(c.tiles).count);
                wrong += static_cast<std::size_t>(known->second != kind ||
                                                  colour != (std::uint32_t{expected.red} << 16 |
                                                             std::uint32_t{expected.green} << 8 |
                                                             expected.blue));
            }
        }
        EXPECT_EQ(wrong, 0U) << "every pixel in its kind's colour, one colour per kind";
        EXPECT_TRUE(pillowPixels(m_dir.path() / "matrix.png") == rgbBytes(picture))
            << "Pillow reads every pixel as libpng does";

        // Tiled's own image loading: the picture as the one tile of a map,
        // rendered back by tmxrasterizer, whose painting stops at 32767
        // pixels (Qt's raster engine), so only for pictures within that.
        if (picture.width > 32767 || picture.height > 32767) {
            continue;
        }
        test::writeFile(m_dir.path() / "picture.tmx",
                        pictureAsTileMap("matrix.png", picture.width, picture.height));
        const ProcessResult rendered =
            shell("QT_QPA_PLATFORM=offscreen tmxrasterizer picture.tmx rendered.png 2>&1");
        ASSERT_EQ(rendered.exitCode, 0) << rendered.out;
        const Picture seen = decodePng(m_dir.path() / "rendered.png");
        EXPECT_TRUE(seen.width == picture.width && seen.height == picture.height &&
                    seen.pixels == picture.pixels)
            << "Tiled loads the picture as a tileset image, pixel for pixel";
        // The next picture is rendered under the same name, so this one's rendering must not be
        // left to stand in for it.
        fs::remove(m_dir.path() / "rendered.png");
    }
}

// A scaled map's rows come scale times each, and their copies cost little:
// each row and its copies take less than two rows written out, and the free
// space a picture is held to is reckoned the same way.
TEST_F(MapFormats, ScaledPicturesTakeTheirRowsOnce)
{
    const struct {
        std::int32_t rows, columns, tiles;
        std::uint32_t scale;
        std::uint64_t rowBytes; // a pixel row, with its filter byte
    } pictures[] = {
        {48, 64, 12, 8, 64 * 8 / 2 + 1},     // 4 bits a pixel
        {20, 30, 1000, 16, 30 * 16 * 3 + 1}, // true colour
    };
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.scale);
        ASSERT_EQ(run({"-f", "png", "-o", "scaled.png", "--scale", std::to_string(p.scale),
                       std::to_string(p.rows), std::to_string(p.columns), std::to_string(p.tiles)})
                      .exitCode,
                  0);
        const std::uint64_t size = fs::file_size(m_dir.path() / "scaled.png");
        // For the first picture a row is 512 pixels of 4 bits, so 257 bytes, and the limit is 2 x
        // 257 x 48 = 24672. Written out in full, the 384 pixel rows would take 98688 bytes before
        // compression, four times that.
        const std::uint64_t twoRowsEach = std::uint64_t{2} * p.rowBytes * p.rows;
        EXPECT_LT(size, twoRowsEach) << "copies written out in full";
        MapRequest request;
        request.rows = p.rows;
        request.columns = p.columns;
        request.tiles = p.tiles;
        request.scale = p.scale;
        // The estimate comes from the library in this process, while the file was made by the
        // program. It must be no smaller than the real file, yet stay under the same limit, so a
        // bound that counted each copy in full would fail.
        const std::uint64_t bound = findMapFormat("png")->size(request);
        EXPECT_LE(size, bound);
        EXPECT_LT(bound, twoRowsEach) << "the free space asked for";
    }
}

// Every pixel of the tileset: kind k's square, 16 pixels a side, the k-th in
// rows of at most 64, in the colour the picture gives k; squares past the
// last kind in its colour. One kind, a palette of one row and of several,
// and true colour up to the most kinds a tileset takes.
TEST_F(MapFormats, TilesetSquaresTakeTheirKindsColours)
{
    const struct {
        std::int32_t tiles;
        int colourType;
    } cases[] = {
        {1, PNG_COLOR_TYPE_PALETTE},   {12, PNG_COLOR_TYPE_PALETTE}, {-99, PNG_COLOR_TYPE_PALETTE},
        {256, PNG_COLOR_TYPE_PALETTE}, {257, PNG_COLOR_TYPE_RGB},    {1000, PNG_COLOR_TYPE_RGB},
        {65536, PNG_COLOR_TYPE_RGB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiles);
        // A map of 2 x 2 cells can show at most four kinds, so the larger cases check that the
        // tileset holds all possible kinds and not just those drawn. The "--" ends the options
        // ahead of the operands, among them -99.
        ASSERT_EQ(run({"-f", "tmx", "--", "2", "2", std::to_string(c.tiles)}).exitCode, 0);
        const Picture tileset = decodePng(m_dir.path() / "matrix-tiles.png");
        const std::uint32_t kinds = tileKindsOf(c.tiles).count;
        const std::uint32_t columns = std::min(kinds, 64U);
        EXPECT_EQ(tileset.colourType, c.colourType);
        ASSERT_EQ(tileset.width, columns * 16U);
        // The number of rows is rounded up. 257 kinds in 64 columns need (257 + 63) / 64 = 5 rows,
        // so 80 pixels; the last row holds one kind and 63 filler squares.
        ASSERT_EQ(tileset.height, (kinds + columns - 1) / columns * 16U);
        std::size_t wrong = 0;
        for (std::uint32_t y = 0; y < tileset.height; ++y) {
            for (std::uint32_t x = 0; x < tileset.width; ++x) {
                const Rgb colour =
                    kindColour(std::min(y / 16 * columns + x / 16, kinds - 1), kinds);
                wrong +=
                    static_cast<std::size_t>(tileset.pixels[std::size_t{y} * tileset.width + x] !=
                                             (std::uint32_t{colour.red} << 16 |
                                              std::uint32_t{colour.green} << 8 | colour.blue));
            }
        }
        EXPECT_EQ(wrong, 0U) << "every pixel in its square's colour";
        EXPECT_TRUE(pillowPixels(m_dir.path() / "matrix-tiles.png") == rgbBytes(tileset))
            << "Pillow reads every pixel as libpng does";
    }
}

TEST_F(MapFormats, StandardOutputGivesTheFilesBytes)
{
    // The two Tiled formats are left out because they write a tileset beside the map and so refuse
    // "-o -".
    for (const std::string format : {"text", "csv", "png"}) {
        SCOPED_TRACE(format);
        ASSERT_EQ(run({"-f", format, "-o", "file", "-s", "3", "50", "60", "20"}).exitCode, 0);
        const ProcessResult piped = shell("\"$m\" -f " + format + " -o - -s 3 50 60 20 > piped");
        ASSERT_EQ(piped.exitCode, 0) << piped.err;
        EXPECT_EQ(readFile("piped"), readFile("file"));
    }
}

TEST_F(MapFormats, FormatsThatCannotHoldTheMapRefuseBeforeWriting)
{
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"-f", "tmx", "2", "2", "65537"},
         "gridora-matrix: tmx takes at most 65536 tile kinds, not 65537\n"},
        {{"-f", "tmj", "2", "2", "-65537"},
         "gridora-matrix: tmj takes at most 65536 tile kinds, not 65537\n"},
        {{"-f", "png", "0", "5", "10"},
         "gridora-matrix: png needs a map of at least 1 x 1 cells, not 0 x 5\n"},
        {{"-f", "tmx", "5", "-1", "10"},
         "gridora-matrix: tmx needs a map of at least 1 x 1 cells, not 5 x -1\n"},
        {{"-f", "png", "2", "2", "16777217"},
         "gridora-matrix: png gives at most 16777216 tile kinds a colour each, not 16777217\n"},
        {{"-f", "png", "--scale", "1024", "1", "2097152", "2"},
         "gridora-matrix: png is at most 2147483647 pixels wide and high, not 2147483648 x 1024\n"},
    };
    // Each limit is passed by exactly one where it is a maximum: -65537 counts as 65537 kinds,
    // 16777217 is one more than 24 bits of colour can tell apart, and 2097152 x 1024 is 2147483648
    // pixels. Such refusals exit with 1, whereas usage errors exit with 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, c.err);
        EXPECT_TRUE(fs::is_empty(m_dir.path())) << "nothing written";
        // Clears whatever a failing case left behind, so that the emptiness check of the next case
        // judges that case alone.
        for (const auto& entry : fs::directory_iterator(m_dir.path())) {
            fs::remove(entry.path());
        }
    }
}

TEST_F(MapFormats, UsageErrorsNameTheProblemAndPointToHelp)
{
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"--colour", "1", "1", "1"}, "gridora-matrix: unknown option '--colour'\n"},
        {{"-s", "-1", "1", "1", "1"},
         "gridora-matrix: invalid seed '-1': a whole number from 0 to 4294967295\n"},
        {{"--seed=4294967296", "1", "1", "1"},
         "gridora-matrix: invalid seed '4294967296': a whole number from 0 to 4294967295\n"},
        {{"-s", "0x10", "1", "1", "1"},
         "gridora-matrix: invalid seed '0x10': a whole number from 0 to 4294967295\n"},
        {{"--seed=", "1", "1", "1"},
         "gridora-matrix: invalid seed '': a whole number from 0 to 4294967295\n"},
        {{"1", "1", "1", "-s"}, "gridora-matrix: option '-s' needs a value\n"},
        {{"--skip", "-1", "1", "1", "1"},
         "gridora-matrix: invalid skip '-1': a whole number from 0 to 9223372036854775807\n"},
        {{"--skip=9223372036854775808", "1", "1", "1"},
         "gridora-matrix: invalid skip '9223372036854775808': a whole number from 0 to "
         "9223372036854775807\n"},
        {{"--skip", "1e3", "1", "1", "1"},
         "gridora-matrix: invalid skip '1e3': a whole number from 0 to 9223372036854775807\n"},
        {{"1", "1", "1", "--skip"}, "gridora-matrix: option '--skip' needs a value\n"},
        {{"-f", "bmp", "1", "1", "1"},
         "gridora-matrix: invalid format 'bmp': one of text, csv, tmx, tmj, png\n"},
        {{"-f", "png", "--scale", "0", "1", "1", "1"},
         "gridora-matrix: invalid scale '0': a whole number from 1 to 1024\n"},
        {{"-f", "png", "--scale=1025", "1", "1", "1"},
         "gridora-matrix: invalid scale '1025': a whole number from 1 to 1024\n"},
        {{"--scale", "2", "1", "1", "1"},
         "gridora-matrix: --scale is for the png format only, not text\n"},
        {{"-f", "tmj", "-o", "-", "1", "1", "1"},
         "gridora-matrix: tmj needs a file: its tileset is written beside it, so -o - will not "
         "do\n"},
        {{"--progress=yes", "1", "1", "1"}, "gridora-matrix: option '--progress' takes no value\n"},
        {{"-o", "", "1", "1", "1"}, "gridora-matrix: the output file name is empty\n"},
    };
    // The table holds just the first line of each message; the pointer to --help is added in the
    // comparison. Standard output must stay empty, so that an error never ends up in redirected
    // data.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err + "Try 'gridora-matrix --help'.\n");
        EXPECT_TRUE(fs::is_empty(m_dir.path())) << "nothing written";
    }
}

TEST_F(MapFormats, ClosedOrFullStandardOutputFails)
{
    const struct {
        std::string command;
        int exitCode;
        std::string err;
    } cases[] = {
        {"\"$m\" -o - 3 4 10 >&-", 1, "gridora-matrix: standard output: Invalid file handle\n"},
        {"\"$m\" -f csv -o - 300 300 10 >/dev/full", 1,
         "gridora-matrix: standard output: Disk Full\n"},
        {"\"$m\" --help >&-", 1, "gridora-matrix: write error on standard output\n"},
        {"\"$m\" --version >/dev/full", 1, "gridora-matrix: write error on standard output\n"},
    };
    // ">&-" starts the program with standard output closed, while /dev/full accepts being opened
    // and then fails each write as if the disk were full. Map output names the cause, but --help
    // and --version give only the general write error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const ProcessResult result = shell(c.command);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err, c.err);
    }
}

TEST_F(MapFormats, BrokenPipeEndsQuietly)
{
    for (const std::string format : {"text", "csv", "png"}) {
        SCOPED_TRACE(format);
        // head leaves after 100 bytes while the program still has 100 million cells to write, so
        // its next writes meet a closed pipe. PIPESTATUS, a bash array, gives the program's own
        // status and not head's: 128 + 13 for SIGPIPE makes 141. "cat err" adds any error text to
        // the same output, so the one comparison covers both.
        const ProcessResult result = shell("\"$m\" -f " + format +
                                           " -o - 10000 10000 10 2>err | head -c 100 >/dev/null;"
                                           " echo \"${PIPESTATUS[0]}\"; cat err");
        EXPECT_EQ(result.out, "141\n") << "ended by SIGPIPE, with nothing on standard error";
    }
}

TEST_F(MapFormats, ProgressShowsOnlyWhenAskedOrOnATerminal)
{
    // Standard error is captured here and is no terminal, so only the option can bring the
    // progress line up. It must reach 100.0% and finish with a newline, or later output would run
    // on in the same line.
    const ProcessResult shown = run({"--progress", "-f", "csv", "200", "300", "10"});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_NE(shown.err.find("100.0%"), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("M cells/s"), std::string::npos);
    EXPECT_EQ(shown.err.back(), '\n');
    const ProcessResult quiet = run({"-f", "csv", "200", "300", "10"});
    EXPECT_EQ(quiet.err, "") << "standard error is no terminal here";
    // With both options given, the later --no-progress wins.
    const ProcessResult hidden = run({"--progress", "--no-progress", "200", "300", "10"});
    EXPECT_EQ(hidden.err, "");
}

} // namespace
} // namespace gridora
