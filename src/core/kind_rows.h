// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <limits>

namespace gridora {

// A map's rows of tile kinds (each tile number minus the lowest), made one
// at a time, top row first. Cell is std::uint8_t where the kinds fit below
// kPad, else std::uint32_t.
template <typename Cell> class KindRows {
public:
    KindRows() = default;
    KindRows(const KindRows&) = delete;
    KindRows& operator=(const KindRows&) = delete;
    virtual ~KindRows() = default;

    // Writes the next row's kinds to cells[0] up to cells[width - 1].
    virtual void next(Cell* cells) = 0;
};

// The value outside the map, on either side of a row kept with a cell of
// padding at each end; no kind takes it.
template <typename Cell> inline constexpr Cell kPad = std::numeric_limits<Cell>::max();

} // namespace gridora
