// SPDX-License-Identifier: MIT

#include "core/world_terrain.h"

#include "core/world_options.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>

namespace gridora {
namespace {

// Sampled heights that place the bands.
constexpr std::size_t kSampleSize = std::size_t{1} << 16;
constexpr std::uint32_t kSmallest = 2; // log2 of kMinTerrainSize

static_assert(kMinTerrainSize == 1U << kSmallest);

// Smoothstep of f / s in [0, 1), scaled by s = 2^e: 3t^2 - 2t^3, rounded down.
constexpr std::int64_t eased(std::int64_t f, std::uint32_t e) noexcept
{
    const std::int64_t s = std::int64_t{1} << e;
    return (f * f * (3 * s - 2 * f)) >> (2 * e);
}

// A lattice point's gradient, each part from -32768 to 32767.
struct Gradient {
    std::int64_t x;
    std::int64_t y;
};

Gradient gradientAt(std::uint64_t rowKey, std::uint64_t column) noexcept
{
    const std::uint64_t word = worldCell(rowKey, column);
    return {static_cast<std::int64_t>(word >> 48) - 32768,
            static_cast<std::int64_t>((word >> 32) & 0xFFFFU) - 32768};
}

// One octave of spacing s = 2^e at the offset (fx, fy) into its lattice
// cell, whose corners' gradients are given: gradient noise, each corner's
// gradient times the offset from it, blended with the eased weights and
// lifted by 65536 s so that it is never below 0.
std::int64_t octave(Gradient topLeft, Gradient topRight, Gradient bottomLeft, Gradient bottomRight,
                    std::int64_t fx, std::int64_t fy, std::uint32_t e) noexcept
{
    const std::int64_t s = std::int64_t{1} << e;
    const std::int64_t wx = eased(fx, e);
    const std::int64_t wy = eased(fy, e);
    const std::int64_t a = topLeft.x * fx + topLeft.y * fy;
    const std::int64_t b = topRight.x * (fx - s) + topRight.y * fy;
    const std::int64_t c = bottomLeft.x * fx + bottomLeft.y * (fy - s);
    const std::int64_t d = bottomRight.x * (fx - s) + bottomRight.y * (fy - s);
    const std::int64_t blend = (a * (s - wx) + b * wx) * (s - wy) + (c * (s - wx) + d * wx) * wy;
    return 65536 * s + (blend >> (2 * e));
}

} // namespace

WorldTerrain::WorldTerrain(std::uint32_t seed, std::uint32_t size, std::uint32_t kinds,
                           std::span<const std::uint32_t> weights, std::optional<Window> island)
    : m_seed(seed), m_largest(static_cast<std::uint32_t>(std::countr_zero(size))), m_island(island)
{
    for (std::uint32_t e = kSmallest; e <= m_largest; ++e) {
        m_octaveKeys.push_back(worldStageKey(seed, kTerrainOctaveStage + e));
        m_lift += std::int64_t{65536} << e;
    }
    // The sample: points anywhere in the 64-bit plane, or in the island's window.
    std::vector<std::int64_t> sample(kSampleSize);
    const std::uint64_t sampleKey = worldStageKey(seed, kTerrainSampleStage);
    for (std::size_t i = 0; i < kSampleSize; ++i) {
        std::uint64_t x = worldCell(worldRowKey(sampleKey, 0), i);
        std::uint64_t y = worldCell(worldRowKey(sampleKey, 1), i);
        if (island) {
            x = static_cast<std::uint64_t>(island->x) +
                x % static_cast<std::uint64_t>(island->columns);
            y = static_cast<std::uint64_t>(island->y) +
                y % static_cast<std::uint64_t>(island->rows);
        }
        sample[i] = height(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y));
    }
    std::sort(sample.begin(), sample.end());
    std::vector<std::uint64_t> shares(weights.begin(), weights.end());
    if (shares.empty()) {
        shares.assign(kinds, 1);
    }
    const std::uint64_t sum = std::accumulate(shares.begin(), shares.end(), std::uint64_t{0});
    std::uint64_t partial = 0;
    for (std::size_t k = 0; k + 1 < shares.size(); ++k) {
        partial += shares[k];
        const std::uint64_t index = partial * kSampleSize / sum;
        m_thresholds.push_back(partial == 0           ? std::numeric_limits<std::int64_t>::min()
                               : index >= kSampleSize ? std::numeric_limits<std::int64_t>::max()
                                                      : sample[index]);
    }
}

std::int64_t WorldTerrain::height(WorldCoordinate x, WorldCoordinate y) const
{
    std::int64_t sum = 0;
    for (std::uint32_t e = kSmallest; e <= m_largest; ++e) {
        const std::int64_t s = std::int64_t{1} << e;
        const std::uint64_t key = m_octaveKeys[e - kSmallest];
        const auto column = static_cast<std::uint64_t>(x >> e);
        const auto row = static_cast<std::uint64_t>(y >> e);
        const std::uint64_t top = worldRowKey(key, row);
        const std::uint64_t bottom = worldRowKey(key, row + 1);
        sum +=
            octave(gradientAt(top, column), gradientAt(top, column + 1), gradientAt(bottom, column),
                   gradientAt(bottom, column + 1), static_cast<std::int64_t>(x & (s - 1)),
                   static_cast<std::int64_t>(y & (s - 1)), e);
    }
    return fallOff(sum, x, y);
}

void WorldTerrain::heights(WorldCoordinate x, WorldCoordinate y, std::size_t count,
                           std::int64_t* out) const
{
    std::fill(out, out + count, std::int64_t{0});
    for (std::uint32_t e = kSmallest; e <= m_largest; ++e) {
        const std::int64_t s = std::int64_t{1} << e;
        const std::uint64_t key = m_octaveKeys[e - kSmallest];
        const auto row = static_cast<std::uint64_t>(y >> e);
        const auto fy = static_cast<std::int64_t>(y & (s - 1));
        const std::uint64_t top = worldRowKey(key, row);
        const std::uint64_t bottom = worldRowKey(key, row + 1);
        // The lattice columns move on every s cells; their gradients are kept.
        auto column = static_cast<std::uint64_t>(x >> e);
        auto fx = static_cast<std::int64_t>(x & (s - 1));
        Gradient topLeft = gradientAt(top, column);
        Gradient bottomLeft = gradientAt(bottom, column);
        Gradient topRight = gradientAt(top, column + 1);
        Gradient bottomRight = gradientAt(bottom, column + 1);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] += octave(topLeft, topRight, bottomLeft, bottomRight, fx, fy, e);
            if (++fx == s) {
                fx = 0;
                ++column;
                topLeft = topRight;
                bottomLeft = bottomRight;
                topRight = gradientAt(top, column + 1);
                bottomRight = gradientAt(bottom, column + 1);
            }
        }
    }
    if (m_island) {
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = fallOff(out[i], x + static_cast<WorldCoordinate>(i), y);
        }
    }
}

std::uint32_t WorldTerrain::bandOf(std::int64_t height) const noexcept
{
    return static_cast<std::uint32_t>(
        std::upper_bound(m_thresholds.begin(), m_thresholds.end(), height) - m_thresholds.begin());
}

std::int64_t WorldTerrain::fallOff(std::int64_t height, WorldCoordinate x,
                                   WorldCoordinate y) const noexcept
{
    if (!m_island) {
        return height;
    }
    // From the window's centre, 2^16 at the middle of each side.
    const auto across = [](WorldCoordinate offset, std::int64_t size) {
        return static_cast<std::int64_t>(((2 * offset + 1 - size) * 65536) / size);
    };
    const std::int64_t dx = across(x - m_island->x, m_island->columns);
    const std::int64_t dy = across(y - m_island->y, m_island->rows);
    // The field's mean times the squared distance taken off, so that land
    // gathers in the middle and the coast follows the hills; from 3/4 of the
    // way on as much again, so that at the border twice the mean, the
    // field's most, is gone and the border is below every height inside.
    const std::int64_t whole = std::int64_t{1} << 32;
    const std::int64_t distance = std::min(dx * dx + dy * dy, whole);
    const std::int64_t edge = std::clamp<std::int64_t>(4 * distance - 3 * whole, 0, whole);
    return height - ((m_lift * (distance + edge)) >> 32);
}

} // namespace gridora
