// SPDX-License-Identifier: MIT

#include "core/failures.h"
#include "formats/map_format.h"
#include "io/background_writer.h"
#include "io/write_buffer.h"
#include "support/failure_description.h"
#include "support/recording_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

namespace gridora {
namespace {

constexpr std::size_t kBlock = kMapBuffering.flushSize;

// Text whose every byte tells where it stands, so that a block out of order,
// lost or written twice shows.
std::string numberedText(std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i) {
        text += std::to_string(i) + ';';
    }
    text.resize(length);
    return text;
}

// Fails on its failAt-th block (counted from 0), as a full disk would, and
// takes its time over each block so that the writer's queue fills up.
class FailingSink final : public BlockSink {
public:
    explicit FailingSink(std::size_t failAt) : m_failAt(failAt) {}

    void writeBlock(std::span<const char> block) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (recorded.blocks.size() == m_failAt) {
            throwRunTimeError(kDiskFull);
        }
        recorded.writeBlock(block);
    }

    test::RecordingSink recorded;

private:
    std::size_t m_failAt;
};

TEST(BackgroundWriter, BlocksArriveWholeAndInOrder)
{
    const std::string text = numberedText(kBlock * 37 + 1234);
    test::RecordingSink sink;
    {
        BackgroundWriter background(sink, kBlock, kMapBuffering.writesPerHandOver);
        WriteBuffer out(background);
        // Pieces of many sizes, some longer than a block.
        std::size_t at = 0;
        for (std::size_t piece = 1; at < text.size(); piece = piece * 7 % 100'003 + 1) {
            const std::size_t count = std::min(piece, text.size() - at);
            out.append(std::string_view(text).substr(at, count));
            at += count;
        }
        out.finish();
    }
    ASSERT_EQ(sink.blocks.size(), 38U);
    for (std::size_t i = 0; i + 1 < sink.blocks.size(); ++i) {
        EXPECT_EQ(sink.blocks[i].size(), kBlock) << "block " << i;
    }
    EXPECT_EQ(sink.joined(), text);
}

TEST(BackgroundWriter, AFailedWriteStopsTheRestAndReachesTheCaller)
{
    const std::string text = numberedText(kBlock * 20);
    FailingSink sink(5);
    BackgroundWriter background(sink, kBlock, kMapBuffering.writesPerHandOver);
    WriteBuffer out(background);
    // The failure shows at a later hand-over or at the end, whichever comes first.
    EXPECT_EQ(test::describeFailure([&] {
                  out.append(text);
                  out.finish();
              }),
              "FileError 101 Disk Full");
    ASSERT_EQ(sink.recorded.blocks.size(), 5U);
    EXPECT_EQ(sink.recorded.joined(), text.substr(0, kBlock * 5));
    // And it stays: nothing more is taken.
    EXPECT_EQ(test::describeFailure([&] { out.finish(); }), "FileError 101 Disk Full");
    EXPECT_EQ(sink.recorded.blocks.size(), 5U);
}

TEST(BackgroundWriter, LeftWithoutFinishingItStopsAndDropsTheRest)
{
    FailingSink slow(1'000);
    {
        BackgroundWriter background(slow, kBlock, kMapBuffering.writesPerHandOver);
        std::vector<char> block(kBlock);
        for (int i = 0; i < 10; ++i) {
            std::fill(block.begin(), block.end(), 'x');
            block = background.exchange(std::move(block), kBlock);
        }
    }
    // Gone without a hang; what was written is whole blocks.
    EXPECT_LE(slow.recorded.blocks.size(), 10U);
    for (const auto& block : slow.recorded.blocks) {
        EXPECT_TRUE(block == std::string(kBlock, 'x'));
    }
}

} // namespace
} // namespace gridora
