// SPDX-License-Identifier: MIT

#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace gridora::cli {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// gridora-matrix [OPTIONS] WIDTH LENGTH TILES: one map from the command
// line. Returns the exit status; messages go to out and err, the progress
// display to standard error.
[[nodiscard]] int run(std::span<const std::string_view> arguments, std::ostream& out,
                      std::ostream& err);

} // namespace gridora::cli
