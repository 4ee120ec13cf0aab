// SPDX-License-Identifier: MIT

#pragma once

#include "generator/large_block_writer.h"

#include <cstdint>
#include <span>

namespace gridora {

// Appends the cells value + offset in decimal, separated by commas; a comma
// goes before the first too unless atStart, which is then cleared.
void appendSeparatedCells(LargeBlockWriter& out, std::span<const std::int32_t> values,
                          std::int32_t offset, bool& atStart);

} // namespace gridora
