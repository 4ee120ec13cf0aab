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
// than formatted where the kinds are few: one entry per kind. An entry is
// copied whole in one load and one store and only its length counts, so a
// writer keeps kRoom bytes free for a copy.
class CellTexts {
public:
    // The most bytes one copy() writes.
    static constexpr std::size_t kRoom = 16;
    // The most kinds for a table.
    static constexpr std::uint32_t kMaxKinds = 4096;

    // Not available() for more kinds than kMaxKinds.
    CellTexts(TileKinds kinds, std::int32_t offset);

    [[nodiscard]] bool available() const noexcept { return !m_slots.empty(); }

    // The longest text of one cell.
    [[nodiscard]] std::size_t longestCell() const noexcept { return m_longestCell; }

    // The table to look texts up in, as a value that a loop keeps in its
    // registers: stores through char* could alias the table's own members.
    class Lookup {
    public:
        Lookup(const char* slots, int slotShift) noexcept : m_slots(slots), m_slotShift(slotShift)
        {
        }

        // Copies the text of a kind, counted from 0, to out, which needs
        // kRoom bytes; returns the end of the text there.
        [[nodiscard]] char* copy(char* out, std::uint32_t kind) const noexcept
        {
            const char* const slot = m_slots + (std::size_t{kind} << m_slotShift);
            if (m_slotShift == 3) {
                // One load gives an 8-byte slot's text and its length.
                std::uint64_t word = 0;
                std::memcpy(&word, slot, 8);
                std::memcpy(out, &word, 8);
                return out + lastByteOf(word);
            }
            std::memcpy(out, slot, kRoom);
            return out + static_cast<std::uint8_t>(slot[lengthByte()]);
        }

        // A kind's text, where kRoom bytes are not free.
        [[nodiscard]] std::string_view text(std::uint32_t kind) const noexcept
        {
            const char* const slot = m_slots + (std::size_t{kind} << m_slotShift);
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
        // Slots of 8 bytes where every text fits in 7, else of 16; the
        // last byte of a slot holds the length of its text.
        int m_slotShift;
    };

    [[nodiscard]] Lookup lookup() const noexcept { return {m_slots.data(), m_slotShift}; }

private:
    std::size_t m_longestCell = 0;
    int m_slotShift = 3;
    std::vector<char> m_slots;
};

} // namespace gridora
