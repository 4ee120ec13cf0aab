// SPDX-License-Identifier: MIT

#include "formats/map_format.h"
#include "formats/text_format.h"
#include "io/write_buffer.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace gridora {
namespace {

using test::RecordingSink;

// Checks how WriteBuffer cuts a stream of bytes into writes, with RecordingSink keeping each write
// as one block. The tests fill the buffer by append, or in place by room and commit, and call
// finish to send what is left. This helper then checks the sizes: all writes but the last hold
// exactly one block, and the last holds 1 to block bytes. The expected count rounds up, so 513
// bytes in blocks of 256 make three writes and no bytes make none.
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
    // How many blocks the buffer gathers before it goes out; they still reach the sink as separate
    // writes.
    std::size_t writesPerBuffer;
};

// The text's 256-byte blocks, one at a time as the window writes them and
// many back to back as gridora-matrix does, and the maps' 64 KiB writes.
const FlushSize kFlushSizes[] = {
    {"TextBlocks", MatrixText::kFlushSize, 1},
    {"TextBlocksBackToBack", MatrixText::kFlushSize, 7},
    {"MapWrites", kMapFlushSize, 1},
};

class WriteBufferOf : public testing::TestWithParam<FlushSize> {};

// The name becomes part of the test's name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(FlushSizes, WriteBufferOf, testing::ValuesIn(kFlushSizes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WriteBufferOf, SplitsAppendsAcrossBlocksAndWritesTheRestAtFinish)
{
    const std::size_t block = GetParam().bytes;
    RecordingSink sink;
    WriteBuffer out(sink, block, GetParam().writesPerBuffer);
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
    // The argument is the total length to reach, not an amount to add, which is why the later call
    // starts from expected.size().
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
    const std::size_t buffer = block * GetParam().writesPerBuffer;
    RecordingSink sink;
    WriteBuffer out(sink, block, GetParam().writesPerBuffer);
    out.append(std::string(2 * buffer, 'x'));
    // With 7 blocks of 256, the buffer holds 1792 bytes. Appending 3584 sends the first 7 blocks;
    // the other 7 go out at finish.
    EXPECT_EQ(sink.blocks.size(), GetParam().writesPerBuffer)
        << "the second full buffer waits for finish";
    out.finish();
    expectWholeBlocksThenRest(sink, 2 * buffer, block);
}

TEST_P(WriteBufferOf, NothingAppendedWritesNothing)
{
    RecordingSink sink;
    WriteBuffer out(sink, GetParam().bytes);
    // An empty append must not count as data, or finish would write an empty block.
    out.append("");
    out.finish();
    EXPECT_TRUE(sink.blocks.empty());
}

TEST_P(WriteBufferOf, RoomAndCommitFillTheBufferInPlace)
{
    const std::size_t block = GetParam().bytes;
    const std::size_t buffer = block * GetParam().writesPerBuffer;
    RecordingSink sink;
    WriteBuffer out(sink, block, GetParam().writesPerBuffer);
    out.append(std::string(buffer - 6, 'a'));
    std::span<char> room = out.room();
    // Room is just what is still free, here the 6 bytes the append left.
    ASSERT_EQ(room.size(), 6U);
    std::fill(room.begin(), room.end(), 'b');
    // Bytes put into the span count only once committed.
    out.commit(room.size());
    // The earlier span must not be used after this, as the buffer starts again from its beginning.
    room = out.room(); // the full buffer goes out now
    ASSERT_EQ(room.size(), buffer);
    room[0] = 'c';
    out.commit(1);
    out.finish();
    EXPECT_EQ(sink.joined(), std::string(buffer - 6, 'a') + std::string(6, 'b') + "c");
    expectWholeBlocksThenRest(sink, buffer + 1, block);
}

TEST_P(WriteBufferOf, WritesWaitUntilTheBufferIsFull)
{
    const std::size_t block = GetParam().bytes;
    const std::size_t writes = GetParam().writesPerBuffer;
    RecordingSink sink;
    WriteBuffer out(sink, block, writes);
    const std::string full(block * writes, 'x');
    out.append(full);
    EXPECT_TRUE(sink.blocks.empty()) << "a full buffer goes out only when more bytes come";
    out.append("y");
    ASSERT_EQ(sink.blocks.size(), writes);
    // The buffer leaves as one write per block, not as a single large one.
    for (const std::string& written : sink.blocks) {
        EXPECT_EQ(written, std::string(block, 'x'));
    }
    out.finish();
    ASSERT_EQ(sink.blocks.size(), writes + 1);
    EXPECT_EQ(sink.blocks.back(), "y");
}

} // namespace
} // namespace gridora
