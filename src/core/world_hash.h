// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

namespace gridora {

// The world's coordinates: 64-bit cells, and the few beyond them that the
// smoothing's margin reaches at the edge of the 64-bit range.
__extension__ using WorldCoordinate = __int128;

// splitmix64's finaliser: every bit of z reaches every bit of the result.
[[nodiscard]] constexpr std::uint64_t worldMix(std::uint64_t z) noexcept
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
    return z ^ (z >> 31);
}

inline constexpr std::uint64_t kWorldColumnStep = 0x9E3779B97F4A7C15U;
inline constexpr std::uint64_t kWorldRowStep = 0xC2B2AE3D27D4EB4FU;

// The world's hash of stage s at (x, y) is cell(rowKey(stageKey(seed, s), y), x):
// a row's key is worked out once for all its cells. Coordinates count modulo
// 2^64.
[[nodiscard]] constexpr std::uint64_t worldStageKey(std::uint32_t seed,
                                                    std::uint32_t stage) noexcept
{
    return worldMix(std::uint64_t{seed} + (std::uint64_t{stage} << 32) + kWorldColumnStep);
}

[[nodiscard]] constexpr std::uint64_t worldRowKey(std::uint64_t stageKey, std::uint64_t y) noexcept
{
    return worldMix(stageKey + y * kWorldRowStep);
}

[[nodiscard]] constexpr std::uint64_t worldCell(std::uint64_t rowKey, std::uint64_t x) noexcept
{
    return worldMix(rowKey + x * kWorldColumnStep);
}

[[nodiscard]] constexpr std::uint64_t worldHash(std::uint32_t seed, std::uint32_t stage,
                                                std::uint64_t x, std::uint64_t y) noexcept
{
    return worldCell(worldRowKey(worldStageKey(seed, stage), y), x);
}

// The stages: the drawn cells (the coarse grid of the regions), each zoom
// level's choices, terrain's sample and each octave of its height field.
inline constexpr std::uint32_t kDrawnStage = 0;
inline constexpr std::uint32_t kTerrainSampleStage = 15;
inline constexpr std::uint32_t kTerrainOctaveStage = 16; // + log2 of the octave's spacing

} // namespace gridora
