// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <cstdint>

namespace gridora {

// The tile draw's rule: a bound n becomes the factor m (negative bounds move
// one towards zero), and a 32-bit word r becomes floor(m * r / 2^32).
[[nodiscard]] constexpr std::int32_t drawFactor(std::int32_t bound) noexcept
{
    return bound < 0 ? bound + 1 : bound;
}

[[nodiscard]] constexpr std::int32_t scaleWord(std::int32_t factor, std::uint32_t word) noexcept
{
    // An arithmetic shift of the signed product rounds toward minus infinity.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(factor) * word) >> 32);
}

// The same rule as a kind: the tile number minus the factor's lowest (the
// factor itself where it is negative, else 0). Written once here; the block
// draw's vector loops are held to it by the tests.
[[nodiscard]] constexpr std::uint32_t drawnKind(std::int32_t factor, std::uint32_t word) noexcept
{
    return static_cast<std::uint32_t>(scaleWord(factor, word)) -
           static_cast<std::uint32_t>(std::min(factor, 0));
}

} // namespace gridora
