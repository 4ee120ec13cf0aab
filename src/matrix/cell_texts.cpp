// SPDX-License-Identifier: MIT

#include "matrix/cell_texts.h"

#include "matrix/cell_format.h"

#include <algorithm>
#include <array>

namespace gridora {

CellTexts::CellTexts(TileKinds kinds, std::int32_t offset)
{
    if (kinds.count > kMaxKinds) {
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
    m_longestCell = std::max(widthOf(lowest), widthOf(highest));
    m_slotShift = m_longestCell < 8 ? 3 : 4;
    const std::size_t slot = std::size_t{1} << m_slotShift;
    // kRoom bytes past the last slot, so that any slot may be copied whole.
    m_slots.resize(kinds.count * slot + kRoom);
    for (std::uint32_t kind = 0; kind < kinds.count; ++kind) {
        char* const start = m_slots.data() + kind * slot;
        char* const end = formatCell(start, lowest + static_cast<std::int32_t>(kind));
        start[slot - 1] = static_cast<char>(end - start);
    }
}

} // namespace gridora
