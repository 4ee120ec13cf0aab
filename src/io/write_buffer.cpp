// SPDX-License-Identifier: MIT

#include "io/write_buffer.h"

#include <algorithm>
#include <utility>

namespace gridora {

// Carries bytes that overflow the buffer into it piece by piece, and cuts a buffer that goes out
// into sink writes of the flush size.
void WriteBuffer::appendSplit(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::span<char> free = room();
        const std::size_t count = std::min(free.size(), bytes.size());
        std::memcpy(free.data(), bytes.data(), count);
        commit(count);
        bytes.remove_prefix(count);
    }
}

void WriteBuffer::finish()
{
    if (m_used > 0) {
        flush();
    }
}

void WriteBuffer::flush()
{
    // Emptied before the writes, so a sink that throws is not sent these bytes again. With 10
    // bytes and a write size of 4, the writes are 4, 4 and 2.
    const std::size_t used = std::exchange(m_used, 0);
    for (std::size_t at = 0; at < used; at += m_writeSize) {
        m_sink->writeBlock({m_buffer.data() + at, std::min(m_writeSize, used - at)});
    }
}

} // namespace gridora
