// SPDX-License-Identifier: MIT

#pragma once

#include "core/tile_kinds.h"
#include "io/line_claim.h"
#include "matrix/cell_texts.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace gridora {

// Separated cells of up to 16 kinds whose texts are one or two characters,
// each after a comma, as the Tiled maps of up to 16 kinds and csv from -9 to 15 write
// them: sixteen cells per step of a vector loop, their characters looked up
// by shuffles and then packed together four cells at a time.
class NarrowCells {
public:
    static constexpr std::size_t kStep = 16;
    // The most bytes one step writes: sixteen texts of three bytes; the
    // last store of a step reaches four bytes further.
    static constexpr std::size_t kMaxStepBytes = kStep * 3 + 4;

    // Not available() where the kinds or their texts do not fit. Where the
    // processor lacks the shuffles, a plain loop does the same.
    NarrowCells(const CellTexts& texts, TileKinds kinds);

    [[nodiscard]] bool available() const noexcept { return m_available; }

    // Writes the texts of the tile numbers, count a multiple of kStep, at
    // out and returns their end; out needs count / kStep * kMaxStepBytes.
    [[nodiscard]] char* write(char* out, const std::int32_t* values,
                              std::size_t count) const noexcept;

private:
    static constexpr std::size_t kGroup = 4;
    static constexpr std::size_t kGroupMasks = 16;

    using Bytes = std::array<std::uint8_t, 16>;

    // Only where the build has the shuffles.
    [[nodiscard]] char* writeShuffled(char* out, const std::int32_t* values,
                                      std::size_t count) const noexcept;

    bool m_available = false;
    bool m_shuffles = false;
    bool m_oneCharacter = true;
    std::int32_t m_lowest;
    LineClaim m_claim;
    // A kind's first and second character, and 0xFF where it has a second.
    Bytes m_first{};
    Bytes m_second{};
    Bytes m_wide{};
    // For four cells whose second characters are interleaved with their
    // first ones, in the low or the high half of a vector, and which of them
    // are wide: where each output byte comes from, the commas between, and
    // the length.
    std::array<std::array<Bytes, kGroupMasks>, 2> m_gather{};
    std::array<Bytes, kGroupMasks> m_commas{};
    std::array<std::uint8_t, kGroupMasks> m_lengths{};
};

} // namespace gridora
