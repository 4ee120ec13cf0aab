// SPDX-License-Identifier: MIT

#include "io/background_writer.h"

#include <algorithm>
#include <span>
#include <utility>

#ifndef _WIN32
#include <csignal>
#include <pthread.h>
#endif

namespace gridora {
namespace {

// Ctrl-C, SIGTERM and a hang-up belong to the thread that made the files,
// which removes the unfinished ones; a writer thread takes none of them. A
// broken pipe stays with the thread whose write found it.
template <typename Body> std::thread startWithoutSignals(Body body)
{
#ifdef _WIN32
    return std::thread(std::move(body));
#else
    sigset_t held;
    sigemptyset(&held);
    // A new thread inherits its creator's signal mask, so these are blocked before it exists;
    // blocking them in body would leave a gap.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&held, signal);
    }
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &held, &before);
    std::thread thread(std::move(body));
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return thread;
#endif
}

} // namespace

// The thread runs before this returns. A writesPerBuffer of 0 counts as 1; a flush size of 4096
// with 8 writes gives 32768-byte buffers.
BackgroundWriter::BackgroundWriter(BlockSink& sink, const Buffering& buffering)
    : m_sink(sink), m_flushSize(buffering.flushSize),
      m_bufferSize(buffering.flushSize * std::max<std::size_t>(buffering.writesPerBuffer, 1)),
      m_thread(startWithoutSignals([this] { run(); }))
{
}

BackgroundWriter::~BackgroundWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, or run() could miss the wake-up between its test and its sleep.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

std::vector<char> BackgroundWriter::exchange(std::vector<char> buffer, std::size_t used)
{
    std::unique_lock lock(m_mutex);
    throwIfFailed();
    m_queue.push_back({std::move(buffer), used});
    m_changed.notify_all();
    // Counting the caller's first, at most three more buffers are made here; after that the caller
    // waits for a spare.
    if (m_spare.empty() && m_buffers < kMaxBuffers) {
        ++m_buffers;
        // Unlocked first, so the writer isn't held up by the allocation.
        lock.unlock();
        return std::vector<char>(bufferSize());
    }
    m_changed.wait(lock, [this] { return !m_spare.empty() || m_failure; });
    throwIfFailed();
    std::vector<char> next = std::move(m_spare.back());
    m_spare.pop_back();
    return next;
}

void BackgroundWriter::finish()
{
    std::unique_lock lock(m_mutex);
    // run() takes a block off the queue before writing it, so an empty queue alone doesn't mean
    // done.
    m_changed.wait(lock, [this] { return m_failure || (m_queue.empty() && !m_writing); });
    throwIfFailed();
}

void BackgroundWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || (!m_queue.empty() && !m_failure); });
        if (m_stopping) {
            return;
        }
        Queued next = std::move(m_queue.front());
        m_queue.pop_front();
        m_writing = true;
        lock.unlock();
        std::exception_ptr failure;
        try {
            // With a flush size of 4096, 10000 used bytes go out as 4096, 4096 and 1808.
            for (std::size_t at = 0; at < next.used; at += m_flushSize) {
                const std::size_t count = std::min(m_flushSize, next.used - at);
                m_sink.writeBlock(std::span<const char>(next.buffer.data() + at, count));
            }
        } catch (...) {
            // An exception leaving the thread's function would end the process, so it is kept for
            // the caller.
            failure = std::current_exception();
        }
        lock.lock();
        m_writing = false;
        if (failure) {
            // Never reset, so later calls throw it again.
            m_failure = failure;
            m_queue.clear();
        }
        m_spare.push_back(std::move(next.buffer));
        m_changed.notify_all();
    }
}

void BackgroundWriter::throwIfFailed() const
{
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
}

} // namespace gridora
