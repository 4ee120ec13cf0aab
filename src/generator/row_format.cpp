// SPDX-License-Identifier: MIT

#include "generator/row_format.h"

#include "generator/draw_rule.h"
#include "generator/vector_clones.h"

#include <algorithm>
#include <array>

namespace gridora {
namespace {

// The draw rule over a run of words: for small bounds in 32-bit arithmetic,
// for other bounds of zero or more in the unsigned form, both of which
// vectorise; below zero in the signed one.
GRIDORA_VECTOR_CLONES void scaleWords(std::int32_t* __restrict values,
                                      const std::uint32_t* __restrict words, std::size_t count,
                                      std::int32_t factor) noexcept
{
    if (factor >= 0 && static_cast<std::uint32_t>(factor) <= kMaxSmallFactor) {
        const auto unsignedFactor = static_cast<std::uint32_t>(factor);
        for (std::size_t i = 0; i < count; ++i) {
            values[i] = static_cast<std::int32_t>(scaleWordSmall(unsignedFactor, words[i]));
        }
        return;
    }
    if (factor >= 0) {
        const auto unsignedFactor = static_cast<std::uint32_t>(factor);
        for (std::size_t i = 0; i < count; ++i) {
            values[i] = static_cast<std::int32_t>(scaleWordUnsigned(unsignedFactor, words[i]));
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        values[i] = scaleWord(factor, words[i]);
    }
}

} // namespace

void RowFormat::words(std::span<const std::uint32_t> words, std::int32_t factor)
{
    std::array<std::int32_t, kMaxRun> values{};
    while (!words.empty()) {
        const std::size_t count = std::min(words.size(), values.size());
        scaleWords(values.data(), words.data(), count, factor);
        cells({values.data(), count});
        words = words.subspan(count);
    }
}

} // namespace gridora
