// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

namespace gridora {

// The largest values of the description's options.
inline constexpr std::uint64_t kMaxSkip = (std::uint64_t{1} << 63) - 1;
inline constexpr std::uint32_t kMaxRegions = 4096;
inline constexpr std::uint32_t kMaxSmooth = 64;
inline constexpr std::uint64_t kMaxWeightSum = 0xFFFFFFFFU;

// One map, as gridora-matrix's arguments describe it: width lines (WIDTH) of
// length cells each (LENGTH), tile numbers drawn below tiles (TILES: 0 to
// tiles - 1; 0 and 1 give only 0; a negative n gives n + 1 up to 0), from
// the sequence of seed after its first skip draws, then shaped: drawn with
// the weights, grown into regions, smoothed, in that order. The same
// description gives the same map everywhere; seed 0 is the window's.
struct MapDescription {
    std::int32_t width = 0;
    std::int32_t length = 0;
    std::int32_t tiles = 0;
    std::uint32_t seed = 0;
    std::uint64_t skip = 0;
    // One weight per tile kind, lowest first; empty for the uniform draw.
    std::vector<std::uint32_t> weights;
    // Regions about this many cells across: a power of two up to 4096; 1 for none.
    std::uint32_t regions = 1;
    // Passes of the 3 x 3 majority rule, up to 64.
    std::uint32_t smooth = 0;
};

} // namespace gridora
