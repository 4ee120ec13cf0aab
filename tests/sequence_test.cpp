// SPDX-License-Identifier: MIT

#include "gridora/sequence.h"
#include "gridora/write.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace gridora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;
using test::writeFile;

struct Click {
    std::int32_t width;
    std::int32_t length;
    std::int32_t tiles;
};

// The map gridora-matrix's text gives after skip draws, by the other way
// through the library: a jump over the draws, into a stream.
std::string skippedMap(const Click& click, std::uint32_t seed, std::uint64_t skip)
{
    std::ostringstream out;
    writeMap({.width = click.width,
              .length = click.length,
              .tiles = click.tiles,
              .seed = seed,
              .skip = skip},
             out);
    return out.str();
}

std::string errorOf(Sequence& sequence, std::string_view path)
{
    try {
        sequence.writeText(path, 3, 4, 10);
    } catch (const ArgumentError& error) {
        return std::string("an argument error: ") + error.what();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

constexpr std::string_view kFirstClick = "5578\r\n6858\r\n4663\r\n";

// A series of clicks in one process: each file is the map that follows the
// draws of the ones before it. The sizes below 1 draw nothing; the last but
// one is long enough for the next map's skip to be a jump, not a twist.
TEST(Sequence, EachMapGoesOnFromTheLast)
{
    const ScratchDir dir;
    const Click clicks[] = {
        {3, 4, 10},       {0, 50, 10},        {-3, 7, 10},
        {2, 0, 10},       {5, 6, -5},         {1, 4, 0},
        {2, 3, 1},        {2, 3, 2147483647}, {2, 3, -2147483647 - 1},
        {300, 301, 1000}, {4096, 8193, 2},    {2, 5, 4},
    };
    for (const std::uint32_t seed : {0U, 2024U}) {
        Sequence sequence(seed);
        std::uint64_t drawn = 0;
        for (const Click& click : clicks) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << click.width << " x "
                                            << click.length << " of " << click.tiles);
            sequence.writeText("matrix.txt", click.width, click.length, click.tiles);
            EXPECT_EQ(readFile("matrix.txt"), skippedMap(click, seed, drawn));
            drawn +=
                std::uint64_t(std::max(click.width, 0)) * std::uint64_t(std::max(click.length, 0));
        }
    }
    Sequence fresh;
    fresh.writeText("matrix.txt", 3, 4, 10);
    EXPECT_EQ(readFile("matrix.txt"), kFirstClick);
}

TEST(Sequence, ACopyGoesOnByItself)
{
    const ScratchDir dir;
    Sequence first;
    first.writeText("first.txt", 3, 4, 10);
    Sequence copy(first);
    Sequence assigned;
    assigned = first;
    first.writeText("first.txt", 2, 5, 4);
    copy.writeText("copy.txt", 2, 5, 4);
    assigned.writeText("assigned.txt", 2, 5, 4);
    const std::string second = skippedMap({2, 5, 4}, 0, 12);
    EXPECT_EQ(readFile("first.txt"), second);
    EXPECT_EQ(readFile("copy.txt"), second);
    EXPECT_EQ(readFile("assigned.txt"), second);

    Sequence moved(std::move(copy));
    moved.writeText("moved.txt", 2, 5, 4);
    EXPECT_EQ(readFile("moved.txt"), skippedMap({2, 5, 4}, 0, 22));
}

// A file that cannot be opened is refused with the window's bare message,
// stays as it was, and takes no draw from the sequence.
TEST(Sequence, ARefusedFileIsLeftAndTakesNoDraw)
{
    const ScratchDir dir;
    fs::create_directory("folder.txt");
    writeFile("kept.txt", "kept");
    fs::permissions("kept.txt", fs::perms::owner_read);
    ASSERT_EQ(::mkfifo("fifo.txt", 0644), 0);
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"folder.txt", "Access denied"}, {"kept.txt", "Access denied"},
        {"fifo.txt", "Access denied"},   {"nodir/matrix.txt", "Invalid filename"},
        {"", "Invalid filename"},
    };
    Sequence sequence;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(errorOf(sequence, c.path), c.message);
    }
    EXPECT_EQ(readFile("kept.txt"), "kept");
    EXPECT_TRUE(fs::is_empty("folder.txt"));
    sequence.writeText("matrix.txt", 3, 4, 10);
    EXPECT_EQ(readFile("matrix.txt"), kFirstClick);
}

// The file itself is written over, as the window does, where writeMap puts
// a new file in its place: a second name for it sees the new map.
TEST(Sequence, WritesTheFileInPlace)
{
    const ScratchDir dir;
    writeFile("matrix.txt", std::string(10000, 'z'));
    fs::create_hard_link("matrix.txt", "link.txt");
    Sequence sequence;
    sequence.writeText("matrix.txt", 3, 4, 10);
    EXPECT_EQ(readFile("link.txt"), kFirstClick);

    writeMap({.width = 3, .length = 4, .tiles = 10}, "matrix.txt");
    EXPECT_EQ(readFile("matrix.txt"), kFirstClick);
    EXPECT_EQ(fs::hard_link_count("link.txt"), 1U);
}

} // namespace
} // namespace gridora
