// SPDX-License-Identifier: MIT

#include "matrix/cell_texts.h"

#include "matrix/cell_format.h"

#include <algorithm>
#include <array>
#include <span>

namespace gridora {

CellTexts::CellTexts(TileKinds kinds, std::int32_t offset, std::string_view separator, int cells)
    : m_kinds(kinds.count)
{
    if (kinds.count > (cells == 1 ? kMaxKinds : kMaxPairKinds)) {
        return;
    }
    // The longest text is of the kind whose number has the most characters:
    // the lowest or the highest.
    std::array<char, kMaxCellChars> digits{};
    const auto widthOf = [&](std::int32_t value) {
        return static_cast<std::size_t>(formatCell(digits.data(), value) - digits.data());
    };
    const std::int32_t lowest = kinds.lowest + offset;
    const std::int32_t highest = lowest + static_cast<std::int32_t>(kinds.count - 1);
    m_longestCell = separator.size() + std::max(widthOf(lowest), widthOf(highest));
    m_slotShift = static_cast<std::size_t>(cells) * m_longestCell < 8 ? 3 : 4;
    const std::size_t slot = std::size_t{1} << m_slotShift;
    const std::size_t entries = cells == 1 ? m_kinds : m_kinds * m_kinds;
    // kRoom bytes past the last slot, so that any slot may be copied whole
    // from any of its bytes.
    m_slots.resize(entries * slot + kRoom);
    for (std::size_t entry = 0; entry < entries; ++entry) {
        char* const start = m_slots.data() + entry * slot;
        char* p = start;
        // An entry of two cells is the first kind times the kinds plus the second.
        const std::array<std::size_t, 2> pair{entry / m_kinds, entry % m_kinds};
        for (const std::size_t kind : std::span(pair).last(static_cast<std::size_t>(cells))) {
            std::memcpy(p, separator.data(), separator.size());
            p = formatCell(p + separator.size(), lowest + static_cast<std::int32_t>(kind));
        }
        start[slot - 1] = static_cast<char>(p - start);
    }
}

} // namespace gridora
