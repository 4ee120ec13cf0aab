// SPDX-License-Identifier: MIT

#include "formats/text_format.h"
#include "support/recording_sink.h"
#include "support/reference_matrix.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace gridora {
namespace {

using test::RecordingSink;
using test::ReferenceMatrix;

// Returns what writeMatrix() puts out and checks on the way that each block but the last is 256
// bytes. The draw is the caller's, so a second call carries on where the first stopped.
std::string written(std::int32_t rows, std::int32_t columns, std::int32_t tiles, TileDraw& draw)
{
    RecordingSink sink;
    WriteBuffer out(sink, MatrixText::kFlushSize);
    writeMatrix(out, rows, columns, tiles, draw);
    out.finish();
    // Written as i + 1 < size() because size() - 1 would wrap around when a matrix without text
    // leaves no blocks.
    for (std::size_t i = 0; i + 1 < sink.blocks.size(); ++i) {
        EXPECT_EQ(sink.blocks[i].size(), 256U) << "block " << i << " of " << sink.blocks.size();
    }
    return sink.joined();
}

std::string reference(std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                      ReferenceMatrix& matrix)
{
    RecordingSink sink;
    WriteBuffer out(sink, MatrixText::kFlushSize);
    matrix.write(out, rows, columns, tiles);
    out.finish();
    return sink.joined();
}

std::vector<std::int32_t> boundsUnderTest()
{
    std::vector<std::int32_t> bounds;
    for (std::int32_t t = -12; t <= 12; ++t) {
        bounds.push_back(t);
    }
    // Around a power of ten the widest number gains a digit: T = 1000 ends at 999, T = 1001 at
    // 1000. The 64-bit power can step to 10^10 and end the loop, where 32 bits would overflow.
    for (std::int64_t power = 100; power <= 1000000000; power *= 10) {
        for (const std::int64_t t : {power - 1, power, power + 1, -power - 1, -power, -power + 1}) {
            bounds.push_back(static_cast<std::int32_t>(t));
        }
    }
    // Some of these repeat bounds from the loop, which costs time and nothing else. INT32_MIN has
    // no positive counterpart in 32 bits.
    for (const std::int32_t t : {INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1, INT32_MIN + 2,
                                 99, 101, -99, -101, 1000000001}) {
        bounds.push_back(t);
    }
    return bounds;
}

struct Shape {
    std::int32_t rows;
    std::int32_t columns;
};

// Lines of 254 digits end exactly on a block; 255 split the line end; 623,
// 624 and 625 put the regeneration of the draw at and around line ends.
const Shape kShapes[] = {{1, 1},  {3, 254}, {3, 255},  {2, 256}, {3, 623}, {2, 624}, {2, 625},
                         {40, 7}, {700, 1}, {1, 1500}, {5, 0},   {0, 5},   {-3, 4}};

TEST(MatrixWriter, MatchesTheReferenceForEveryBoundAndShape)
{
    for (const std::int32_t tiles : boundsUnderTest()) {
        for (const Shape shape : kShapes) {
            SCOPED_TRACE(testing::Message()
                         << "W=" << shape.rows << " L=" << shape.columns << " T=" << tiles);
            // Both start afresh for each case, so a failure does not depend on the cases before
            // it.
            TileDraw draw;
            ReferenceMatrix matrix;
            ASSERT_EQ(written(shape.rows, shape.columns, tiles, draw),
                      reference(shape.rows, shape.columns, tiles, matrix));
            // The draw stands exactly one word per cell further on.
            ASSERT_EQ(written(1, 3, 1000, draw), reference(1, 3, 1000, matrix));
        }
    }
}

TEST(MatrixWriter, SuccessiveMatricesContinueTheSequenceLikeTheReference)
{
    // One draw and one reference serve the whole list: a call that takes a word too many or too
    // few shifts the matrices after it. The shapes without rows or columns must leave both at the
    // same word.
    TileDraw draw;
    ReferenceMatrix matrix;
    const struct {
        Shape shape;
        std::int32_t tiles;
    } clicks[] = {{{3, 4}, 10},   {{2, 5}, 4},      {{0, 9}, 10},        {{3, 0}, 7},
                  {{7, 301}, -5}, {{2, 700}, 1000}, {{1, 1}, INT32_MAX}, {{13, 97}, 10}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(testing::Message() << "W=" << click.shape.rows << " L=" << click.shape.columns
                                        << " T=" << click.tiles);
        ASSERT_EQ(written(click.shape.rows, click.shape.columns, click.tiles, draw),
                  reference(click.shape.rows, click.shape.columns, click.tiles, matrix));
    }
}

TEST(MatrixWriter, LineShapesFollowTheBounds)
{
    TileDraw draw;
    // T = 10: every line is exactly L digits.
    const std::string digits = written(50, 37, 10, draw);
    // 39 is 37 digits plus CR and LF, so the first character that is no digit must stand at 37.
    for (std::size_t line = 0; line < 50; ++line) {
        const std::string text = digits.substr(line * 39, 39);
        EXPECT_EQ(text.find_first_not_of("0123456789"), 37U);
        EXPECT_EQ(text.substr(37), "\r\n");
    }
    // T = 11: some cells are "10", so lines vary in length.
    const std::string wide = written(50, 37, 11, draw);
    EXPECT_GT(wide.size(), digits.size());
    EXPECT_NE(wide.find("10"), std::string::npos);
    // T = -5: only "-4" to "-1" and "0".
    const std::string negative = written(20, 30, -5, draw);
    EXPECT_EQ(negative.find_first_not_of("-012345\r\n"), std::string::npos);
    // The numbers stop at -4, so a 5 would mean the bound itself came up; two signs in a row would
    // mean a sign without its digits.
    EXPECT_EQ(negative.find('5'), std::string::npos);
    EXPECT_EQ(negative.find("--"), std::string::npos);
}

} // namespace
} // namespace gridora
