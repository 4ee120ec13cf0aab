// SPDX-License-Identifier: MIT

#include "core/drawn_kinds.h"

#include "core/draw_rule.h"

#include <algorithm>
#include <array>

namespace gridora {

template <typename Cell> void DrawnKinds<Cell>::next(Cell* cells)
{
    constexpr std::size_t kPiece = 1024;
    std::array<std::uint32_t, kPiece> words{};
    std::array<std::uint32_t, kPiece> kinds{};
    std::array<std::int32_t, kPiece> values{};
    for (std::size_t done = 0; done < m_width;) {
        const std::size_t count = std::min(kPiece, m_width - done);
        m_draw.fill({words.data(), count});
        if (m_weights) {
            m_weights->kindsOf({kinds.data(), count}, {words.data(), count});
            std::copy_n(kinds.begin(), count, cells + done);
        } else {
            scaleWords(values.data(), words.data(), count, m_factor);
            for (std::size_t i = 0; i < count; ++i) {
                cells[done + i] = static_cast<Cell>(m_kinds.indexOf(values[i]));
            }
        }
        done += count;
    }
}

template class DrawnKinds<std::uint8_t>;
template class DrawnKinds<std::uint32_t>;

} // namespace gridora
