// SPDX-License-Identifier: MIT

#pragma once

#include "core/tile_kinds.h"
#include "formats/digits.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace gridora {

// Separated cells of up to 16 kinds whose texts are one or two characters,
// each after a comma, as the Tiled maps of up to 16 kinds and csv from -9 to 15 write
// them: 32 cells per step of a vector loop, their characters looked up by
// shuffles and then packed together eight cells at a time.
class NarrowCells {
public:
    static constexpr std::size_t kStep = 32;
    static constexpr std::uint32_t kMaxKinds = 16;
    // How far past the end of its texts a write may store.
    static constexpr std::size_t kRoom = 16;

    // Not available() where the kinds or their texts do not fit. Where the
    // processor lacks AVX2, a plain loop does the same.
    NarrowCells(const CellTexts& texts, TileKinds kinds);

    [[nodiscard]] bool available() const noexcept { return m_available; }

    // Writes the texts of the kinds, count a multiple of kStep, at out and
    // returns their end; out needs count * 3 + kRoom bytes.
    [[nodiscard]] char* write(char* out, const std::uint8_t* kinds,
                              std::size_t count) const noexcept;

private:
    static constexpr std::size_t kGroup = 8;
    static constexpr std::size_t kGroupMasks = 256;

    using Bytes = std::array<std::uint8_t, 16>;
    using Half = std::array<std::uint8_t, 32>;

    [[nodiscard]] char* writePlain(char* out, const std::uint8_t* kinds,
                                   std::size_t count) const noexcept;
    // Only where the build has AVX2.
    [[nodiscard]] char* writeShuffled(char* out, const std::uint8_t* kinds,
                                      std::size_t count) const noexcept;
    bool m_available = false;
    bool m_shuffles = false;
    bool m_oneCharacter = true;
    // A kind's first and second character, and 0xFF where it has a second.
    Bytes m_first{};
    Bytes m_second{};
    Bytes m_wide{};
    // For eight cells whose second characters are interleaved with their
    // first ones, and which of them are wide: where each of the 32 output
    // bytes comes from, the commas between, and the length.
    std::array<Half, kGroupMasks> m_gather{};
    std::array<Half, kGroupMasks> m_commas{};
    std::array<std::uint8_t, kGroupMasks> m_lengths{};
};

} // namespace gridora
