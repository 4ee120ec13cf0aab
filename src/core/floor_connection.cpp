// SPDX-License-Identifier: MIT

#include "core/floor_connection.h"

#include "core/grid_steps.h"

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace gridora {
namespace {

// The cells a search marked, so that they can be unmarked one by one; past
// this many, clearing the whole grid is the cheaper way.
constexpr std::size_t kMaxListedMarks = std::size_t{1} << 18;
// The most cells of a search's layer that are listed; a larger layer is
// found again in the marks, a word at a time.
constexpr std::size_t kMaxListedLayer = std::size_t{1} << 17;

// A mark holds a cell's distance modulo 3, plus one (0 is unmarked): the
// way back from a cell at distance d takes the neighbour at d - 1, and no
// other neighbour is at d - 1 + 3k, since each neighbour of a searched cell
// is within one step of it.
std::uint32_t markOf(std::uint64_t distance)
{
    return static_cast<std::uint32_t>(1 + distance % 3);
}

// The floor in a round is of three kinds: waiting for its turn, done (the
// largest region, and what a passage of the round reached), and the region
// whose passage is being searched for, which takes the floor's own kind.
class Connection {
public:
    Connection(KindGrid& kinds, KindGrid& marks, std::uint32_t searching, std::uint32_t waiting,
               std::uint32_t done, const BorderRing& ring)
        : m_kinds(kinds), m_marks(marks), m_searching(searching), m_waiting(waiting), m_done(done),
          m_ring(ring)
    {
    }

    struct Regions {
        std::uint64_t cells = 0;
        std::uint64_t count = 0;
    };

    // The regions of kind from, made waiting, but for the largest (the first
    // in row-major order of those as large), made done. Each region is made
    // done as it is found and waiting once a larger one is, so that the
    // largest, most of the floor, is gone over once.
    Regions sortRegions(std::uint32_t from)
    {
        Regions regions;
        std::optional<GridCell> largest;
        std::uint64_t largestSize = 0;
        for (std::size_t at = m_kinds.find(0, from); at < m_kinds.cells();
             at = m_kinds.find(at + 1, from)) {
            const GridCell seed = cellAt(at);
            const std::uint64_t size = floodRuns(m_kinds, seed, from, m_done, m_pending);
            regions.cells += size;
            ++regions.count;
            if (size > largestSize) {
                if (largest) {
                    floodRuns(m_kinds, *largest, m_done, m_waiting, m_pending);
                }
                largest = seed;
                largestSize = size;
            } else {
                floodRuns(m_kinds, seed, m_done, m_waiting, m_pending);
            }
        }
        return regions;
    }

    // The done floor of a round is the next round's to sort, and the kind of
    // the region searched for, free then, the next round's done.
    void swapDone() noexcept { std::swap(m_done, m_searching); }
    [[nodiscard]] std::uint32_t searching() const noexcept { return m_searching; }

    // One round: each waiting region in row-major order joins the nearest
    // floor outside it, unless a passage has reached it; returns the cells
    // carved.
    std::uint64_t round()
    {
        std::uint64_t carved = 0;
        for (std::size_t at = m_kinds.find(0, m_waiting); at < m_kinds.cells();
             at = m_kinds.find(at, m_waiting)) {
            carved += join(cellAt(at));
        }
        return carved;
    }

private:
    [[nodiscard]] GridCell cellAt(std::size_t at) const
    {
        const auto columns = static_cast<std::size_t>(m_kinds.columns());
        return {static_cast<std::int32_t>(at / columns), static_cast<std::int32_t>(at % columns)};
    }

    [[nodiscard]] bool isFloor(std::uint32_t kind) const noexcept
    {
        return kind == m_waiting || kind == m_done || kind == m_searching;
    }

    // Carves the passage from the region of seed to the nearest floor
    // outside it, and makes them done; returns the cells carved.
    std::uint64_t join(GridCell seed)
    {
        // A layer of the search: the cells listed, or, once there are too many
        // to list, every cell marked with its distance, found in the marks.
        std::vector<GridCell> layer;
        std::vector<GridCell> nextLayer;
        bool scanned = false;
        bool nextScanned = false;
        const auto reach = [&](GridCell cell, std::uint64_t distance) {
            mark(cell, distance);
            if (nextLayer.size() < kMaxListedLayer) {
                nextLayer.push_back(cell);
            } else {
                nextScanned = true;
            }
        };
        bool reached = false;
        // The region itself is at distance 0, and its passable neighbours at 1.
        floodRuns(m_kinds, seed, m_waiting, m_searching, m_pending, [&](GridCell next) {
            const std::size_t at = indexOf(m_kinds, next);
            const std::uint32_t kind = m_kinds.at(at);
            if (kind == m_done) {
                // A passage of this round, which joined it already.
                reached = true;
            } else if (m_marks.at(at) == 0 && !m_ring.contains(next.row, next.column)) {
                reach(next, 1);
            }
        });
        std::optional<GridCell> end;
        std::uint64_t distance = 1;
        const auto expand = [&](GridCell cell) {
            forEachNeighbour(m_kinds, cell, [&](GridCell next) {
                const std::size_t at = indexOf(m_kinds, next);
                const std::uint32_t kind = m_kinds.at(at);
                if (kind == m_waiting || kind == m_done) {
                    if (!end || before(next, *end)) {
                        end = next;
                    }
                } else if (kind != m_searching && m_marks.at(at) == 0 &&
                           !m_ring.contains(next.row, next.column)) {
                    reach(next, distance + 1);
                }
            });
        };
        for (; !reached && !end; ++distance) {
            layer.swap(nextLayer);
            nextLayer.clear();
            scanned = nextScanned;
            nextScanned = false;
            if (layer.empty() && !scanned) {
                break;
            }
            if (scanned) {
                // Cells marked 3k steps nearer come too: their neighbours are
                // all marked, and a floor cell beside them would have ended
                // the search then.
                const std::uint32_t wanted = markOf(distance);
                for (std::size_t at = m_marks.find(0, wanted); at < m_marks.cells();
                     at = m_marks.find(at + 1, wanted)) {
                    expand(cellAt(at));
                }
            } else {
                for (const GridCell cell : layer) {
                    expand(cell);
                }
            }
        }
        std::uint64_t carved = 0;
        if (end) {
            // The loop stepped past the layer that reached the end.
            GridCell cell = *end;
            for (std::uint64_t back = distance - 1; back >= 1; --back) {
                cell = stepBack(cell, back);
                m_kinds.set(cell.row, cell.column, m_done);
                ++carved;
            }
            if (m_kinds.at(end->row, end->column) == m_waiting) {
                floodRuns(m_kinds, *end, m_waiting, m_done, m_pending);
            }
        }
        unmark();
        floodRuns(m_kinds, seed, m_searching, m_done, m_pending);
        return carved;
    }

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
            if (!found && !isFloor(m_kinds.at(at)) && m_marks.at(at) == wanted) {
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
    std::uint32_t m_searching;
    std::uint32_t m_waiting;
    std::uint32_t m_done;
    BorderRing m_ring;
    std::deque<GridCell> m_pending;
    std::vector<GridCell> m_listed;
    bool m_overflowed = false;
};

} // namespace

FloorJoin connectFloor(KindGrid& kinds, KindGrid& marks, std::uint32_t floor, std::uint32_t waiting,
                       std::uint32_t done, const BorderRing& ring)
{
    FloorJoin result;
    Connection connection(kinds, marks, floor, waiting, done, ring);
    Connection::Regions regions = connection.sortRegions(floor);
    result.floorCells = regions.cells;
    while (regions.count > 1) {
        result.carvedCells += connection.round();
        const std::uint64_t before = regions.count;
        connection.swapDone();
        regions = connection.sortRegions(connection.searching());
        if (regions.count >= before) {
            // No passage can be carved: a region walled in by the ring.
            break;
        }
    }
    return result;
}

} // namespace gridora
