// SPDX-License-Identifier: MIT

#pragma once

#include "core/tile_kinds.h"

#include <bit>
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

    // The table to look texts up in, as a value that a loop keeps in its
    // registers: stores through char* could alias the table's own members.
    class Lookup {
    public:
        Lookup(const char* slots, std::size_t kinds, int slotShift) noexcept
            : m_slots(slots), m_kinds(kinds), m_slotShift(slotShift)
        {
        }

        // The entry of a kind, or of two kinds in a row, counted from 0.
        [[nodiscard]] std::size_t entry(std::uint32_t kind) const noexcept { return kind; }
        [[nodiscard]] std::size_t entry(std::uint32_t first, std::uint32_t second) const noexcept
        {
            return std::size_t{first} * m_kinds + second;
        }

        // Copies an entry's text, less its first skip bytes, to out, which
        // needs kRoom bytes; returns the end of the text there.
        [[nodiscard]] char* copy(char* out, std::size_t entry, std::size_t skip = 0) const noexcept
        {
            const char* const slot = m_slots + (entry << m_slotShift);
            if (m_slotShift == 3 && skip == 0) {
                // One load gives an 8-byte slot's text and its length.
                std::uint64_t word = 0;
                std::memcpy(&word, slot, 8);
                std::memcpy(out, &word, 8);
                return out + lastByteOf(word);
            }
            std::memcpy(out, slot + skip, kRoom);
            return out + static_cast<std::uint8_t>(slot[lengthByte()]) - skip;
        }

        // An entry's text, where kRoom bytes are not free.
        [[nodiscard]] std::string_view text(std::size_t entry) const noexcept
        {
            const char* const slot = m_slots + (entry << m_slotShift);
            return {slot, static_cast<std::uint8_t>(slot[lengthByte()])};
        }

    private:
        [[nodiscard]] static std::size_t lastByteOf(std::uint64_t word) noexcept
        {
            if constexpr (std::endian::native == std::endian::little) {
                return static_cast<std::size_t>(word >> 56);
            } else {
                return static_cast<std::size_t>(word & 0xFF);
            }
        }

        [[nodiscard]] std::size_t lengthByte() const noexcept
        {
            return (std::size_t{1} << m_slotShift) - 1;
        }

        const char* m_slots;
        std::size_t m_kinds;
        // Slots of 8 bytes where every text fits in 7, else of 16; the
        // last byte of a slot holds the length of its text.
        int m_slotShift;
    };

    [[nodiscard]] Lookup lookup() const noexcept { return {m_slots.data(), m_kinds, m_slotShift}; }

private:
    std::size_t m_kinds = 0;
    std::size_t m_longestCell = 0;
    int m_slotShift = 3;
    std::vector<char> m_slots;
};

} // namespace gridora
