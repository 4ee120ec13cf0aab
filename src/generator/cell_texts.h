// SPDX-License-Identifier: MIT

#pragma once

#include "generator/tile_kinds.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace gridora {

// The texts of a bound's tile numbers (each plus an offset), looked up rather
// than formatted where the kinds are few: an 8-byte slot per kind, holding
// the separator (if any) and the number, and in its last byte the text's
// length. A slot is copied whole and only its length counts, so a writer
// needs a slot's room; one load gives a cell both its text and its length.
class CellTexts {
public:
    static constexpr std::uint32_t kMaxKinds = 4096;
    static constexpr std::size_t kSlot = 8;

    // No texts (available() is false) for more kinds than kMaxKinds. The
    // separator and the longest number must fit a slot but its last byte.
    CellTexts(TileKinds kinds, std::int32_t offset, std::string_view separator);

    [[nodiscard]] bool available() const noexcept { return !m_texts.empty(); }
    [[nodiscard]] const char* slot(std::uint32_t kind) const noexcept
    {
        return &m_texts[std::size_t{kind} * kSlot];
    }
    [[nodiscard]] std::size_t length(std::uint32_t kind) const noexcept
    {
        return static_cast<std::uint8_t>(m_texts[std::size_t{kind} * kSlot + kSlot - 1]);
    }

    // Copies a slot whole to out, in one load and one store, and returns the
    // end of its text there.
    [[nodiscard]] static char* copySlot(char* out, const char* slot) noexcept
    {
        std::uint64_t word = 0;
        std::memcpy(&word, slot, kSlot);
        std::memcpy(out, &word, kSlot);
        return out + lengthOf(word);
    }

private:
    [[nodiscard]] static std::size_t lengthOf(std::uint64_t word) noexcept
    {
        if constexpr (std::endian::native == std::endian::little) {
            return static_cast<std::size_t>(word >> 56);
        } else {
            return static_cast<std::size_t>(word & 0xFF);
        }
    }

    std::vector<char> m_texts;
};

} // namespace gridora
