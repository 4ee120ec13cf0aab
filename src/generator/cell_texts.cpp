// SPDX-License-Identifier: MIT

#include "generator/cell_texts.h"

#include "generator/cell_format.h"

#include <cstring>

namespace gridora {

CellTexts::CellTexts(TileKinds kinds, std::int32_t offset, std::string_view separator)
{
    if (kinds.count > kMaxKinds) {
        return;
    }
    // One slot more, so that a slot may be read from its second byte on.
    m_texts.resize((std::size_t{kinds.count} + 1) * kSlot);
    for (std::uint32_t kind = 0; kind < kinds.count; ++kind) {
        char* const slot = m_texts.data() + std::size_t{kind} * kSlot;
        std::memcpy(slot, separator.data(), separator.size());
        const char* end = formatCell(slot + separator.size(),
                                     kinds.lowest + static_cast<std::int32_t>(kind) + offset);
        slot[kSlot - 1] = static_cast<char>(end - slot);
    }
}

} // namespace gridora
