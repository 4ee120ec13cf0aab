#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace gridora::cli {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// gridora-matrix WIDTH LENGTH TILES: one generation from the command line.
// Returns the exit status; messages go to out and err.
[[nodiscard]] int run(std::span<const std::string_view> arguments, std::ostream& out,
                      std::ostream& err);

} // namespace gridora::cli
