// SPDX-License-Identifier: MIT

#pragma once

#include "core/tile_kinds.h"

#include <cstdint>

namespace gridora {

// What the formats' sizes are made of. Every cell of a map is at most as
// wide as the widest number it can be, so a size made from that is exact
// where all the numbers are as wide, and an upper bound otherwise.

// A size no file system holds, for sizes past 64 bits.
inline constexpr std::uint64_t kNoRoomAnywhere = ~std::uint64_t{0};

[[nodiscard]] std::uint64_t saturatedProduct(std::uint64_t a, std::uint64_t b);
[[nodiscard]] std::uint64_t saturatedSum(std::uint64_t a, std::uint64_t b);

// The widest decimal text (a "-" included) of the kinds' tile numbers plus offset.
[[nodiscard]] std::uint64_t widestCell(TileKinds kinds, std::int64_t offset);

// rows lines of columns cells each, cells separated by separator bytes (0
// or 1), each line ended by lineEnd bytes.
[[nodiscard]] std::uint64_t gridBytes(std::int32_t rows, std::int32_t columns,
                                      std::uint64_t cellWidth, std::uint64_t separator,
                                      std::uint64_t lineEnd);

} // namespace gridora
