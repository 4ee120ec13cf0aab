// SPDX-License-Identifier: MIT

#include "generator/cell_texts.h"

#include "generator/cell_format.h"
#include "generator/draw_rule.h"
#include "generator/vector_clones.h"

#include <cstring>

namespace gridora {

CellTexts::CellTexts(TileKinds kinds, std::int32_t offset, std::string_view separator)
{
    if (kinds.count > kMaxKinds) {
        return;
    }
    // One slot more, so that a slot may be read from its second byte on.
    m_texts.resize((std::size_t{kinds.count} + 1) * kSlot);
    m_lengths.resize(kinds.count);
    for (std::uint32_t kind = 0; kind < kinds.count; ++kind) {
        char* const slot = m_texts.data() + std::size_t{kind} * kSlot;
        std::memcpy(slot, separator.data(), separator.size());
        const char* end = formatCell(slot + separator.size(),
                                     kinds.lowest + static_cast<std::int32_t>(kind) + offset);
        m_lengths[kind] = static_cast<std::uint8_t>(end - slot);
    }
}

GRIDORA_VECTOR_CLONES void kindsOfWords(std::uint32_t* __restrict kinds,
                                        const std::uint32_t* __restrict words, std::size_t count,
                                        std::int32_t factor, std::int32_t lowest) noexcept
{
    // A bound of zero or more draws from 0 up, so the scaled word is the
    // kind; small bounds take the 32-bit form.
    if (factor >= 0 && static_cast<std::uint32_t>(factor) <= kMaxSmallFactor) {
        const auto unsignedFactor = static_cast<std::uint32_t>(factor);
        for (std::size_t i = 0; i < count; ++i) {
            kinds[i] = scaleWordSmall(unsignedFactor, words[i]);
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        kinds[i] = static_cast<std::uint32_t>(scaleWord(factor, words[i]) - lowest);
    }
}

} // namespace gridora
