// SPDX-License-Identifier: MIT

#pragma once

#include "core/map_shape.h"
#include "formats/map_format.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gridora::cli {

enum class ProgressMode { Automatic, Shown, Hidden };

// The three numbers, as the usage line names them.
inline constexpr std::array<std::string_view, 3> kNumberNames{"WIDTH", "LENGTH", "TILES"};

// What the command line asks for, with every default filled in.
struct Options {
    bool help = false;
    bool version = false;
    std::optional<std::uint32_t> seed;
    std::uint64_t skip = 0;            // draws passed over before the map's first
    const MapFormat* format = nullptr; // -f's, else the one the output's name ends in, else text
    std::string output;                // the format's own file unless -o says otherwise
    std::uint32_t scale = 1;
    ProgressMode progress = ProgressMode::Automatic;
    // WIDTH LENGTH TILES, converted as the window converts its fields; all
    // 0 with --help or --version.
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::int32_t tiles = 0;
    MapShape shape; // --weights, --regions, --smooth
};

// A command line that asks for something the tool does not offer: one line
// that names what is wrong, exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::uint32_t kMaxScale = 1024;

// Reads the options the GNU way (-s N, -sN, --seed N, --seed=N, options
// anywhere, "--" ends them), fills in the defaults and converts the three
// numbers. An argument is an option only where it cannot be a number: "-5"
// and "-$FF" are numbers of tiles, "-v" an unknown option. "/?" and "-?" ask for the help, and on
// Windows "/h" and "/help" too, as there.
// Throws UsageError, also for an option the format does not take, a wrong count of numbers, and a
// bad one (naming it: LENGTH: "4x" is an invalid integer).
[[nodiscard]] Options parseOptions(std::span<const std::string_view> arguments);

} // namespace gridora::cli
