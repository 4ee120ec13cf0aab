// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>

namespace gridora {

// The tile draw's rule, shared by the one-draw path and the block kernels:
// a bound n becomes the factor m (negative bounds move one towards zero),
// and a 32-bit word r becomes floor(m * r / 2^32).

[[nodiscard]] constexpr std::int32_t drawFactor(std::int32_t bound) noexcept
{
    return bound < 0 ? bound + 1 : bound;
}

[[nodiscard]] constexpr std::int32_t scaleWord(std::int32_t factor, std::uint32_t word) noexcept
{
    // An arithmetic shift of the signed product rounds toward minus infinity.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(factor) * word) >> 32);
}

// The same rule for a factor known not to be negative, in the unsigned form
// that the block kernels vectorise.
[[nodiscard]] constexpr std::uint32_t scaleWordUnsigned(std::uint32_t factor,
                                                        std::uint32_t word) noexcept
{
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(factor) * word) >> 32);
}

// The largest factor that scaleWordSmall() takes.
inline constexpr std::uint32_t kMaxSmallFactor = 0xFFFF;

// The same rule for a factor up to kMaxSmallFactor, in 32-bit arithmetic only:
// floor(m * r / 2^32) taken over the word's two halves, which is exact since
// m times either half stays below 2^32. Vector units multiply 32-bit lanes
// far faster than 64-bit ones.
[[nodiscard]] constexpr std::uint32_t scaleWordSmall(std::uint32_t factor,
                                                     std::uint32_t word) noexcept
{
    const std::uint32_t low = (factor * (word & 0xFFFFU)) >> 16;
    return (factor * (word >> 16) + low) >> 16;
}

// The rule over a run of words: values[i] is the tile number of words[i].
void scaleWords(std::int32_t* values, const std::uint32_t* words, std::size_t count,
                std::int32_t factor) noexcept;

} // namespace gridora
