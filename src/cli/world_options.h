// SPDX-License-Identifier: MIT

#pragma once

#include "cli/options.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace gridora::cli {

// The world's options as given, before they are checked against the rest
// of the command line.
struct WorldGiven {
    bool world = false;
    bool terrain = false;
    bool island = false;
    bool skip = false; // --skip was given, which a world has no sequence for
    std::optional<std::string_view> at;
    std::optional<std::uint32_t> chunkSize;
    std::optional<std::uint32_t> threads;
};

// The values of --chunks and --threads; each throws UsageError with the
// option's rule for a value that breaks it.
[[nodiscard]] std::uint32_t parseChunkSize(std::string_view text);
[[nodiscard]] std::uint32_t parseThreads(std::string_view text);

// Puts the world into options.map once WIDTH, LENGTH and the format are
// known: throws UsageError for a world option without --world, an option the
// world does not take, a bad --at, a window past the 64-bit coordinates, and
// --chunks for a format other than tmx and tmj or beyond Tiled's coordinates.
void resolveWorld(const WorldGiven& given, Options& options);

} // namespace gridora::cli
