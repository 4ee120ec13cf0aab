// SPDX-License-Identifier: MIT

#include "io/write_buffer.h"

#include "io/background_writer.h"

#include <algorithm>
#include <utility>

namespace gridora {

WriteBuffer::WriteBuffer(BackgroundWriter& background)
    : m_background(&background), m_buffer(background.bufferSize()),
      m_writeSize(background.bufferSize())
{
}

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
    if (m_background != nullptr) {
        m_background->finish();
    }
}

void WriteBuffer::flush()
{
    const std::size_t used = std::exchange(m_used, 0);
    if (m_background != nullptr) {
        m_buffer = m_background->exchange(std::move(m_buffer), used);
    } else {
        for (std::size_t at = 0; at < used; at += m_writeSize) {
            m_sink->writeBlock({m_buffer.data() + at, std::min(m_writeSize, used - at)});
        }
    }
}

} // namespace gridora
