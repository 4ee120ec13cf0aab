// SPDX-License-Identifier: MIT

#pragma once

#include "core/draw_rule.h"

#include <cstdint>

namespace gridora {

// The tile numbers a bound gives: count kinds, from lowest up. A bound T > 0
// gives 0 to T - 1; 0 and 1 give only 0; T < 0 gives T + 1 up to 0.
struct TileKinds {
    std::int32_t lowest;
    std::uint32_t count;

    // The kind of a tile number, counted from 0.
    [[nodiscard]] constexpr std::uint32_t indexOf(std::int32_t value) const noexcept
    {
        return static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(lowest);
    }
};

[[nodiscard]] constexpr TileKinds tileKindsOf(std::int32_t bound) noexcept
{
    const std::int32_t factor = drawFactor(bound);
    if (factor < 0) {
        return {factor, static_cast<std::uint32_t>(0U - static_cast<std::uint32_t>(factor)) + 1U};
    }
    return {0, factor < 1 ? 1U : static_cast<std::uint32_t>(factor)};
}

} // namespace gridora
