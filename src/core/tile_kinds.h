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

// Calls visit with a value of the narrowest unsigned type that holds count
// kinds, counted from 0: std::uint8_t, std::uint16_t or std::uint32_t.
template <typename Visit> decltype(auto) withKindType(std::uint64_t count, Visit&& visit)
{
    if (count <= 0x100U) {
        return visit(std::uint8_t{});
    }
    if (count <= 0x10000U) {
        return visit(std::uint16_t{});
    }
    return visit(std::uint32_t{});
}

[[nodiscard]] constexpr TileKinds tileKindsOf(std::int32_t bound) noexcept
{
    const std::int32_t factor = drawFactor(bound);
    if (factor < 0) {
        return {factor, static_cast<std::uint32_t>(0U - static_cast<std::uint32_t>(factor)) + 1U};
    }
    return {0, factor < 1 ? 1U : static_cast<std::uint32_t>(factor)};
}

} // namespace gridora
