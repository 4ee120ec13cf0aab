// SPDX-License-Identifier: MIT

#pragma once

#include "generator/tile_kinds.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gridora {

// The texts of a bound's tile numbers (each plus an offset), looked up rather
// than formatted where the kinds are few: an 8-byte slot per kind, holding
// the separator (if any) and the number, and the text's length. A slot is
// copied whole and only its length counts, so a writer needs a slot's room.
class CellTexts {
public:
    static constexpr std::uint32_t kMaxKinds = 4096;
    static constexpr std::size_t kSlot = 8;

    // No texts (available() is false) for more kinds than kMaxKinds. The
    // separator and the longest number must fit a slot.
    CellTexts(TileKinds kinds, std::int32_t offset, std::string_view separator);

    [[nodiscard]] bool available() const noexcept { return !m_texts.empty(); }
    [[nodiscard]] const char* slot(std::uint32_t kind) const noexcept
    {
        return &m_texts[std::size_t{kind} * kSlot];
    }
    [[nodiscard]] std::size_t length(std::uint32_t kind) const noexcept { return m_lengths[kind]; }
    [[nodiscard]] const std::uint8_t* lengths() const noexcept { return m_lengths.data(); }

private:
    std::vector<char> m_texts;
    std::vector<std::uint8_t> m_lengths;
};

} // namespace gridora
