// SPDX-License-Identifier: MIT

#include "matrix/cell_texts.h"

#include "matrix/cell_format.h"

#include <algorithm>
#include <array>

namespace gridora {

// Fills a table with one entry per tile kind: the lead, then the kind's number in decimal. Too
// many kinds or too long a text leaves the table empty, so available() is false and MatrixText
// formats each cell instead.
CellTexts::CellTexts(TileKinds kinds, std::int32_t offset, std::string_view lead)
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
    const std::size_t longest = lead.size() + std::max(widthOf(lowest), widthOf(highest));
    // The last byte of an entry is kept for the length, so 15 characters are the most: a lead of 4
    // fits before "-2147483648", one of 5 does not.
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
