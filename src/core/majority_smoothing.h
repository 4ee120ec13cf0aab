// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_rows.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gridora {

// One pass of the majority rule over one row. Each cell takes the kind most
// frequent in the 3 x 3 block around it, cut to the map; on a tie it keeps
// its own kind if that is among the most frequent, else takes the lowest of
// them. above, row and below are padded rows (a kPad at [0] and at
// [width + 1], the cells between); above and below are all kPad outside the
// map. out gets width cells.
template <typename Cell>
void smoothRow(Cell* out, const Cell* above, const Cell* row, const Cell* below, std::size_t width,
               std::uint32_t kinds);

// The rows of source after one pass of the majority rule: three rows of
// source are held, never the map.
template <typename Cell> class SmoothedKinds final : public KindRows<Cell> {
public:
    SmoothedKinds(KindRows<Cell>& source, std::int32_t rows, std::size_t width,
                  std::uint32_t kinds);

    void next(Cell* cells) override;

private:
    [[nodiscard]] std::vector<Cell>& held(std::int32_t row);

    KindRows<Cell>& m_source;
    std::int32_t m_rows;
    std::size_t m_width;
    std::uint32_t m_kinds;
    std::vector<Cell> m_outside; // a row beyond the map's edge
    std::vector<Cell> m_held[3]; // source rows, row r at r % 3
    std::int32_t m_fetched = 0;
    std::int32_t m_next = 0;
};

} // namespace gridora
