// SPDX-License-Identifier: MIT

#pragma once

#include "core/kind_rows.h"
#include "core/kind_weights.h"
#include "core/tile_draw.h"
#include "core/tile_kinds.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace gridora {

// Rows of width kinds, one word of the draw per cell in row-major order:
// with the weights where given, else the uniform rule of the bound.
template <typename Cell> class DrawnKinds final : public KindRows<Cell> {
public:
    DrawnKinds(std::size_t width, std::int32_t tiles, const std::optional<KindWeights>& weights,
               TileDraw& draw)
        : m_width(width), m_factor(drawFactor(tiles)), m_weights(weights), m_draw(draw)
    {
    }

    void next(Cell* cells) override;

private:
    std::size_t m_width;
    std::int32_t m_factor;
    const std::optional<KindWeights>& m_weights;
    TileDraw& m_draw;
};

} // namespace gridora
