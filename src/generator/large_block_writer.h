// SPDX-License-Identifier: MIT

#pragma once

#include "generator/background_writer.h"
#include "generator/block_writer.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace gridora {

// The write buffer of the map formats: whole 64 KiB blocks, the last one
// (at finish) whatever remains. Bigger blocks than the text's 256 bytes,
// since these formats are ours to shape. The blocks go to a sink directly, or
// through a background writer, which writes them while the next are made.
class LargeBlockWriter {
public:
    static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
    // Blocks per hand-over to a background writer: four buffers of eight
    // stay at 2 MiB in all.
    static constexpr std::size_t kBlocksPerHandOver = 8;

    explicit LargeBlockWriter(BlockSink& sink) : m_sink(&sink), m_buffer(kBlockSize) {}
    explicit LargeBlockWriter(BackgroundWriter& background)
        : m_background(&background), m_buffer(background.bufferSize())
    {
    }

    void append(std::string_view bytes)
    {
        if (bytes.size() <= m_buffer.size() - m_used) {
            std::copy(bytes.begin(), bytes.end(),
                      m_buffer.begin() + static_cast<std::ptrdiff_t>(m_used));
            m_used += bytes.size();
            return;
        }
        appendSplit(bytes);
    }

    // The free end of the buffer, to write into in place; commit() then
    // counts what was written there, which must fit.
    [[nodiscard]] std::span<char> room() noexcept
    {
        return {m_buffer.data() + m_used, m_buffer.size() - m_used};
    }
    void commit(std::size_t used)
    {
        m_used += used;
        if (m_used == m_buffer.size()) {
            write(m_used);
        }
    }

    // Writes whatever is still buffered, and waits until it is written.
    void finish();

private:
    void appendSplit(std::string_view bytes);
    void write(std::size_t used);

    BlockSink* m_sink = nullptr;
    BackgroundWriter* m_background = nullptr;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};

} // namespace gridora
