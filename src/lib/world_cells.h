// SPDX-License-Identifier: MIT

#pragma once

#include "core/world_blocks.h"
#include "core/world_rule.h"
#include "gridora/map_description.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gridora {

// A window of the world made into a Generator's buffers, the rows in order:
// the same cells as gridora-matrix --world writes. A chunk's worth of rows
// takes neither a thread nor new memory, and its rule is the one the last
// window of the same world on any thread made (a terrain's bands take a
// sample of the height field to place), so that a game that asks for its
// chunks one by one pays for the cells alone. Kind is std::uint8_t where the
// kinds fit below kPad, else std::uint32_t.
template <typename Kind> class WorldCells {
public:
    explicit WorldCells(const MapDescription& map);

    // The next count rows into out, count x length tile numbers.
    template <typename Out> void next(Out* out, std::int32_t count);

private:
    template <typename Out>
    void make(Out* out, std::int32_t first, std::int32_t count, std::int32_t lowest);

    std::shared_ptr<const WorldRule> m_rule;
    WorldCoordinate m_x;
    WorldCoordinate m_y;
    std::size_t m_length;
    std::int32_t m_rows;
    std::uint32_t m_threads; // 0: one per core, not yet asked for
    std::int32_t m_lowest;
    std::int32_t m_row = 0;
    WorldBlockRoom<Kind> m_room;
    // Rows made ahead for callers that ask for fewer than a block's: the
    // first of them, and how many.
    std::vector<Kind> m_band;
    std::int32_t m_bandFirst = 0;
    std::int32_t m_bandRows = 0;
};

} // namespace gridora
