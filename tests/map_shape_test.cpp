// SPDX-License-Identifier: MIT

#include "core/draw_rule.h"
#include "core/kind_weights.h"
#include "core/majority_smoothing.h"
#include "core/map_shape.h"
#include "core/row_format.h"
#include "core/shaped_rows.h"
#include "core/tile_draw.h"
#include "core/tile_kinds.h"
#include "support/reference_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace gridora {
namespace {

using Grid = std::vector<std::vector<std::int64_t>>;

// Keeps the map a format is fed, cell by cell.
class RecordedMap final : public RowFormat {
public:
    // Appends to the last row, opening one first if none is open, so a row that arrives in several
    // runs still ends up as one row of the grid.
    void kinds(KindRun run) override
    {
        if (m_rowOpen == false) {
            grid.emplace_back();
            m_rowOpen = true;
        }
        run.forEachTileNumber([this](std::int32_t value) { grid.back().push_back(value); });
    }
    void endRow() override
    {
        // A row that got no runs still counts: an empty one is added here. A 3 x 0 map thus
        // becomes three empty rows, not an empty grid.
        if (!m_rowOpen) {
            grid.emplace_back();
        }
        m_rowOpen = false;
    }

    Grid grid;

private:
    // True from a row's first run until endRow(), which clears it for the next row.
    bool m_rowOpen = false;
};

// Streams a map through the code under test and returns it whole. The skip comes off the freshly
// seeded draw first, as the references do with their engine, so both sides start at the same word.
Grid shapedMap(std::uint32_t seed, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
               const MapShape& shape, std::uint64_t skip = 0)
{
    TileDraw draw(seed);
    draw.discard(skip);
    RecordedMap map;
    streamShapedRows(map, rows, columns, tiles, shape, draw);
    return map.grid;
}

// The weighted draw the obvious way: the smallest k with r * S < 2^32 * C(k),
// which is r < ceil(2^32 * C(k) / S) for a whole r.
std::int64_t weightedKind(std::uint64_t r, const std::vector<std::uint32_t>& weights)
{
    // The 64-bit start value makes accumulate add in 64 bits; a 32-bit one could wrap with weights
    // near 4294967295.
    const std::uint64_t sum = std::accumulate(weights.begin(), weights.end(), std::uint64_t{0});
    std::uint64_t partial = 0;
    std::int64_t kind = 0;
    // Stops before the last kind, which takes the words that no earlier threshold claims. With {3,
    // 1} a word below 3 * 2^30 = 3221225472 gives 0 and the rest give 1.
    for (; kind + 1 < static_cast<std::int64_t>(weights.size()); ++kind) {
        partial += weights[static_cast<std::size_t>(kind)];
        // Neither side may wrap: r is below 2^32, so the weights must sum to less than 2^32. A
        // zero weight leaves partial as it was, so a word that failed the kind before fails this
        // one too and the kind is passed over.
        if (r * sum < (partial << 32)) {
            break;
        }
    }
    return kind;
}

// Takes one engine word per cell, row by row from the left, which is the order the streamed map
// must match. The row count is cast to an unsigned size, so it must not be negative.
Grid referenceWeighted(std::uint32_t seed, std::int32_t rows, std::int32_t columns,
                       const std::vector<std::uint32_t>& weights, std::uint64_t skip = 0)
{
    std::mt19937 engine(seed);
    engine.discard(skip);
    Grid map(static_cast<std::size_t>(rows));
    for (auto& row : map) {
        for (std::int32_t column = 0; column < columns; ++column) {
            row.push_back(weightedKind(engine(), weights));
        }
    }
    return map;
}

// One pass of the majority rule over a whole map, with a count of each
// number in the block cut to the map.
Grid referenceSmoothed(const Grid& map, std::uint32_t passes)
{
    Grid current = map;
    for (std::uint32_t pass = 0; pass < passes; ++pass) {
        // Each pass writes into a copy and reads the map as the pass before left it. Writing in
        // place would let changed cells influence their neighbours within the same pass.
        Grid next = current;
        const auto rows = static_cast<std::int64_t>(current.size());
        for (std::int64_t y = 0; y < rows; ++y) {
            const auto columns = static_cast<std::int64_t>(current[0].size());
            for (std::int64_t x = 0; x < columns; ++x) {
                // An ordered map, so the search below meets the lowest number first, negative ones
                // included.
                std::map<std::int64_t, int> counts;
                for (std::int64_t dy = -1; dy <= 1; ++dy) {
                    for (std::int64_t dx = -1; dx <= 1; ++dx) {
                        if (y + dy >= 0 && y + dy < rows && x + dx >= 0 && x + dx < columns) {
                            ++counts[current[y + dy][x + dx]];
                        }
                    }
                }
                int most = 0;
                for (const auto& [value, count] : counts) {
                    most = std::max(most, count);
                }
                const std::int64_t own = current[y][x];
                // The cell's own number is in its block, so the lookup finds an entry of at least
                // 1. A cell that ties for the most keeps its number; the lowest of the tied
                // numbers is taken when its own is not among them.
                if (counts[own] == most) {
                    continue;
                }
                for (const auto& [value, count] : counts) {
                    if (count == most) {
                        next[y][x] = value;
                        break;
                    }
                }
            }
        }
        current = next;
    }
    return current;
}

// The regions as the manual states them, every level held whole: the
// level's words, then the coarse grid's words row by row (rows and columns
// from -1), each level's cells from their parents, one smoothing pass.
Grid referenceRegions(std::uint32_t seed, std::int32_t rows, std::int32_t columns,
                      std::int32_t tiles, const std::vector<std::uint32_t>& weights,
                      std::uint32_t size, std::uint64_t skip = 0)
{
    // The keys, then the coarse cells, take their words from this one engine in order. The finer
    // levels hash instead of drawing, so they take no words.
    std::mt19937 engine(seed);
    engine.discard(skip);
    int levels = 0;
    // Size must be a power of two of at least 2: 16 gives four levels. With 1 there would be no
    // level to strip the border from the coarse grid.
    while ((1U << levels) < size) {
        ++levels;
    }
    std::vector<std::uint64_t> keys(static_cast<std::size_t>(levels));
    for (std::uint64_t& key : keys) {
        key = engine();
    }
    // Division rounded up: 97 columns at 16 across make 7 cells.
    const auto cellsAt = [](std::int64_t n, std::int64_t across) {
        return (n + across - 1) / across;
    };
    const TileKinds kinds = tileKindsOf(tiles);
    // Levels as maps from -1; the map itself from 0.
    std::int64_t height = cellsAt(rows, size) + 2;
    // The 2 adds a cell on each side, since a child may copy from its parent's neighbour: 97
    // columns at size 16 give 7 + 2 = 9 cells, numbered -1 to 7.
    std::int64_t width = cellsAt(columns, size) + 2;
    Grid parent(static_cast<std::size_t>(height), std::vector<std::int64_t>(width));
    for (auto& row : parent) {
        for (auto& cell : row) {
            const std::uint64_t r = engine();
            if (weights.empty()) {
                // Both branches leave kind indexes in the cells; kinds.lowest is added once, after
                // the smoothing.
                cell = kinds.indexOf(scaleWord(drawFactor(tiles), static_cast<std::uint32_t>(r)));
                continue;
            }
            cell = weightedKind(r, weights);
        }
    }
    // Plain division rounds toward zero and would make 0 of -1 / 2; the border cell at -1 needs
    // its parent at -1, and (-1 - 1) / 2 gives that.
    const auto floorHalf = [](std::int64_t n) { return n >= 0 ? n / 2 : (n - 1) / 2; };
    for (int level = 1; level <= levels; ++level) {
        const bool last = level == levels;
        const std::int64_t origin = last ? 0 : -1;
        // Map cells covered by one cell of this level: size 16 gives 8, 4, 2 and 1, so the last
        // level has the map's own scale.
        const std::int64_t across = std::int64_t{size} >> level;
        height = last ? rows : cellsAt(rows, across) + 2;
        width = last ? columns : cellsAt(columns, across) + 2;
        Grid child(static_cast<std::size_t>(height), std::vector<std::int64_t>(width));
        for (std::int64_t i = 0; i < height; ++i) {
            for (std::int64_t j = 0; j < width; ++j) {
                const std::int64_t y = i + origin;
                const std::int64_t x = j + origin;
                const std::uint64_t u = static_cast<std::uint64_t>(y + 1);
                const std::uint64_t v = static_cast<std::uint64_t>(x + 1);
                // One 64-bit word serves 16 neighbouring columns of a row, four bits each, so the
                // hash takes v / 16 and not v. The products wrap modulo 2^64, as unsigned
                // arithmetic does. The level's key lets the same position choose differently from
                // level to level.
                std::uint64_t z = (keys[level - 1] << 32) ^ (u * 0x9E3779B97F4A7C15U) ^
                                  ((v / 16) * 0xC2B2AE3D27D4EB4FU);
                z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
                z = (z ^ (z >> 27)) * 0x94D049BB133111EBU;
                z ^= z >> 31;
                // Picks the column's four bits: x = 16 has v = 17, which is block 1 and bits 4 to
                // 7.
                const std::uint64_t choice = (z >> (4 * (v % 16))) % 16;
                const std::int64_t py = floorHalf(y);
                const std::int64_t px = floorHalf(x);
                // The neighbour on the side of the parent where this cell lies: y = 6 is the upper
                // half of parent 3 and looks to 2, y = 7 the lower half and looks to 4. At y = -1
                // the remainder is -1, so the test is against 0, not 1.
                const std::int64_t sy = py + (y % 2 != 0 ? 1 : -1);
                const std::int64_t sx = px + (x % 2 != 0 ? 1 : -1);
                // Choices 0 to 8 copy the parent, 9 to 11 the one above or below, 12 to 14 the one
                // to the left or right and 15 the diagonal one: 9, 3, 3 and 1 in 16, or 3/4 to 1/4
                // along each axis.
                const bool sideRow = (choice >= 9 && choice <= 11) || choice == 15;
                const bool sideColumn = choice >= 12;
                // The 1 turns a position counted from -1 into an index. One border cell suffices:
                // a level of 7 cells reaches position 7, whose parent is 3 and neighbour 4, the
                // last position of the parent level.
                child[i][j] = parent[(sideRow ? sy : py) + 1][(sideColumn ? sx : px) + 1];
            }
        }
        parent = std::move(child);
    }
    Grid map = referenceSmoothed(parent, 1);
    for (auto& row : map) {
        for (auto& cell : row) {
            cell += kinds.lowest;
        }
    }
    return map;
}

struct Shape {
    std::int32_t rows;
    std::int32_t columns;
};

// A single row or column cuts each block on both sides; 97 columns span several of the 16-column
// hash words.
constexpr Shape kShapes[] = {{1, 37}, {41, 1}, {2, 2}, {3, 5}, {64, 97}};

std::string describe(Shape shape, std::int32_t tiles)
{
    return std::to_string(shape.rows) + " x " + std::to_string(shape.columns) + ", T " +
           std::to_string(tiles);
}

TEST(Weights, FollowTheThresholdsExactly)
{
    const std::vector<std::vector<std::uint32_t>> weightLists = {
        {3, 1},
        {50, 30, 20},
        {0, 5, 0, 0, 2, 0, 0, 0, 0, 9}, // zeros, the first and the last among them
        {1, 0},
        {4294967295U, 0, 0},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, // past the counted kinds: the search
    };
    for (const auto& weights : weightLists) {
        for (const Shape shape : kShapes) {
            const auto tiles = static_cast<std::int32_t>(weights.size());
            SCOPED_TRACE(describe(shape, tiles) + ", first weight " + std::to_string(weights[0]));
            MapShape weighted;
            weighted.weights = weights;
            EXPECT_EQ(shapedMap(7, shape.rows, shape.columns, tiles, weighted),
                      referenceWeighted(7, shape.rows, shape.columns, weights));
        }
    }
}

TEST(Weights, ZeroWeightsNeverComeUp)
{
    MapShape shape;
    shape.weights = {0, 1, 0, 1, 0};
    for (const auto& row : shapedMap(3, 50, 50, 5, shape)) {
        for (const std::int64_t cell : row) {
            EXPECT_TRUE(cell == 1 || cell == 3) << cell;
        }
    }
}

TEST(Weights, EqualWeightsGiveTheUniformMap)
{
    for (const std::int32_t tiles : {1, 2, 3, 7, 10, 12, 255, 256, 1000}) {
        // The largest weight, 4294967, times the largest T, 1000, gives 4294967000, so the sum
        // still fits in 32 bits.
        for (const std::uint32_t weight : {1U, 5U, 4294967295U / 1000U}) {
            SCOPED_TRACE("T " + std::to_string(tiles) + ", weight " + std::to_string(weight));
            MapShape shape;
            shape.weights.assign(static_cast<std::size_t>(tiles), weight);
            EXPECT_EQ(shapedMap(11, 17, 29, tiles, shape), test::referenceMap(11, 17, 29, tiles));
            // The words at either side of each threshold.
            const KindWeights kinds(shape.weights);
            for (std::int64_t k = 1; k < tiles; ++k) {
                // The first word of kind k, which is k * 2^32 / T rounded up. For T = 3 and k = 1
                // that is 1431655766: three times the word before it is 2^32 - 1, still kind 0,
                // and this one gives kind 1. Starting at k = 1 keeps edge - 1 from dropping below
                // 0.
                const std::uint64_t edge = ((static_cast<std::uint64_t>(k) << 32) + tiles - 1) /
                                           static_cast<std::uint64_t>(tiles);
                for (const std::uint64_t word : {edge - 1, edge}) {
                    ASSERT_EQ(kinds.kindOf(static_cast<std::uint32_t>(word)),
                              drawnKind(tiles, static_cast<std::uint32_t>(word)))
                        << word;
                }
            }
        }
    }
}

TEST(Weights, SkipAndSeedKeepTheirMeaning)
{
    MapShape shape;
    shape.weights = {2, 7, 1};
    EXPECT_EQ(shapedMap(99, 5, 8, 3, shape, 1234), referenceWeighted(99, 5, 8, {2, 7, 1}, 1234));
    // One word a cell: skipping a row's worth gives the map from its second row.
    const Grid whole = shapedMap(5, 4, 6, 3, shape);
    const Grid later = shapedMap(5, 3, 6, 3, shape, 6);
    EXPECT_EQ(later, Grid(whole.begin() + 1, whole.end()));
}

TEST(Smoothing, MatchesTheWholeMapLoop)
{
    // -4 brings numbers below zero into the ties, and 300 has more kinds than a byte can number.
    for (const std::int32_t tiles : {2, 3, 10, -4, 20, 300}) {
        for (const Shape shape : kShapes) {
            for (const std::uint32_t passes : {0U, 1U, 2U, 7U}) {
                SCOPED_TRACE(describe(shape, tiles) + ", " + std::to_string(passes) + " passes");
                MapShape smoothed;
                smoothed.smoothPasses = passes;
                EXPECT_EQ(shapedMap(21, shape.rows, shape.columns, tiles, smoothed),
                          referenceSmoothed(
                              test::referenceMap(21, shape.rows, shape.columns, tiles), passes));
            }
        }
    }
}

TEST(Smoothing, AfterTheWeights)
{
    // Kind 1 has no cells, so blocks hold kinds 0 and 2 alone and a tie leaves the cell as it is.
    const std::vector<std::uint32_t> weights = {45, 0, 55};
    for (const Shape shape : kShapes) {
        SCOPED_TRACE(describe(shape, 3));
        MapShape both;
        both.weights = weights;
        both.smoothPasses = 5;
        EXPECT_EQ(shapedMap(8, shape.rows, shape.columns, 3, both),
                  referenceSmoothed(referenceWeighted(8, shape.rows, shape.columns, weights), 5));
    }
}

// Rows of kinds given by hand.
class GivenRows final : public KindRows<std::uint8_t> {
public:
    explicit GivenRows(std::vector<std::vector<std::uint8_t>> rows) : m_rows(std::move(rows)) {}
    // Hands out the rows top to bottom, one a call. There may be no more calls than rows, and
    // cells needs room for a full row.
    void next(std::uint8_t* cells) override
    {
        std::copy(m_rows[m_next].begin(), m_rows[m_next].end(), cells);
        ++m_next;
    }

private:
    std::vector<std::vector<std::uint8_t>> m_rows;
    std::size_t m_next = 0;
};

std::vector<std::vector<std::uint8_t>> smoothOnce(std::vector<std::vector<std::uint8_t>> rows,
                                                  std::uint32_t kinds)
{
    // The sizes are read before the rows are moved away below. At least one row is needed for
    // rows[0].
    const auto height = static_cast<std::int32_t>(rows.size());
    const std::size_t width = rows[0].size();
    GivenRows given(std::move(rows));
    SmoothedKinds<std::uint8_t> smoothed(given, height, width, kinds);
    std::vector<std::vector<std::uint8_t>> out(static_cast<std::size_t>(height),
                                               std::vector<std::uint8_t>(width));
    for (auto& row : out) {
        smoothed.next(row.data());
    }
    return out;
}

TEST(Smoothing, HandCheckedBlocks)
{
    using Rows = std::vector<std::vector<std::uint8_t>>;
    const struct {
        const char* what;
        std::uint32_t kinds;
        Rows map;
        Rows smoothed;
    } cases[] = {
        // A lone cell goes; the corners see 4 cells, the edges 6.
        {"a lone cell", 2, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        // Corner (0,0) sees 1,1,1,0: 1. Edge (0,1) sees 1,1,0,1,0,0: a tie,
        // and it keeps its 1. (0,2) sees 1,0,0,0: 0.
        {"corners and edges", 2, {{1, 1, 0}, {1, 0, 0}}, {{1, 1, 0}, {1, 0, 0}}},
        // One row: the ends see 2 cells, a tie each, kept; the middle 3.
        {"one row", 2, {{1, 0, 1, 1, 0}}, {{1, 1, 1, 1, 0}}},
        // One column, the same along the column.
        {"one column", 2, {{1}, {0}, {1}, {1}, {0}}, {{1}, {1}, {1}, {1}, {0}}},
        {"one cell", 3, {{2}}, {{2}}},
        // The centre's block has three each of 1 and 2 around its own 3: the
        // lowest of the tied, since its own is not among them.
        {"a tie without the own kind",
         4,
         {{2, 2, 1}, {0, 3, 1}, {0, 2, 1}},
         {{2, 2, 1}, {2, 1, 1}, {0, 0, 1}}},
        // The centre's kind 2 ties with 0 at 4 each: it stays.
        {"a tie with the own kind",
         3,
         {{0, 0, 2}, {0, 2, 2}, {0, 1, 2}},
         {{0, 0, 2}, {0, 2, 2}, {0, 2, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(smoothOnce(c.map, c.kinds), c.smoothed);
    }
}

TEST(Regions, OneIsThePlainMap)
{
    for (const std::int32_t tiles : {2, 10, -5}) {
        MapShape shape;
        // A size of 1 must take no key words and run no smoothing pass, or the map would differ
        // from the plain draw.
        shape.regionSize = 1;
        EXPECT_EQ(shapedMap(4, 30, 40, tiles, shape), test::referenceMap(4, 30, 40, tiles));
    }
    MapShape weighted;
    weighted.regionSize = 1;
    weighted.weights = {1, 2, 3};
    EXPECT_EQ(shapedMap(4, 30, 40, 3, weighted), referenceWeighted(4, 30, 40, {1, 2, 3}));
}

TEST(Regions, MatchTheStatedAlgorithm)
{
    const struct {
        std::int32_t tiles;
        std::vector<std::uint32_t> weights;
    } draws[] = {{3, {}}, {3, {50, 30, 20}}, {-6, {}}, {300, {}}, {2, {0, 1}}};
    for (const auto& d : draws) {
        for (const Shape shape : kShapes) {
            // Size 2 has a single level, first and last at once. Size 128 exceeds each shape, so
            // the coarse grid is one cell plus its border, 3 x 3.
            for (const std::uint32_t size : {2U, 4U, 16U, 128U}) {
                SCOPED_TRACE(describe(shape, d.tiles) + ", regions " + std::to_string(size) +
                             (d.weights.empty() ? "" : ", weighted"));
                MapShape regions;
                regions.weights = d.weights;
                regions.regionSize = size;
                EXPECT_EQ(
                    shapedMap(13, shape.rows, shape.columns, d.tiles, regions, 5),
                    referenceRegions(13, shape.rows, shape.columns, d.tiles, d.weights, size, 5));
            }
        }
    }
}

TEST(Regions, ThenTheSmoothing)
{
    MapShape both;
    both.regionSize = 8;
    // The region map already includes one pass of its own, so these two come on top of it.
    both.smoothPasses = 2;
    MapShape regions;
    regions.regionSize = 8;
    EXPECT_EQ(shapedMap(3, 50, 70, 4, both),
              referenceSmoothed(shapedMap(3, 50, 70, 4, regions), 2));
}

TEST(Shapes, MapsWithoutCellsDrawNothing)
{
    MapShape shape;
    shape.weights = {1, 1};
    shape.regionSize = 16;
    shape.smoothPasses = 3;
    EXPECT_EQ(shapedMap(0, 3, 0, 2, shape), Grid(3));
    EXPECT_EQ(shapedMap(0, 0, 5, 2, shape), Grid());
    EXPECT_EQ(shapedMap(0, -2, -5, 2, shape), Grid());
}

// Each kind's share of the map, and the run of one kind that a cell lies in
// along its row, on average over the cells: sum L^2 / sum L.
struct Measures {
    std::vector<double> shares;
    double run = 0;
};

Measures measure(const Grid& map, std::size_t kinds)
{
    // Cells are used as indexes, so the map must hold kinds from 0 to kinds - 1. It needs at least
    // one cell, since the divisions at the end are by cell counts.
    Measures m;
    std::vector<double> counts(kinds);
    double lengths = 0;
    double squares = 0;
    double cells = 0;
    for (const auto& row : map) {
        std::size_t start = 0;
        // Goes one past the end to close the last run. The row 0 0 1 has runs of 2 and 1: lengths
        // 3, squares 5, so a cell lies in a run of 5 / 3 on average.
        for (std::size_t i = 1; i <= row.size(); ++i) {
            if (i == row.size() || row[i] != row[start]) {
                const auto length = static_cast<double>(i - start);
                lengths += length;
                squares += length * length;
                start = i;
            }
        }
        for (const std::int64_t cell : row) {
            counts[static_cast<std::size_t>(cell)] += 1;
            cells += 1;
        }
    }
    for (const double count : counts) {
        m.shares.push_back(100 * count / cells);
    }
    m.run = squares / lengths;
    return m;
}

TEST(Regions, KeepTheSharesAndGrowToTheirSize)
{
    // 2000 x 2000, weights 50, 30, 20, fixed seeds. A share's spread comes
    // from the coarse grid's independent blocks: about 4000 of them at S = 32
    // give 0.8 points, so one seed in twenty lands past 2 points there (seed 2
    // does, at 2.7) while the mean over seeds stays close. The runs lie well
    // inside S / 2 to 4 S; a plain map gives about 2.4.
    const std::vector<std::uint32_t> weights = {50, 30, 20};
    for (const std::uint32_t size : {8U, 32U, 128U}) {
        std::vector<double> meanShares(3);
        const std::uint32_t seeds[] = {1, 2, 3};
        for (const std::uint32_t seed : seeds) {
            SCOPED_TRACE("regions " + std::to_string(size) + ", seed " + std::to_string(seed));
            MapShape shape;
            shape.weights = weights;
            shape.regionSize = size;
            const Measures m = measure(shapedMap(seed, 2000, 2000, 3, shape), 3);
            for (std::size_t k = 0; k < 3; ++k) {
                // No share is checked at 128: the coarse grid there is about 16 x 16 blocks, too
                // few for a tight bound.
                if (size == 8) {
                    EXPECT_NEAR(m.shares[k], weights[k], 2.0) << "kind " << k;
                } else if (size == 32) {
                    EXPECT_NEAR(m.shares[k], weights[k], 3.0) << "kind " << k;
                }
                meanShares[k] += m.shares[k] / std::size(seeds);
            }
            EXPECT_GT(m.run, size / 2.0);
            EXPECT_LT(m.run, 4.0 * size);
        }
        if (size <= 32) {
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(meanShares[k], weights[k], 1.5)
                    << "regions " << size << ", kind " << k << ", over the seeds";
            }
        }
    }
    MapShape plain;
    plain.weights = weights;
    // With independent cells, a cell of a kind with share p lies in a run of (1 + p) / (1 - p) on
    // average: 3, 1.86 and 1.5 here. Weighted by 0.5, 0.3 and 0.2 that is 2.36.
    EXPECT_NEAR(measure(shapedMap(1, 2000, 2000, 3, plain), 3).run, 2.4, 0.1);
}

TEST(Smoothing, ShrinksTheRarerKind)
{
    MapShape caves;
    caves.weights = {45, 55};
    caves.smoothPasses = 5;
    const Measures m = measure(shapedMap(1, 500, 500, 2, caves), 2);
    // The majority rule favours the kind that is already commoner, so the passes push the 45 per
    // cent share down. Unsmoothed, the run would be about 3.1, well under the bound of 8.
    EXPECT_LT(m.shares[0], 40.0) << "the 45 per cent kind loses ground";
    EXPECT_GT(m.run, 8.0) << "into caves, not noise";
}

} // namespace
} // namespace gridora
