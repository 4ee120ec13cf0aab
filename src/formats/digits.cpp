// SPDX-License-Identifier: MIT

#include "formats/digits.h"

#include <algorithm>

namespace gridora {

CellTexts::CellTexts(TileKinds kinds, std::int32_t offset, std::string_view lead)
{
    if (kinds.count > kMaxKinds) {
        return;
    }
    // The longest text is of the kind whose number has the most characters:
    // the lowest or the highest.
    const std::int32_t lowest = kinds.lowest + offset;
    const std::int32_t highest = lowest + static_cast<std::int32_t>(kinds.count - 1);
    const std::size_t longest = lead.size() + std::max(textWidth(lowest), textWidth(highest));
    if (longest >= kRoom) {
        return;
    }
    m_longestCell = longest;
    m_slots.resize(kinds.count * kRoom);
    for (std::uint32_t kind = 0; kind < kinds.count; ++kind) {
        char* const start = m_slots.data() + std::size_t{kind} * kRoom;
        std::copy(lead.begin(), lead.end(), start);
        char* const end = formatCell(start + lead.size(), lowest + static_cast<std::int32_t>(kind));
        start[kRoom - 1] = static_cast<char>(end - start);
    }
}

} // namespace gridora
