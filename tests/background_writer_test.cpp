// SPDX-License-Identifier: MIT

#include "core/failures.h"
#include "formats/map_format.h"
#include "formats/map_formats.h"
#include "io/background_writer.h"
#include "io/write_buffer.h"
#include "support/failure_description.h"
#include "support/recording_sink.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace gridora {
namespace {

constexpr std::size_t kBlock = kMapFlushSize;
constexpr Buffering kBuffering{kBlock, kMapWritesPerBuffer, true};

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

// One thread's word to another that it may go on. Not std::latch: its
// atomic wait, without a futex under MinGW's runtime, now and then missed
// the wake-up under Wine and hung the test.
class Signal {
public:
    void give()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_given = true;
        }
        m_changed.notify_all();
    }

    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_given; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_given = false;
};

// Writes a block only once the test has allowed that many, so that the
// test knows how many buffers are in flight.
class GatedSink final : public BlockSink {
public:
    void writeBlock(std::span<const char> block) override
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_blocks.size() < m_allowed; });
        m_blocks.emplace_back(block.begin(), block.end());
    }

    void allow(std::size_t count)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_allowed = count;
        }
        m_changed.notify_all();
    }

    [[nodiscard]] std::size_t written() const
    {
        const std::lock_guard lock(m_mutex);
        return m_blocks.size();
    }

    [[nodiscard]] std::vector<std::string> blocks() const
    {
        const std::lock_guard lock(m_mutex);
        return m_blocks;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_blocks;
    std::size_t m_allowed = 0;
};

TEST(BackgroundWriter, BlocksArriveWholeAndInOrder)
{
    const std::string text = numberedText(kBlock * 37 + 1234);
    test::RecordingSink sink;
    {
        BackgroundWriter background(sink, kBuffering);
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
    BackgroundWriter background(sink, kBuffering);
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

TEST(BackgroundWriter, AllBuffersInFlightWaitsForOneWrittenAndLeavingStops)
{
    GatedSink sink;
    std::optional<BackgroundWriter> background(std::in_place, sink, kBuffering);
    std::vector<char> buffer(background->bufferSize(), 'x');
    // Hands the buffer over, letting the writer through to its count-th
    // block only once the hand-over has begun; returns how many blocks were
    // written when the hand-over came back.
    const auto handOver = [&](std::size_t count) {
        Signal handing;
        const std::jthread opener([&] {
            handing.wait();
            sink.allow(count);
        });
        handing.give();
        buffer = background->exchange(std::move(buffer), kBlock);
        const std::size_t written = sink.written();
        std::fill(buffer.begin(), buffer.end(), 'x');
        return written;
    };

    const char* const first = buffer.data();
    // While the writer may add buffers, a hand-over returns at once.
    for (std::size_t i = 1; i < BackgroundWriter::kMaxBuffers; ++i) {
        EXPECT_EQ(handOver(0), 0U);
    }
    // Now every buffer is in flight: each hand-over waits for one more
    // written buffer and gets that one back, the first one first.
    EXPECT_EQ(handOver(1), 1U);
    EXPECT_EQ(buffer.data(), first) << "no new buffer";
    constexpr std::size_t kHandOvers = 10;
    constexpr std::size_t kWritten = kHandOvers - BackgroundWriter::kMaxBuffers + 1;
    for (std::size_t written = 2; written <= kWritten; ++written) {
        EXPECT_EQ(handOver(written), written);
    }

    // Left without finishing, it stops without a hang; how many of the
    // queued blocks still go out depends on when the stop lands.
    sink.allow(kHandOvers);
    background.reset();
    const std::vector<std::string> blocks = sink.blocks();
    EXPECT_GE(blocks.size(), kWritten);
    EXPECT_LE(blocks.size(), kHandOvers);
    for (const auto& block : blocks) {
        EXPECT_TRUE(block == std::string(kBlock, 'x'));
    }
}

// Every format's map, shaped and not, of many hand-overs (and a last, part
// filled one), is the same file whether written on a thread of its own or on
// the caller's.
TEST(BackgroundWriter, EveryFormatWritesTheSameFileOnOneThreadAsOnTwo)
{
    const test::ScratchDir scratch;
    MapShape regions;
    regions.regionSize = 16;
    regions.smoothPasses = 1;
    for (const MapShape& shape : {MapShape{}, regions}) {
        for (const MapFormat* format : mapFormats()) {
            SCOPED_TRACE(std::string(format->name) + (shape.plain() ? "" : " with regions"));
            MapRequest request{700, 1300, 1000, std::string(format->defaultOutput), 1, shape};
            const auto written = [&](bool writerThread) {
                request.writerThread = writerThread;
                TileDraw draw;
                writeMap(*format, request, draw, nullptr);
                return test::readFile(request.output);
            };
            const std::string twoThreads = written(true);
            ASSERT_GT(twoThreads.size(), 2 * kBlock * kMapWritesPerBuffer);
            EXPECT_TRUE(written(false) == twoThreads);
        }
    }
}

} // namespace
} // namespace gridora
