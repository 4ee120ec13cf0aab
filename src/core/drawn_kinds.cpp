// SPDX-License-Identifier: MIT

#include "core/drawn_kinds.h"

#include <algorithm>
#include <array>

namespace gridora {

// Fills one row of m_width kinds in pieces of up to 1024 cells, so 2500 cells take pieces of 1024,
// 1024 and 452. With weights, each piece passes through buffers of words and 32-bit kinds before
// it is copied into the cells; without them the draw writes the cells directly. Rows share one
// draw, so they must be asked for in order.
template <typename Cell> void DrawnKinds<Cell>::next(Cell* cells)
{
    constexpr std::size_t kPiece = 1024;
    std::array<std::uint32_t, kPiece> words{};
    std::array<std::uint32_t, kPiece> kinds{};
    for (std::size_t done = 0; done < m_width;) {
        const std::size_t count = std::min(kPiece, m_width - done);
        if (m_weights) {
            m_draw.fill({words.data(), count});
            m_weights->kindsOf({kinds.data(), count}, {words.data(), count});
            std::copy_n(kinds.begin(), count, cells + done);
        } else {
            m_draw.fillKinds(std::span<Cell>(cells + done, count), m_factor);
        }
        done += count;
    }
}

// The body of next() is visible only here, so a further cell type needs its own line to link.
template class DrawnKinds<std::uint8_t>;
template class DrawnKinds<std::uint32_t>;

} // namespace gridora
