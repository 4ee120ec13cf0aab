// SPDX-License-Identifier: MIT

#include "io/write_buffer.h"
#include "matrix/text_format.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace gridora {
namespace {

using test::RecordingSink;

void expectWholeBlocksThenRest(const RecordingSink& sink, std::size_t total)
{
    ASSERT_EQ(sink.blocks.size(), (total + 255) / 256);
    for (std::size_t i = 0; i + 1 < sink.blocks.size(); ++i) {
        EXPECT_EQ(sink.blocks[i].size(), 256U) << "block " << i;
    }
    if (!sink.blocks.empty()) {
        const std::size_t last = sink.blocks.back().size();
        EXPECT_EQ(last, total - 256 * (sink.blocks.size() - 1));
        EXPECT_GE(last, 1U);
        EXPECT_LE(last, 256U);
    }
}

TEST(WriteBuffer, SplitsAppendsAcrossBlocksAndWritesTheRestAtFinish)
{
    // Pieces of 1 to 11 bytes, as cells are, in a run that crosses many block
    // boundaries in every offset.
    RecordingSink sink;
    WriteBuffer out(sink, TextFormat::kBlockSize);
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        const std::string piece(static_cast<std::size_t>(1 + i % 11),
                                static_cast<char>('a' + i % 26));
        out.append(piece);
        expected += piece;
    }
    out.finish();
    EXPECT_EQ(sink.joined(), expected);
    expectWholeBlocksThenRest(sink, expected.size());
}

TEST(WriteBuffer, ExactMultipleEndsWithAFullBlockAndNothingEmpty)
{
    RecordingSink sink;
    WriteBuffer out(sink, TextFormat::kBlockSize);
    out.append(std::string(512, 'x'));
    EXPECT_EQ(sink.blocks.size(), 1U) << "the second full block waits for finish";
    out.finish();
    expectWholeBlocksThenRest(sink, 512);
}

TEST(WriteBuffer, NothingAppendedWritesNothing)
{
    RecordingSink sink;
    WriteBuffer out(sink, TextFormat::kBlockSize);
    out.append("");
    out.finish();
    EXPECT_TRUE(sink.blocks.empty());
}

TEST(WriteBuffer, RoomAndCommitFillTheBlockInPlace)
{
    RecordingSink sink;
    WriteBuffer out(sink, TextFormat::kBlockSize);
    out.append(std::string(250, 'a'));
    std::span<char> room = out.room();
    ASSERT_EQ(room.size(), 6U);
    std::fill(room.begin(), room.end(), 'b');
    out.commit(room.size());
    room = out.room(); // the full block goes out now
    ASSERT_EQ(room.size(), 256U);
    room[0] = 'c';
    out.commit(1);
    out.finish();
    EXPECT_EQ(sink.joined(), std::string(250, 'a') + std::string(6, 'b') + "c");
    expectWholeBlocksThenRest(sink, 257);
}

} // namespace
} // namespace gridora
