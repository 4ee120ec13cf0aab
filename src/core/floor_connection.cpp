// SPDX-License-Identifier: MIT

#include "core/floor_connection.h"

#include "core/grid_steps.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace gridora {
namespace {

// The cells a search marked, so that they can be unmarked one by one; past
// this many, clearing the rows the search went over is the cheaper way.
constexpr std::size_t kMaxListedMarks = std::size_t{1} << 16;
// The most cells of a search's layer that are listed; a larger layer is
// found again in the marks, a word at a time.
constexpr std::size_t kMaxListedLayer = std::size_t{1} << 18;
// The most runs of a searched region that are listed for unmarking.
constexpr std::size_t kMaxListedRuns = std::size_t{1} << 15;
// The mark of a searched region's own cells, which are floor: no distance.
constexpr std::uint32_t kRegionMark = 1;

// A mark holds a cell's distance modulo 3, plus one (0 is unmarked): the
// way back from a cell at distance d takes the neighbour at d - 1, and no
// other neighbour is at d - 1 + 3k, since each neighbour of a searched cell
// is within one step of it.
std::uint32_t markOf(std::uint64_t distance)
{
    return static_cast<std::uint32_t>(1 + distance % 3);
}

// The floor in a round is of three kinds: waiting for its turn, alone (done,
// but not one with the largest region yet) and joined (the largest region
// and all that a passage made one with it). The region being searched from
// is alone, its cells marked, so that no round goes over the largest region
// again: only the alone floor is sorted into the next round's regions.
class Connection {
public:
    Connection(KindGrid& kinds, KindGrid& marks, std::uint32_t alone, std::uint32_t waiting,
               std::uint32_t joined, const BorderRing& ring)
        : m_kinds(kinds), m_marks(marks), m_alone(alone), m_waiting(waiting), m_joined(joined),
          m_ring(ring)
    {
    }

    struct Regions {
        std::uint64_t cells = 0;
        std::uint64_t count = 0;
    };

    // The regions of the alone floor, made waiting, and the joined floor,
    // one region; the largest of them (the first in row-major order of its
    // first cell, of those as large) is made joined, the rest waiting.
    Regions sortRegions()
    {
        Regions regions;
        std::optional<GridCell> largest;
        std::uint64_t largestSize = 0;
        std::size_t largestAt = 0;
        for (std::size_t at = m_kinds.find(0, m_alone); at < m_kinds.cells();
             at = m_kinds.find(at + 1, m_alone)) {
            const std::uint64_t size =
                floodRuns(m_kinds, cellAt(at), m_alone, m_waiting, m_pending);
            regions.cells += size;
            ++regions.count;
            if (size > largestSize) {
                largest = cellAt(at);
                largestSize = size;
                largestAt = at;
            }
        }
        if (m_joinedCells > 0) {
            regions.cells += m_joinedCells;
            ++regions.count;
            const std::size_t first = m_kinds.find(0, m_joined);
            if (largestSize > m_joinedCells ||
                (largestSize == m_joinedCells && largestAt < first)) {
                floodRuns(m_kinds, cellAt(first), m_joined, m_waiting, m_pending);
            } else {
                largest.reset();
            }
        }
        if (largest) {
            m_joinedCells = floodRuns(m_kinds, *largest, m_waiting, m_joined, m_pending);
        }
        return regions;
    }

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
        return kind == m_waiting || kind == m_alone || kind == m_joined;
    }

    // Carves the passage from the region of seed to the nearest floor
    // outside it, and makes them alone, or joined where they touch the
    // joined floor; returns the cells carved.
    std::uint64_t join(GridCell seed)
    {
        // A layer of the search: the cells listed, or, once there are too many
        // to list, every cell marked with its distance, found in the marks.
        std::vector<GridCell>& layer = m_layer;
        std::vector<GridCell>& nextLayer = m_nextLayer;
        layer.clear();
        nextLayer.clear();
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
        // Floor beside the region is a passage of this round, which joined it
        // already.
        bool reached = false;
        bool joined = false;
        // The region itself is at distance 0, and its passable neighbours at 1.
        takeRegion(seed, [&](GridCell next) {
            const std::size_t at = indexOf(m_kinds, next);
            const std::uint32_t kind = m_kinds.at(at);
            if (isFloor(kind)) {
                reached = true;
                joined = joined || kind == m_joined;
            } else if (m_marks.at(at) == 0 && !m_ring.contains(next.row, next.column)) {
                reach(next, 1);
            }
        });
        std::optional<GridCell> end;
        std::uint64_t distance = 1;
        const auto columns = static_cast<std::size_t>(m_kinds.columns());
        const bool ringed = m_ring.width > 0;
        // A marked cell is the region's own floor or searched already.
        const auto visit = [&](std::size_t at, GridCell next) {
            if (m_marks.at(at) != 0) {
                return;
            }
            if (isFloor(m_kinds.at(at))) {
                if (!end || before(next, *end)) {
                    end = next;
                }
            } else if (!ringed || !m_ring.contains(next.row, next.column)) {
                reach(next, distance + 1);
            }
        };
        // The neighbours in the order above, left, right, below.
        const auto expand = [&](GridCell cell) {
            const std::size_t at = indexOf(m_kinds, cell);
            if (cell.row > 0) {
                visit(at - columns, {cell.row - 1, cell.column});
            }
            if (cell.column > 0) {
                visit(at - 1, {cell.row, cell.column - 1});
            }
            if (static_cast<std::size_t>(cell.column) + 1 < columns) {
                visit(at + 1, {cell.row, cell.column + 1});
            }
            if (cell.row + 1 < m_kinds.rows()) {
                visit(at + columns, {cell.row + 1, cell.column});
            }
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
                // the search then. The region's own cells are marked too.
                const KindGrid::Spread wanted = m_marks.spread(markOf(distance));
                const std::size_t last = m_marks.index(m_lastRow, m_marks.columns() - 1) + 1;
                for (std::size_t at = m_marks.find(m_marks.index(m_firstRow, 0), wanted, last);
                     at < last; at = m_marks.find(at + 1, wanted, last)) {
                    if (!isFloor(m_kinds.at(at))) {
                        expand(cellAt(at));
                    }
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
            std::vector<GridCell> passage;
            GridCell cell = *end;
            for (std::uint64_t back = distance - 1; back >= 1; --back) {
                cell = stepBack(cell, back);
                passage.push_back(cell);
            }
            for (const GridCell step : passage) {
                m_kinds.set(step.row, step.column, m_alone);
            }
            carved = passage.size();
            // The floor the passage touches, the end and any as near, is one
            // with the region now.
            for (const GridCell step : passage) {
                forEachNeighbour(m_kinds, step, [&](GridCell next) {
                    const std::uint32_t kind = m_kinds.at(next.row, next.column);
                    if (kind == m_waiting) {
                        floodRuns(m_kinds, next, m_waiting, m_alone, m_pending,
                                  [&](GridCell beside) {
                                      joined = joined ||
                                               m_kinds.at(beside.row, beside.column) == m_joined;
                                  });
                    } else if (kind == m_joined) {
                        joined = true;
                    }
                });
            }
        }
        unmark();
        // Alone floor never touches the joined: what comes to touch it is
        // joined at once, with all the alone floor it touches.
        if (joined) {
            m_joinedCells += floodRuns(m_kinds, seed, m_alone, m_joined, m_pending);
        }
        return carved;
    }

    // Makes the waiting region of seed alone and marks its cells; beside(cell)
    // is called for each 4-neighbour of the region, once or more.
    template <typename Beside> void takeRegion(GridCell seed, Beside&& beside)
    {
        const auto columns = static_cast<std::size_t>(m_kinds.columns());
        const KindGrid::Spread waiting = m_kinds.spread(m_waiting);
        const KindGrid::Spread alone = m_kinds.spread(m_alone);
        const KindGrid::Spread own = m_marks.spread(kRegionMark);
        m_pending.push_back(seed);
        while (!m_pending.empty()) {
            const GridCell cell = m_pending.back();
            m_pending.pop_back();
            const std::size_t at = indexOf(m_kinds, cell);
            if (m_kinds.at(at) != m_waiting) {
                continue;
            }
            const std::size_t rowStart = m_kinds.index(cell.row, 0);
            const std::size_t left = m_kinds.runStart(at, waiting, rowStart) - rowStart;
            const std::size_t right = m_kinds.findOther(at, waiting, rowStart + columns) - rowStart;
            m_kinds.fill(rowStart + left, rowStart + right, alone);
            m_marks.fill(rowStart + left, rowStart + right, own);
            touchRow(cell.row);
            if (m_runs.size() < kMaxListedRuns) {
                m_runs.emplace_back(rowStart + left, rowStart + right);
            } else {
                m_overflowed = true;
            }
            if (left > 0) {
                beside(GridCell{cell.row, static_cast<std::int32_t>(left - 1)});
            }
            if (right < columns) {
                beside(GridCell{cell.row, static_cast<std::int32_t>(right)});
            }
            for (const std::int32_t row : {cell.row - 1, cell.row + 1}) {
                if (row < 0 || row >= m_kinds.rows()) {
                    continue;
                }
                const std::size_t base = m_kinds.index(row, 0);
                const std::size_t end = base + right;
                for (std::size_t next = base + left; next < end;) {
                    const std::uint32_t kind = m_kinds.at(next);
                    if (kind == m_waiting) {
                        m_pending.push_back({row, static_cast<std::int32_t>(next - base)});
                        next = m_kinds.findOther(next, waiting, end);
                    } else if (kind == m_alone) {
                        // The region's own cells, taken already, or another's,
                        // which a passage of this round brought beside it.
                        const std::size_t stop = m_kinds.findOther(next, alone, end);
                        const std::size_t other = m_marks.findOther(next, own, stop);
                        if (other < stop) {
                            beside(GridCell{row, static_cast<std::int32_t>(other - base)});
                        }
                        next = stop;
                    } else {
                        beside(GridCell{row, static_cast<std::int32_t>(next - base)});
                        ++next;
                    }
                }
            }
        }
    }

    // The rows that hold marks lie from m_firstRow to m_lastRow.
    void touchRow(std::int32_t row) noexcept
    {
        m_firstRow = std::min(m_firstRow, row);
        m_lastRow = std::max(m_lastRow, row);
    }

    void mark(GridCell cell, std::uint64_t distance)
    {
        touchRow(cell.row);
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
            m_marks.fill(m_marks.index(m_firstRow, 0),
                         m_marks.index(m_lastRow, m_marks.columns() - 1) + 1, 0);
        } else {
            for (const GridCell cell : m_listed) {
                m_marks.set(cell.row, cell.column, 0);
            }
            for (const auto& [first, last] : m_runs) {
                m_marks.fill(first, last, 0);
            }
        }
        m_listed.clear();
        m_runs.clear();
        m_overflowed = false;
        m_firstRow = std::numeric_limits<std::int32_t>::max();
        m_lastRow = -1;
    }

    KindGrid& m_kinds;
    KindGrid& m_marks;
    std::uint32_t m_alone;
    std::uint32_t m_waiting;
    std::uint32_t m_joined;
    BorderRing m_ring;
    std::uint64_t m_joinedCells = 0;
    std::deque<GridCell> m_pending;
    std::vector<GridCell> m_listed;
    // A search's layers, kept for their room from one search to the next.
    std::vector<GridCell> m_layer;
    std::vector<GridCell> m_nextLayer;
    std::vector<std::pair<std::size_t, std::size_t>> m_runs;
    bool m_overflowed = false;
    std::int32_t m_firstRow = std::numeric_limits<std::int32_t>::max();
    std::int32_t m_lastRow = -1;
};

} // namespace

FloorJoin connectFloor(KindGrid& kinds, KindGrid& marks, std::uint32_t floor, std::uint32_t waiting,
                       std::uint32_t done, const BorderRing& ring)
{
    FloorJoin result;
    // The floor's own kind is the alone floor: before the first round, all
    // of it.
    Connection connection(kinds, marks, floor, waiting, done, ring);
    Connection::Regions regions = connection.sortRegions();
    result.floorCells = regions.cells;
    while (regions.count > 1) {
        result.carvedCells += connection.round();
        const std::uint64_t before = regions.count;
        regions = connection.sortRegions();
        if (regions.count >= before) {
            // No passage can be carved: a region walled in by the ring.
            break;
        }
    }
    return result;
}

} // namespace gridora
