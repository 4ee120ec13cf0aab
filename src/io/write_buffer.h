// SPDX-License-Identifier: MIT

#pragma once

#include "io/output.h"

#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace gridora {

// How bytes go out: flushSize bytes a write, from a buffer that holds
// writesPerBuffer of them and goes out once it is full.
struct Buffering {
    std::size_t flushSize;
    std::size_t writesPerBuffer = 1;
};

// The write buffer. A full buffer goes out only when more bytes need its
// room, so every write but the last is exactly the flush size, and the last
// (at finish) is the remaining 1 to flush size. The writes go to a sink on
// the caller's thread, back to back.
class WriteBuffer {
public:
    WriteBuffer(BlockSink& sink, std::size_t flushSize, std::size_t writesPerBuffer = 1)
        : m_sink(&sink), m_buffer(flushSize * writesPerBuffer), m_writeSize(flushSize)
    {
    }
    [[nodiscard]] std::size_t flushSize() const noexcept { return m_writeSize; }

    // Appends bytes, splitting them across writes where they do not fit.
    void append(std::string_view bytes)
    {
        if (bytes.size() <= m_buffer.size() - m_used) {
            std::memcpy(m_buffer.data() + m_used, bytes.data(), bytes.size());
            m_used += bytes.size();
            return;
        }
        appendSplit(bytes);
    }

    // The free end of the buffer, never empty: a full buffer is written out
    // first. Fill a prefix of it, then commit() what was filled.
    [[nodiscard]] std::span<char> room()
    {
        if (m_used == m_buffer.size()) {
            flush();
        }
        return {m_buffer.data() + m_used, m_buffer.size() - m_used};
    }

    void commit(std::size_t filled) noexcept { m_used += filled; }

    // Writes whatever is still buffered.
    void finish();

private:
    void appendSplit(std::string_view bytes);
    void flush();

    BlockSink* m_sink;
    std::vector<char> m_buffer;
    std::size_t m_writeSize = 0;
    std::size_t m_used = 0;
};

} // namespace gridora
