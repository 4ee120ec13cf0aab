// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace gridora::cli {

// The values of --weights, --smooth and --regions; each throws UsageError
// with the option's rule for a value that breaks it.
[[nodiscard]] std::vector<std::uint32_t> parseWeights(std::string_view text);
[[nodiscard]] std::uint32_t parseSmoothPasses(std::string_view text);
[[nodiscard]] std::uint32_t parseRegionSize(std::string_view text);

} // namespace gridora::cli
