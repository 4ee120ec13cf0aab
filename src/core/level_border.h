// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace gridora {

// The cells within width of the map's edge: the rows and columns 0 to
// width - 1 and the last width of each. Width 0 is no ring.
struct BorderRing {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::uint32_t width = 0;

    [[nodiscard]] bool contains(std::int32_t row, std::int32_t column) const noexcept
    {
        const std::int64_t w = width;
        return row < w || column < w || row >= rows - w || column >= columns - w;
    }
    [[nodiscard]] bool containsRow(std::int32_t row) const noexcept
    {
        const std::int64_t w = width;
        return row < w || row >= rows - w;
    }
};

// The rows of source with the ring's cells made kind: each row still takes
// its cells from source, so that the cells inside are those of the map
// without a ring.
template <typename Cell> class BorderedKinds final : public KindRows<Cell> {
public:
    BorderedKinds(KindRows<Cell>& source, BorderRing ring, Cell kind)
        : m_source(source), m_ring(ring), m_kind(kind)
    {
    }

    void next(Cell* cells) override
    {
        m_source.next(cells);
        const auto width = static_cast<std::size_t>(m_ring.columns);
        if (m_ring.containsRow(m_row)) {
            std::fill(cells, cells + width, m_kind);
        } else {
            const std::size_t edge = std::min<std::size_t>(m_ring.width, width);
            std::fill(cells, cells + edge, m_kind);
            std::fill(cells + (width - edge), cells + width, m_kind);
        }
        ++m_row;
    }

private:
    KindRows<Cell>& m_source;
    BorderRing m_ring;
    Cell m_kind;
    std::int32_t m_row = 0;
};

} // namespace gridora
