// SPDX-License-Identifier: MIT

#pragma once

#include "core/map_shape.h"
#include "formats/map_format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gridora::cli {

enum class ProgressMode { Automatic, Shown, Hidden };

// What the command line asks for, with every default filled in.
struct Options {
    bool help = false;
    bool version = false;
    std::optional<std::uint32_t> seed;
    std::uint64_t skip = 0;            // draws passed over before the map's first
    const MapFormat* format = nullptr; // the text unless -f says otherwise
    std::string output;                // the format's own file unless -o says otherwise
    std::uint32_t scale = 1;
    ProgressMode progress = ProgressMode::Automatic;
    std::vector<std::string_view> numbers; // WIDTH LENGTH TILES, as typed
    MapShape shape;                        // --weights, --regions, --smooth
};

// A command line that asks for something the tool does not offer: one line,
// exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::uint32_t kMaxScale = 1024;

// Reads the options the GNU way (-s N, -sN, --seed N, --seed=N, options
// anywhere, "--" ends them) and fills in the defaults. An argument is an
// option only where it cannot be a number: "-5" and "-$FF" are numbers of
// tiles. "/?" asks for the help, as on Windows. Throws UsageError, also for
// an option the format does not take.
[[nodiscard]] Options parseOptions(std::span<const std::string_view> arguments);

} // namespace gridora::cli
