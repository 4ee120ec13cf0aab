// SPDX-License-Identifier: MIT

#include "generator/block_writer.h"

#include <algorithm>
#include <cstring>

namespace gridora {

// Copies text into a fixed block through room() and commit(), handing the sink full blocks as
// space runs out and the remainder at finish().
void BlockWriter::append(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::span<char> free = room();
        const std::size_t count = std::min(free.size(), bytes.size());
        std::memcpy(free.data(), bytes.data(), count);
        commit(count);
        bytes.remove_prefix(count);
    }
}

void BlockWriter::finish()
{
    if (m_used > 0) {
        const std::size_t used = m_used;
        // Emptied before the write, so a throwing sink leaves nothing to write twice.
        m_used = 0;
        m_sink.writeBlock({m_block.data(), used});
    }
}

void BlockWriter::writeFullBlock()
{
    m_used = 0;
    m_sink.writeBlock(m_block);
}

} // namespace gridora
