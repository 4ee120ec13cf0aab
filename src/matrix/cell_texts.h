// SPDX-License-Identifier: MIT

#pragma once

#include "core/tile_kinds.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace gridora {

// The texts of a bound's tile numbers (each plus an offset), looked up rather
// than formatted where the kinds are few: one entry per kind, or per two
// kinds in a row, each the separator (if any) and the number. An entry is
// copied whole in one load and one store and only its length counts, so a
// writer keeps kRoom bytes free for a copy.
class CellTexts {
public:
    // The most bytes one copy() writes.
    static constexpr std::size_t kRoom = 16;
    // The most kinds for entries of one cell and of two.
    static constexpr std::uint32_t kMaxKinds = 4096;
    static constexpr std::uint32_t kMaxPairKinds = 64;

    // Not available() for more kinds than the cells per entry allow. The
    // separator and the numbers of an entry must fit kRoom but one byte.
    CellTexts(TileKinds kinds, std::int32_t offset, std::string_view separator, int cells = 1);

    [[nodiscard]] bool available() const noexcept { return !m_slots.empty(); }

    // The longest text of one cell.
    [[nodiscard]] std::size_t longestCell() const noexcept { return m_longestCell; }

    // The entry of a kind, or of two kinds in a row, counted from 0.
    [[nodiscard]] std::size_t entry(std::uint32_t kind) const noexcept { return kind; }
    [[nodiscard]] std::size_t entry(std::uint32_t first, std::uint32_t second) const noexcept
    {
        return std::size_t{first} * m_kinds + second;
    }

    // Copies an entry's text, less its first skip bytes, to out, which needs
    // kRoom bytes; returns the end of the text there.
    [[nodiscard]] char* copy(char* out, std::size_t entry, std::size_t skip = 0) const noexcept
    {
        const char* const slot = m_slots.data() + (entry << m_slotShift);
        std::memcpy(out, slot + skip, kRoom);
        return out + static_cast<std::uint8_t>(slot[lengthByte()]) - skip;
    }

    // An entry's text, where kRoom bytes are not free.
    [[nodiscard]] std::string_view text(std::size_t entry) const noexcept
    {
        const char* const slot = m_slots.data() + (entry << m_slotShift);
        return {slot, static_cast<std::uint8_t>(slot[lengthByte()])};
    }

private:
    [[nodiscard]] std::size_t lengthByte() const noexcept
    {
        return (std::size_t{1} << m_slotShift) - 1;
    }

    std::size_t m_kinds = 0;
    std::size_t m_longestCell = 0;
    // Slots of 8 bytes where every text fits in 7, else of 16; the last
    // byte of a slot holds the length of its text.
    int m_slotShift = 3;
    std::vector<char> m_slots;
};

} // namespace gridora
