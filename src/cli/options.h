// SPDX-License-Identifier: MIT

#pragma once

#include "gridora/map_description.h"
#include "gridora/write.h"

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
    // WIDTH LENGTH TILES, converted as the window converts its fields (all 0
    // with --help or --version), and -s, --skip, --weights, --regions, --smooth.
    MapDescription map;
    const FormatInfo* format = nullptr; // -f's, else the one the output's name ends in, else text
    std::string output;                 // the format's own file unless -o says otherwise
    std::uint32_t scale = 1;
    ProgressMode progress = ProgressMode::Automatic;
};

// A command line that asks for something the tool does not offer: one line
// that names what is wrong, exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the options the GNU way (-s N, -sN, --seed N, --seed=N, options
// anywhere, "--" ends them), fills in the defaults and converts the three
// numbers. An argument is an option only where it cannot be a number: "-5"
// and "-$FF" are numbers of tiles, "-v" an unknown option. "/?" and "-?" ask for the help, and on
// Windows "/h" and "/help" too, as there.
// Throws UsageError, also for an option the format does not take, a wrong count of numbers, and a
// bad one (naming it: LENGTH: "4x" is an invalid integer).
[[nodiscard]] Options parseOptions(std::span<const std::string_view> arguments);

} // namespace gridora::cli
