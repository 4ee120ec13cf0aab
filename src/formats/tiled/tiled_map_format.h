// SPDX-License-Identifier: MIT

#pragma once

#include "core/row_format.h"
#include "formats/map_format.h"
#include "formats/separated_cells.h"
#include "formats/tiled/tiled_tileset.h"
#include "io/write_buffer.h"

#include <cstdint>
#include <span>
#include <string>

namespace gridora {

// What the Tiled maps share around their markup: the tileset, the map's size
// as text, and the cells as tiles (a kind + 1, as Tiled counts from 1)
// separated by commas.
class TiledMapFormat : public RowFormat {
public:
    void cells(std::span<const std::int32_t> values) override
    {
        m_cells.append(m_out, values, m_atStart);
    }

    [[nodiscard]] bool takesKinds(std::int32_t factor) const override
    {
        return m_cells.takesKinds(factor);
    }

    void kinds(std::span<const std::uint8_t> kinds) override
    {
        m_cells.appendKinds(m_out, kinds, m_atStart);
    }

protected:
    TiledMapFormat(WriteBuffer& out, const MapRequest& request)
        : m_out(out), m_tileset(tilesetFor(request)), m_width(std::to_string(request.columns)),
          m_height(std::to_string(request.rows)),
          m_cells(m_tileset.kinds, 1 - m_tileset.kinds.lowest)
    {
    }

    // The next cells start a line of their own, with no comma before them.
    void startLine() noexcept { m_atStart = true; }

    WriteBuffer& m_out;
    const TiledTileset m_tileset;
    const std::string m_width;
    const std::string m_height;

private:
    SeparatedCells m_cells;
    bool m_atStart = true;
};

} // namespace gridora
