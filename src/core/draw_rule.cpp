// SPDX-License-Identifier: MIT

#include "core/draw_rule.h"

#include "core/vector_clones.h"

namespace gridora {

// Small bounds take the 32-bit form, other bounds of zero or more the
// unsigned one, both of which vectorise; bounds below zero the signed one.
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

} // namespace gridora
