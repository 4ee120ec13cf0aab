// SPDX-License-Identifier: MIT

#include "formats/map_format.h"
#include "io/write_buffer.h"
#include "matrix/matrix_text.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace gridora {
namespace {

using test::RecordingSink;

void expectWholeBlocksThenRest(const RecordingSink& sink, std::size_t total, std::size_t block)
{
    ASSERT_EQ(sink.blocks.size(), (total + block - 1) / block);
    for (std::size_t i = 0; i + 1 < sink.blocks.size(); ++i) {
        EXPECT_EQ(sink.blocks[i].size(), block) << "block " << i;
    }
    if (!sink.blocks.empty()) {
        const std::size_t last = sink.blocks.back().size();
        EXPECT_EQ(last, total - block * (sink.blocks.size() - 1));
        EXPECT_GE(last, 1U);
        EXPECT_LE(last, block);
    }
}

struct FlushSize {
    const char* name;
    std::size_t bytes;
};

// The text's 256-byte blocks and the maps' 64 KiB writes.
const FlushSize kFlushSizes[] = {
    {"TextBlocks", MatrixText::kFlushSize},
    {"MapWrites", kMapFlushSize},
};

class WriteBufferOf : public testing::TestWithParam<FlushSize> {};

INSTANTIATE_TEST_SUITE_P(FlushSizes, WriteBufferOf, testing::ValuesIn(kFlushSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WriteBufferOf, SplitsAppendsAcrossBlocksAndWritesTheRestAtFinish)
{
    const std::size_t block = GetParam().bytes;
    RecordingSink sink;
    WriteBuffer out(sink, block);
    std::string expected;
    // Pieces of 1 to 11 bytes, as cells are, in a run that crosses many
    // block boundaries in every offset; then one longer than three blocks.
    const auto appendSmallPieces = [&](std::size_t until) {
        for (std::size_t i = 0; expected.size() < until; ++i) {
            const std::string piece(1 + i % 11, static_cast<char>('a' + i % 26));
            out.append(piece);
            expected += piece;
        }
    };
    appendSmallPieces(20 * block + 7);
    const std::string longPiece(3 * block + 1, 'x');
    out.append(longPiece);
    expected += longPiece;
    appendSmallPieces(expected.size() + block / 2);
    out.finish();
    EXPECT_EQ(sink.joined(), expected);
    expectWholeBlocksThenRest(sink, expected.size(), block);
}

TEST_P(WriteBufferOf, ExactMultipleEndsWithAFullBlockAndNothingEmpty)
{
    const std::size_t block = GetParam().bytes;
    RecordingSink sink;
    WriteBuffer out(sink, block);
    out.append(std::string(2 * block, 'x'));
    EXPECT_EQ(sink.blocks.size(), 1U) << "the second full block waits for finish";
    out.finish();
    expectWholeBlocksThenRest(sink, 2 * block, block);
}

TEST_P(WriteBufferOf, NothingAppendedWritesNothing)
{
    RecordingSink sink;
    WriteBuffer out(sink, GetParam().bytes);
    out.append("");
    out.finish();
    EXPECT_TRUE(sink.blocks.empty());
}

TEST_P(WriteBufferOf, RoomAndCommitFillTheBlockInPlace)
{
    const std::size_t block = GetParam().bytes;
    RecordingSink sink;
    WriteBuffer out(sink, block);
    out.append(std::string(block - 6, 'a'));
    std::span<char> room = out.room();
    ASSERT_EQ(room.size(), 6U);
    std::fill(room.begin(), room.end(), 'b');
    out.commit(room.size());
    room = out.room(); // the full block goes out now
    ASSERT_EQ(room.size(), block);
    room[0] = 'c';
    out.commit(1);
    out.finish();
    EXPECT_EQ(sink.joined(), std::string(block - 6, 'a') + std::string(6, 'b') + "c");
    expectWholeBlocksThenRest(sink, block + 1, block);
}

} // namespace
} // namespace gridora
