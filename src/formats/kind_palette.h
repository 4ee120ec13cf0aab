// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <vector>

namespace gridora {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Up to this many kinds, a map's colours come from one designed palette of
// clearly distinct colours; beyond it every kind still gets its own colour.
inline constexpr std::uint32_t kPaletteKinds = 256;

// The most kinds that can each have a colour of their own.
inline constexpr std::uint32_t kMaxColouredKinds = std::uint32_t{1} << 24;

// The colour of a kind beyond the designed palette: an odd multiplier and an
// offset permute the 24-bit colours, so no two kinds share one, and
// consecutive kinds land far apart.
[[nodiscard]] constexpr Rgb permutedColour(std::uint32_t index) noexcept
{
    const std::uint32_t colour = (index * 0x9E3779U + 0x3C6EF3U) & 0xFFFFFFU;
    return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
            static_cast<std::uint8_t>(colour)};
}

// The colour of a kind in a map of kinds kinds (at most kMaxColouredKinds):
// the same in the picture and in a Tiled map's tileset, and different for
// every two kinds of the map.
[[nodiscard]] Rgb kindColour(std::uint32_t index, std::uint32_t kinds) noexcept;

// The palette of a picture of kinds kinds: their colours in order where they
// fit in kPaletteKinds, else empty, for a true-colour picture.
[[nodiscard]] std::vector<Rgb> kindPalette(std::uint32_t kinds);

// Writes count pixels of a kind at out, as palette indices or as RGB
// triples, and returns the end.
std::uint8_t* paintKind(std::uint8_t* out, std::uint32_t kind, std::uint32_t kinds, bool indexed,
                        std::uint32_t count) noexcept;

} // namespace gridora
