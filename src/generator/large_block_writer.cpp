// SPDX-License-Identifier: MIT

#include "generator/large_block_writer.h"

#include <algorithm>
#include <span>
#include <utility>

namespace gridora {

// Collects bytes in one buffer and passes it on when full, to the sink directly or to the
// background writer in exchange for another buffer.
void LargeBlockWriter::appendSplit(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t count = std::min(m_buffer.size() - m_used, bytes.size());
        std::copy_n(bytes.begin(), count, m_buffer.begin() + static_cast<std::ptrdiff_t>(m_used));
        m_used += count;
        bytes.remove_prefix(count);
        // append() can leave the buffer exactly full; count is then 0 in the first round, and this
        // write makes the room the next round needs.
        if (m_used == m_buffer.size()) {
            write(m_used);
        }
    }
}

void LargeBlockWriter::finish()
{
    if (m_used > 0) {
        write(m_used);
    }
    if (m_background != nullptr) {
        m_background->finish();
    }
}

void LargeBlockWriter::write(std::size_t used)
{
    m_used = 0;
    if (m_background != nullptr) {
        m_buffer = m_background->exchange(std::move(m_buffer), used);
    } else {
        m_sink->writeBlock({m_buffer.data(), used});
    }
}

} // namespace gridora
