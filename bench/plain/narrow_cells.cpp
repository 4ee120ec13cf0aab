// SPDX-License-Identifier: MIT

// Linked ahead of the library's own: narrow cells are never available, so
// the separated formats take the way they take without them.

#include "formats/narrow_cells.h"

#include <cstdlib>

namespace gridora {

NarrowCells::NarrowCells(const CellTexts& /*texts*/, TileKinds /*kinds*/) {}

char* NarrowCells::write(char* /*out*/, const std::uint8_t* /*kinds*/,
                         std::size_t /*count*/) const noexcept
{
    std::abort();
}

} // namespace gridora
