// SPDX-License-Identifier: MIT

#include "core/dungeon_rooms.h"

#include <algorithm>

namespace gridora {
namespace {

// The rooms of a part that lie nearest each of its sides; of rooms as near,
// the first dug.
struct OuterRooms {
    CellRect bottom;
    CellRect top;
    CellRect right;
    CellRect left;
};

// The strict comparisons keep the first argument's room on a tie, so callers pass the half dug
// first as first.
OuterRooms outerOf(const OuterRooms& first, const OuterRooms& second)
{
    return {second.bottom.bottom() > first.bottom.bottom() ? second.bottom : first.bottom,
            second.top.top < first.top.top ? second.top : first.top,
            second.right.right() > first.right.right() ? second.right : first.right,
            second.left.left < first.left.left ? second.left : first.left};
}

// Halves an area again and again across its longer side, digs one room in each part left over, and
// joins the two halves of every split by a corridor. All random choices take words from the one
// draw, so changing the order of the calls changes the layout.
class Digger {
public:
    Digger(KindGrid& kinds, std::int32_t min, std::int32_t max, RoomKinds roomKinds, TileDraw& draw)
        : m_kinds(kinds), m_min(min), m_max(max), m_roomKinds(roomKinds), m_draw(draw)
    {
    }

    // Returns the outermost rooms of the part, which the caller needs to join it to its neighbour.
    // Both sides of the part must be at least m_min + 2, or roomIn() has no size to choose from.
    OuterRooms dig(const CellRect& part)
    {
        const bool acrossColumns = part.columns >= part.rows;
        const std::int32_t side = acrossColumns ? part.columns : part.rows;
        // A part stays whole if its longer side is no more than the largest room and its two
        // walls, or too short for two halves of m_min + 2 and a lane of one cell. With m_min 4 the
        // shortest side that splits is 6 + 1 + 6 = 13.
        if (side <= m_max + 2 || side < 2 * m_min + 5) {
            const CellRect room = roomIn(part);
            fill(room, m_roomKinds.floor);
            return {room, room, room, room};
        }
        // Each side of the split keeps a room and a wall on either side of it.
        const std::int32_t first = m_min + 2 + pick(side - 2 * m_min - 4);
        // With m_min 4 and a side of 20, pick() gives 0 to 7, so the first half gets 6 to 13 cells
        // and the second, after the lane, 13 to 6.
        if (acrossColumns) {
            const std::int32_t lane = part.left + first;
            const OuterRooms a = dig({part.top, part.left, part.rows, first});
            const OuterRooms b = dig({part.top, lane + 1, part.rows, part.columns - first - 1});
            // The corridor leaves from the middle row of the room, the upper one of two: 4 rows
            // from row 10 give row 11.
            const std::int32_t fromRow = a.right.top + (a.right.rows - 1) / 2;
            const std::int32_t toRow = b.left.top + (b.left.rows - 1) / 2;
            // This room reaches furthest right in its half, so no other room of that half lies
            // between it and the lane. With right() 5 and the lane at 9, columns 6 to 9 are
            // filled.
            fill({fromRow, a.right.right() + 1, 1, lane - a.right.right()}, m_roomKinds.floor);
            fill({std::min(fromRow, toRow), lane, std::abs(toRow - fromRow) + 1, 1},
                 m_roomKinds.floor);
            fill({toRow, lane, 1, b.left.left - lane}, m_roomKinds.floor);
            // The doors come after the corridor, whose floor covers the same cells. The wall
            // around each room keeps them beside the lane, not in it.
            m_kinds.set(fromRow, a.right.right() + 1, m_roomKinds.door);
            m_kinds.set(toRow, b.left.left - 1, m_roomKinds.door);
            return outerOf(a, b);
        }
        // The same split and corridor with rows and columns exchanged: the lane is now a row.
        const std::int32_t lane = part.top + first;
        const OuterRooms a = dig({part.top, part.left, first, part.columns});
        const OuterRooms b = dig({lane + 1, part.left, part.rows - first - 1, part.columns});
        const std::int32_t fromColumn = a.bottom.left + (a.bottom.columns - 1) / 2;
        const std::int32_t toColumn = b.top.left + (b.top.columns - 1) / 2;
        fill({a.bottom.bottom() + 1, fromColumn, lane - a.bottom.bottom(), 1}, m_roomKinds.floor);
        fill({lane, std::min(fromColumn, toColumn), 1, std::abs(toColumn - fromColumn) + 1},
             m_roomKinds.floor);
        fill({lane, toColumn, b.top.top - lane, 1}, m_roomKinds.floor);
        m_kinds.set(a.bottom.bottom() + 1, fromColumn, m_roomKinds.door);
        m_kinds.set(b.top.top - 1, toColumn, m_roomKinds.door);
        return outerOf(a, b);
    }

private:
    // One of choices values, 0 up, by the draw's scaling of the next word.
    std::int32_t pick(std::int32_t choices)
    {
        // The word is below 2^32, so the result stays below choices: 8 choices and the word 2^31
        // give 4. There must be at least one choice, and even a single one uses up a word.
        return static_cast<std::int32_t>(
            (std::uint64_t{m_draw.nextWord()} * static_cast<std::uint64_t>(choices)) >> 32);
    }

    CellRect roomIn(const CellRect& part)
    {
        // The 2 leaves a wall cell on each side. In a part of 10 rows with sizes from 4 to 6, a
        // room of 5 rows starts 1 to 4 rows down, so its last row is at most 8 and row 9 stays
        // free.
        const std::int32_t rows = m_min + pick(std::min(m_max, part.rows - 2) - m_min + 1);
        const std::int32_t columns = m_min + pick(std::min(m_max, part.columns - 2) - m_min + 1);
        const std::int32_t top = part.top + 1 + pick(part.rows - 2 - rows + 1);
        const std::int32_t left = part.left + 1 + pick(part.columns - 2 - columns + 1);
        return {top, left, rows, columns};
    }

    void fill(const CellRect& rect, std::uint32_t kind)
    {
        for (std::int32_t row = rect.top; row <= rect.bottom(); ++row) {
            for (std::int32_t column = rect.left; column <= rect.right(); ++column) {
                m_kinds.set(row, column, kind);
            }
        }
    }

    KindGrid& m_kinds;
    std::int32_t m_min;
    std::int32_t m_max;
    RoomKinds m_roomKinds;
    TileDraw& m_draw;
};

} // namespace

bool roomsFit(const CellRect& area, std::uint32_t min) noexcept
{
    // Added in 64 bits, since a min near the top of the 32-bit range would wrap to a small number
    // and seem to fit.
    const std::int64_t needed = std::int64_t{min} + 2;
    return area.rows >= needed && area.columns >= needed;
}

// The area must pass roomsFit() for the same min, and max must not be below min. Only floor and
// door cells are written; the others keep the kind the caller gave them.
void digRooms(KindGrid& kinds, const CellRect& area, std::uint32_t min, std::uint32_t max,
              RoomKinds roomKinds, TileDraw& draw)
{
    Digger digger(kinds, static_cast<std::int32_t>(min), static_cast<std::int32_t>(max), roomKinds,
                  draw);
    // The outermost rooms are dropped, as the whole area has no neighbour to be joined to.
    static_cast<void>(digger.dig(area));
}

} // namespace gridora
