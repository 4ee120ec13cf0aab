// SPDX-License-Identifier: MIT

#include "core/floor_connection.h"

#include "core/grid_steps.h"

#include <deque>
#include <optional>
#include <vector>

namespace gridora {
namespace {

// The cells a search marked, so that they can be unmarked one by one; past
// this many, clearing the whole grid is the cheaper way.
constexpr std::size_t kMaxListedMarks = std::size_t{1} << 18;

// A mark holds a cell's distance modulo 3, plus one (0 is unmarked): the
// way back from a cell at distance d takes the neighbour at d - 1, and no
// other neighbour is at d - 1 + 3k, since each neighbour of a searched cell
// is within one step of it.
std::uint32_t markOf(std::uint64_t distance)
{
    return static_cast<std::uint32_t>(1 + distance % 3);
}

class Connection {
public:
    Connection(KindGrid& kinds, KindGrid& marks, std::uint32_t floor, std::uint32_t joined,
               const BorderRing& ring)
        : m_kinds(kinds), m_marks(marks), m_floor(floor), m_joined(joined), m_ring(ring)
    {
    }

    // Joins the largest region of kind floor and leaves every other floor
    // cell unjoined; returns the floor's cells. Each region is joined as it
    // is found and unjoined again once a larger one is, so that the largest,
    // most of the floor, is gone over once.
    std::uint64_t joinLargest(std::uint32_t floor)
    {
        std::optional<GridCell> largest;
        std::uint64_t largestSize = 0;
        std::uint64_t floorCells = 0;
        for (std::size_t at = m_kinds.find(0, floor); at < m_kinds.cells();
             at = m_kinds.find(at + 1, floor)) {
            const GridCell seed = cellAt(at);
            const std::uint64_t size = floodRuns(m_kinds, seed, floor, m_joined, m_pending);
            floorCells += size;
            if (size > largestSize) {
                if (largest) {
                    floodRuns(m_kinds, *largest, m_joined, m_floor, m_pending);
                }
                largest = seed;
                largestSize = size;
            } else {
                floodRuns(m_kinds, seed, m_joined, m_floor, m_pending);
            }
        }
        return floorCells;
    }

    [[nodiscard]] GridCell cellAt(std::size_t at) const
    {
        const auto columns = static_cast<std::size_t>(m_kinds.columns());
        return {static_cast<std::int32_t>(at / columns), static_cast<std::int32_t>(at % columns)};
    }

    void joinRegion(GridCell seed) { floodRuns(m_kinds, seed, m_floor, m_joined, m_pending); }

    // Carves the passage from the region of seed to the joined floor, and
    // joins them; returns the cells carved.
    std::uint64_t join(GridCell seed)
    {
        std::vector<GridCell> layer;
        std::vector<GridCell> nextLayer;
        // The region itself, at distance 0, and its passable neighbours at 1.
        mark(seed, 0);
        m_queue.push_back(seed);
        while (!m_queue.empty()) {
            const GridCell cell = m_queue.front();
            m_queue.pop_front();
            forEachNeighbour(m_kinds, cell, [&](GridCell next) {
                const std::size_t at = indexOf(m_kinds, next);
                if (m_marks.at(at) != 0) {
                    return;
                }
                const std::uint32_t kind = m_kinds.at(at);
                if (kind == m_floor) {
                    mark(next, 0);
                    m_queue.push_back(next);
                } else if (kind != m_joined && !m_ring.contains(next.row, next.column)) {
                    mark(next, 1);
                    layer.push_back(next);
                }
            });
        }
        std::optional<GridCell> end;
        std::uint64_t distance = 1;
        for (; !end && !layer.empty(); ++distance) {
            for (const GridCell cell : layer) {
                forEachNeighbour(m_kinds, cell, [&](GridCell next) {
                    const std::size_t at = indexOf(m_kinds, next);
                    const std::uint32_t kind = m_kinds.at(at);
                    if (kind == m_joined) {
                        if (!end || before(next, *end)) {
                            end = next;
                        }
                    } else if (m_marks.at(at) == 0 &&
                               (kind == m_floor || !m_ring.contains(next.row, next.column))) {
                        mark(next, distance + 1);
                        nextLayer.push_back(next);
                    }
                });
            }
            layer.swap(nextLayer);
            nextLayer.clear();
        }
        std::uint64_t carved = 0;
        if (end) {
            // The loop stepped past the layer that reached the end.
            GridCell cell = *end;
            for (std::uint64_t back = distance - 1; back >= 1; --back) {
                cell = stepBack(cell, back);
                if (m_kinds.at(cell.row, cell.column) != m_floor) {
                    m_kinds.set(cell.row, cell.column, m_floor);
                    ++carved;
                }
            }
        }
        unmark();
        joinRegion(seed);
        return carved;
    }

private:
    void mark(GridCell cell, std::uint64_t distance)
    {
        m_marks.set(cell.row, cell.column, markOf(distance));
        if (m_listed.size() < kMaxListedMarks) {
            m_listed.push_back(cell);
        } else {
            m_overflowed = true;
        }
    }

    // The neighbour of cell at distance, where cell is one step further.
    GridCell stepBack(GridCell cell, std::uint64_t distance) const
    {
        const std::uint32_t wanted = markOf(distance);
        std::optional<GridCell> found;
        forEachNeighbour(m_kinds, cell, [&](GridCell next) {
            const std::size_t at = indexOf(m_kinds, next);
            if (!found && m_kinds.at(at) != m_joined && m_marks.at(at) == wanted) {
                found = next;
            }
        });
        return *found;
    }

    void unmark()
    {
        if (m_overflowed) {
            m_marks.clear();
        } else {
            for (const GridCell cell : m_listed) {
                m_marks.set(cell.row, cell.column, 0);
            }
        }
        m_listed.clear();
        m_overflowed = false;
    }

    KindGrid& m_kinds;
    KindGrid& m_marks;
    std::uint32_t m_floor;
    std::uint32_t m_joined;
    BorderRing m_ring;
    std::deque<GridCell> m_queue;
    std::vector<GridCell> m_pending;
    std::vector<GridCell> m_listed;
    bool m_overflowed = false;
};

} // namespace

FloorJoin connectFloor(KindGrid& kinds, KindGrid& marks, std::uint32_t floor,
                       std::uint32_t unjoined, std::uint32_t joined, const BorderRing& ring)
{
    FloorJoin result;
    Connection connection(kinds, marks, unjoined, joined, ring);
    result.floorCells = connection.joinLargest(floor);
    for (std::size_t at = kinds.find(0, unjoined); at < kinds.cells();
         at = kinds.find(at, unjoined)) {
        result.carvedCells += connection.join(connection.cellAt(at));
    }
    return result;
}

} // namespace gridora
