// SPDX-License-Identifier: MIT

#include "formats/kind_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gridora {
namespace {

// Hues a golden angle apart, in three brightnesses and two saturations, so
// that neighbouring kinds differ in hue and in tone.
std::array<Rgb, kPaletteKinds> designedPalette()
{
    constexpr double kGoldenTurn = 0.6180339887498949;
    constexpr std::array<double, 3> kValues{0.95, 0.72, 0.5};
    constexpr std::array<double, 2> kSaturations{0.8, 0.45};
    std::array<Rgb, kPaletteKinds> palette{};
    for (std::uint32_t i = 0; i < kPaletteKinds; ++i) {
        // The hue runs from 0 up to but not including 6, its whole part naming a sector of the
        // colour wheel. For i = 1, 0.08 + 0.618 = 0.698 turns gives about 4.19, so case 4.
        const double hue = std::fmod(0.08 + i * kGoldenTurn, 1.0) * 6.0;
        const double value = kValues[i % kValues.size()];
        // Saturation changes only after all three brightnesses have been used, so a pair of the
        // two comes back every six kinds.
        const double saturation = kSaturations[(i / kValues.size()) % kSaturations.size()];
        const double chroma = value * saturation;
        // The second strongest channel: it climbs from 0 to chroma across even sectors and falls
        // back across odd ones, which keeps the colour continuous where sectors meet.
        const double x = chroma * (1.0 - std::fabs(std::fmod(hue, 2.0) - 1.0));
        const double m = value - chroma;
        double r = 0;
        double g = 0;
        double b = 0;
        switch (static_cast<int>(hue)) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
        }
        // Adding m lifts the weakest channel from 0 to m and the strongest to value, at most 0.95,
        // so the rounded result stays within a byte.
        const auto channel = [m](double c) {
            return static_cast<std::uint8_t>(std::lround((c + m) * 255.0));
        };
        palette[i] = {channel(r), channel(g), channel(b)};
    }
    return palette;
}

} // namespace

Rgb kindColour(std::uint32_t index, std::uint32_t kinds) noexcept
{
    if (kinds <= kPaletteKinds) {
        // Built once, on the first call that needs it, and shared by every later one.
        static const std::array<Rgb, kPaletteKinds> kPalette = designedPalette();
        return kPalette[index % kPaletteKinds];
    }
    return permutedColour(index);
}

std::vector<Rgb> kindPalette(std::uint32_t kinds)
{
    std::vector<Rgb> palette;
    // Above kPaletteKinds the result stays empty, since a one-byte index could not tell the kinds
    // apart.
    if (kinds <= kPaletteKinds) {
        for (std::uint32_t kind = 0; kind < kinds; ++kind) {
            palette.push_back(kindColour(kind, kinds));
        }
    }
    return palette;
}

std::uint8_t* paintKind(std::uint8_t* out, std::uint32_t kind, std::uint32_t kinds, bool indexed,
                        std::uint32_t count) noexcept
{
    // The cast keeps only the low byte, so indexed is for maps of at most kPaletteKinds kinds,
    // those for which kindPalette() has colours.
    if (indexed) {
        std::fill_n(out, count, static_cast<std::uint8_t>(kind));
        return out + count;
    }
    const Rgb colour = kindColour(kind, kinds);
    for (std::uint32_t i = 0; i < count; ++i) {
        *out++ = colour.red;
        *out++ = colour.green;
        *out++ = colour.blue;
    }
    return out;
}

} // namespace gridora
