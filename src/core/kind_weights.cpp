// SPDX-License-Identifier: MIT

#include "core/kind_weights.h"

#include <algorithm>
#include <numeric>

namespace gridora {
namespace {

// Up to this many kinds a count of the thresholds passed beats a search.
constexpr std::size_t kCountedKinds = 8;

} // namespace

KindWeights::KindWeights(std::span<const std::uint32_t> weights)
{
    const std::uint64_t sum = std::accumulate(weights.begin(), weights.end(), std::uint64_t{0});
    std::uint64_t partial = 0;
    for (std::size_t k = 0; k + 1 < weights.size(); ++k) {
        partial += weights[k];
        // 2^32 * C(k) + S - 1 stays below 2^64 since C(k) <= S < 2^32.
        m_thresholds.push_back(((partial << 32) + sum - 1) / sum);
    }
}

std::uint32_t KindWeights::kindOf(std::uint32_t word) const noexcept
{
    // The thresholds do not fall, so the first above the word is also the
    // count of those at or below it.
    const auto above =
        std::upper_bound(m_thresholds.begin(), m_thresholds.end(), std::uint64_t{word});
    return static_cast<std::uint32_t>(above - m_thresholds.begin());
}

void KindWeights::kindsOf(std::span<std::uint32_t> kinds,
                          std::span<const std::uint32_t> words) const
{
    if (m_thresholds.size() > kCountedKinds) {
        std::transform(words.begin(), words.end(), kinds.begin(),
                       [this](std::uint32_t word) { return kindOf(word); });
        return;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::uint32_t kind = 0;
        for (const std::uint64_t threshold : m_thresholds) {
            kind += std::uint64_t{words[i]} >= threshold ? 1U : 0U;
        }
        kinds[i] = kind;
    }
}

} // namespace gridora
