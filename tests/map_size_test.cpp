// SPDX-License-Identifier: MIT

// The size a format says it writes, held to what it does write, and the
// byte counts of the "Disk Full" message.

#include "core/tile_draw.h"
#include "formats/map_formats.h"
#include "io/map_output.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace gridora {
namespace {

namespace fs = std::filesystem;

TEST(MapSize, IsExactWhereCellsAreAsWideAndNeverBelowTheFile)
{
    const test::ScratchDir dir;
    const struct {
        std::string format;
        std::int32_t rows;
        std::int32_t columns;
        std::int32_t tiles;
        bool exact; // every cell as wide as every other
    } cases[] = {
        {"text", 3, 4, 10, true},     {"text", 5, 0, 10, true},    {"text", 0, 9, 10, true},
        {"text", 4, 7, -9, false},    {"text", 9, 9, 1000, false}, {"csv", 5, 7, 10, true},
        {"csv", 6, 1, 2, true},       {"csv", 3, 0, 7, true},      {"csv", 8, 8, -500, false},
        {"tmx", 9, 9, 9, false},      {"tmx", 30, 40, 300, false}, {"tmj", 9, 9, 9, false},
        {"tmj", 1, 1, 65536, false},  {"png", 50, 60, 2, false},   {"png", 40, 3000, 100, false},
        {"png", 7, 5, 100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format + " " + std::to_string(c.rows) + " x " + std::to_string(c.columns) +
                     ", T " + std::to_string(c.tiles));
        const MapFormat& format = *findMapFormat(c.format);
        MapRequest request;
        request.rows = c.rows;
        request.columns = c.columns;
        request.tiles = c.tiles;
        request.output = "map." + c.format;
        TileDraw draw(7);
        writeMap(format, request, draw, nullptr);
        std::uintmax_t written = fs::file_size(request.output);
        if (fs::exists("map-tiles.png")) {
            written += fs::file_size("map-tiles.png");
            fs::remove("map-tiles.png");
        }
        if (c.exact) {
            EXPECT_EQ(format.size(request), written);
        } else {
            EXPECT_GE(format.size(request), written);
        }
    }
}

TEST(MapSize, HugeMapsSayHowBigTheyAre)
{
    MapRequest request;
    request.rows = 2147483647;
    request.columns = 2147483647;
    request.tiles = 10;
    request.output = "huge.tmx";
    // Every tile one digit and a comma: about 9.2 EB, past what any disk holds.
    EXPECT_GT(findMapFormat("tmx")->size(request), 9'000'000'000'000'000'000ULL);
    request.tiles = 2147483647;
    // Ten digits a cell and more: past 64 bits, held at the largest count.
    EXPECT_EQ(findMapFormat("text")->size(request), ~std::uint64_t{0});
}

TEST(ByteCount, RoundsNeedsUpAndFreeDown)
{
    const struct {
        std::uint64_t bytes;
        std::string up;
        std::string down;
    } cases[] = {
        {0, "0 bytes", "0 bytes"},           {1, "1 byte", "1 byte"},
        {999, "999 bytes", "999 bytes"},     {1000, "1.0 kB", "1.0 kB"},
        {1001, "1.1 kB", "1.0 kB"},          {262144, "262.2 kB", "262.1 kB"},
        {999999, "1.0 MB", "999.9 kB"},      {3'900'000, "3.9 MB", "3.9 MB"},
        {1'600'000'001, "1.7 GB", "1.6 GB"}, {~std::uint64_t{0}, "18.5 EB", "18.4 EB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(byteCount(c.bytes, true), c.up);
        EXPECT_EQ(byteCount(c.bytes, false), c.down);
    }
}

} // namespace
} // namespace gridora
