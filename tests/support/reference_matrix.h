// SPDX-License-Identifier: MIT

#pragma once

#include "io/write_buffer.h"

#include <charconv>
#include <cstdint>
#include <random>

namespace gridora::test {

// The matrix written the obvious way, independent of the generator's own
// draw and formatting: the standard library's MT19937 seeded with 0, a
// floor division for the scaling, std::to_chars for each cell.
class ReferenceMatrix {
public:
    void write(WriteBuffer& out, std::int32_t rows, std::int32_t columns, std::int32_t tiles)
    {
        const std::int64_t factor = tiles < 0 ? std::int64_t{tiles} + 1 : tiles;
        for (std::int32_t row = 0; row < rows; ++row) {
            for (std::int32_t column = 0; column < columns; ++column) {
                const std::int64_t product = factor * static_cast<std::int64_t>(m_engine());
                std::int64_t value = product / (std::int64_t{1} << 32);
                if (product % (std::int64_t{1} << 32) < 0) {
                    --value;
                }
                char text[16];
                const auto result = std::to_chars(text, text + sizeof text, value);
                out.append({text, static_cast<std::size_t>(result.ptr - text)});
            }
            out.append("\r\n");
        }
    }

private:
    std::mt19937 m_engine{0};
};

} // namespace gridora::test
