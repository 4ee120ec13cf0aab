// SPDX-License-Identifier: MIT

#pragma once

#include "io/output.h"
#include "io/write_buffer.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace gridora {

// Writes to a sink on a thread of its own, so that the next bytes are made
// while the last ones go out. Buffers of several writes are handed over, not
// copied: exchange() takes a full one and gives an empty one back; the sink
// gets them in writes of the flush size (the last one of a buffer whatever
// is left), in order. After a failed write nothing more is written, and the
// failure is thrown to the caller at its next exchange() or finish().
class BackgroundWriter {
public:
    // A hand-over wakes the other thread, so a buffer carries several writes
    // (buffering.writesPerBuffer, at least 1).
    BackgroundWriter(BlockSink& sink, const Buffering& buffering);
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    // Stops the thread; blocks not yet written are dropped.
    ~BackgroundWriter();

    // A few buffers in flight keep the disk busy without holding much memory.
    static constexpr std::size_t kMaxBuffers = 4;

    // The size of the buffers that exchange() takes and gives.
    [[nodiscard]] std::size_t bufferSize() const noexcept { return m_bufferSize; }

    // Queues the first used bytes of buffer and returns an empty buffer to
    // fill next, waiting while all buffers are in flight.
    [[nodiscard]] std::vector<char> exchange(std::vector<char> buffer, std::size_t used);

    // Waits until every queued block is written.
    void finish();

private:
    struct Queued {
        std::vector<char> buffer;
        std::size_t used;
    };

    void run();
    void throwIfFailed() const;

    BlockSink& m_sink;
    std::size_t m_flushSize;
    std::size_t m_bufferSize;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Queued> m_queue;
    std::vector<std::vector<char>> m_spare;
    std::size_t m_buffers = 1; // the caller's first
    bool m_writing = false;
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::thread m_thread; // last: it starts once all of the above is ready
};

} // namespace gridora
