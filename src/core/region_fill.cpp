// SPDX-License-Identifier: MIT

#include "core/region_fill.h"

#include "core/grid_steps.h"

#include <deque>
#include <vector>

namespace gridora {
namespace {

// Finds the regions of one kind by flood fill in a first pass over the map, notes which small ones
// are to change and to what, and repaints those in a second pass. The first pass leaves the kinds
// as they are, so each choice rests on the map as it came in. The marks link the two passes: after
// the first each cell is marked, and the second unmarks each cell it repaints. For each region to
// change only its first cell in row-major order and its new kind are kept, since flooding again
// from there finds the rest.
struct Refill {
    GridCell seed;
    std::uint32_t kind;
};

} // namespace

std::uint64_t fillSmallRegions(KindGrid& kinds, KindGrid& marks, std::uint64_t below,
                               const BorderRing& ring, std::uint32_t kindCount)
{
    std::vector<Refill> refills;
    // One counter for each kind, shared by all regions. sideKinds lists the counters in use, so
    // that resetting them costs the kinds met and not kindCount; each kind on the map must be
    // below kindCount.
    std::vector<std::uint64_t> sides(kindCount, 0);
    std::vector<std::uint32_t> sideKinds;
    std::deque<GridCell> queue;
    for (std::int32_t row = 0; row < kinds.rows(); ++row) {
        for (std::int32_t column = 0; column < kinds.columns(); ++column) {
            if (marks.at(row, column) != 0) {
                continue;
            }
            const GridCell seed{row, column};
            const std::uint32_t kind = kinds.at(row, column);
            std::uint64_t size = 0;
            bool inRing = false;
            // A cell is marked when queued, not when taken, so that one reached from two
            // neighbours is queued and counted once.
            marks.set(row, column, 1);
            queue.push_back(seed);
            while (!queue.empty()) {
                const GridCell cell = queue.front();
                queue.pop_front();
                ++size;
                inRing = inRing || ring.contains(cell.row, cell.column);
                forEachNeighbour(kinds, cell, [&](GridCell next) {
                    const std::size_t at = indexOf(kinds, next);
                    const std::uint32_t other = kinds.at(at);
                    if (other != kind) {
                        if (sides[other]++ == 0) {
                            sideKinds.push_back(other);
                        }
                    } else if (marks.at(at) == 0) {
                        marks.set(at, 1);
                        queue.push_back(next);
                    }
                });
            }
            std::uint32_t best = kind;
            std::uint64_t bestSides = 0;
            // The first kind met has at least one side and so beats the starting 0. With kinds 5
            // and 2 at three sides each, 2 wins whichever was met first.
            for (const std::uint32_t other : sideKinds) {
                const std::uint64_t count = sides[other];
                if (count > bestSides || (count == bestSides && other < best)) {
                    best = other;
                    bestSides = count;
                }
                sides[other] = 0;
            }
            sideKinds.clear();
            // bestSides is 0 where a region meets no other kind, as on a map of one kind: there is
            // nothing to take, so it stays.
            if (size < below && !inRing && bestSides > 0) {
                refills.push_back({seed, best});
            }
        }
    }

    // Each region again from its first cell, over the cells of its kind still
    // marked: a cell given its new kind loses its mark, so that a region
    // filled before is never taken for a part of the next.
    std::uint64_t changed = 0;
    for (const Refill& refill : refills) {
        const std::uint32_t kind = kinds.at(refill.seed.row, refill.seed.column);
        // The seed's old kind is read above before this overwrites it, as the flood below still
        // has to match it.
        kinds.set(refill.seed.row, refill.seed.column, refill.kind);
        marks.set(refill.seed.row, refill.seed.column, 0);
        queue.push_back(refill.seed);
        while (!queue.empty()) {
            const GridCell cell = queue.front();
            queue.pop_front();
            ++changed;
            forEachNeighbour(kinds, cell, [&](GridCell next) {
                const std::size_t at = indexOf(kinds, next);
                if (kinds.at(at) == kind && marks.at(at) != 0) {
                    kinds.set(at, refill.kind);
                    marks.set(at, 0);
                    queue.push_back(next);
                }
            });
        }
    }
    marks.clear();
    return changed;
}

} // namespace gridora
