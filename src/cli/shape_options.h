// SPDX-License-Identifier: MIT

#pragma once

#include "core/map_shape.h"

#include <cstdint>
#include <string_view>

namespace gridora::cli {

// The values of --weights, --smooth and --regions; each throws UsageError
// with the option's rule for a value that breaks it.
[[nodiscard]] std::vector<std::uint32_t> parseWeights(std::string_view text);
[[nodiscard]] std::uint32_t parseSmoothPasses(std::string_view text);
[[nodiscard]] std::uint32_t parseRegionSize(std::string_view text);

// Throws UsageError where the weights do not fit the bound: one weight per
// kind, and TILES of 1 or more.
void checkShapeFits(const MapShape& shape, std::int32_t tiles);

} // namespace gridora::cli
