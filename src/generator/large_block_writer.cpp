// SPDX-License-Identifier: MIT

#include "generator/large_block_writer.h"

#include <algorithm>
#include <span>

namespace gridora {

void LargeBlockWriter::appendSplit(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t count = std::min(kBlockSize - m_used, bytes.size());
        std::copy_n(bytes.begin(), count, m_block.begin() + static_cast<std::ptrdiff_t>(m_used));
        m_used += count;
        bytes.remove_prefix(count);
        if (m_used == kBlockSize) {
            m_used = 0;
            m_sink.writeBlock(std::span<const char>(m_block));
        }
    }
}

void LargeBlockWriter::finish()
{
    if (m_used > 0) {
        const std::size_t used = m_used;
        m_used = 0;
        m_sink.writeBlock({m_block.data(), used});
    }
}

} // namespace gridora
