// SPDX-License-Identifier: MIT

#pragma once

#include "generator/block_writer.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

namespace gridora {

// The write buffer of the map formats: whole 64 KiB blocks, the last one
// (at finish) whatever remains. Bigger blocks than the text's 256 bytes,
// since these formats are ours to shape.
class LargeBlockWriter {
public:
    static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

    explicit LargeBlockWriter(BlockSink& sink) : m_sink(sink), m_block(kBlockSize) {}

    void append(std::string_view bytes)
    {
        if (bytes.size() <= kBlockSize - m_used) {
            std::copy(bytes.begin(), bytes.end(),
                      m_block.begin() + static_cast<std::ptrdiff_t>(m_used));
            m_used += bytes.size();
            return;
        }
        appendSplit(bytes);
    }

    // Writes whatever is still buffered.
    void finish();

private:
    void appendSplit(std::string_view bytes);

    BlockSink& m_sink;
    std::vector<char> m_block;
    std::size_t m_used = 0;
};

} // namespace gridora
