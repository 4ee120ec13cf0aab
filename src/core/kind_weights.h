// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace gridora {

// The weighted draw: kind k (from 0) has weight k + 1 of the list. With C(k)
// the sum of the first k + 1 weights and S the sum of all, the thresholds are
// c(k) = ceil(2^32 * C(k) / S), and a word r becomes the smallest k with
// r < c(k). Equal weights give floor(T * r / 2^32), the uniform draw.
class KindWeights {
public:
    // weights: at least one above 0, their sum below 2^32.
    explicit KindWeights(std::span<const std::uint32_t> weights);

    [[nodiscard]] std::uint32_t kindOf(std::uint32_t word) const noexcept;

    // kinds[i] is the kind of words[i].
    void kindsOf(std::span<std::uint32_t> kinds, std::span<const std::uint32_t> words) const;

private:
    // c(k) for every k but the last, which is 2^32 and so above every word.
    std::vector<std::uint64_t> m_thresholds;
};

} // namespace gridora
