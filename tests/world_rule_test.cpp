// SPDX-License-Identifier: MIT

#include "core/map_shape.h"
#include "core/row_format.h"
#include "core/world_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace gridora {
namespace {

// Checks the cells that streamWorldRows makes in two ways: against a slow, independent computation
// of the same rule, and against each other. A Window describes the world and the part wanted.
// referenceCells walks it with ReferenceWorld, which works each cell out recursively from hashes
// of its coordinates, while madeCells sends it through shapeOf and streamWorldRows into a CellRows
// collector. Both give a row-major vector of tile numbers, so a test compares them directly. The
// later tests drop the reference and compare windows, row lengths and thread counts of one world,
// or measure the shares of terrain bands. Integer is 128 bits wide so that margins and products at
// the ends of the 64-bit range can't overflow.
__extension__ using Integer = __int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// Halfway to the 64-bit limit, so margins around a window here still fit in 64 bits. Around kMax
// and kMin they don't: smoothing there reads cells beyond the range.
constexpr std::int64_t kFar = std::int64_t{1} << 62;

// A world and a window of it, as the tests ask for them.
struct Window {
    std::uint32_t seed = 0;
    std::int32_t tiles = 10;
    // Empty means equal shares for all kinds. Otherwise entry k is the share of kind k, counted
    // from the lowest tile number.
    std::vector<std::uint32_t> weights;
    std::uint32_t regions = 1;
    std::uint32_t smooth = 0;
    bool terrain = false;
    bool island = false;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int32_t rows = 1;
    std::int32_t columns = 1;
};

// ---- The rule as gridora-matrix(1) states it, cell by cell. ----

std::uint64_t mix(std::uint64_t z)
{
    const std::uint64_t z1 = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9U;
    const std::uint64_t z2 = (z1 ^ (z1 >> 27)) * 0x94D049BB133111EBU;
    return z2 ^ (z2 >> 31);
}

// The stage goes above the 32 bits of the seed, so no two pairs of seed and stage start alike:
// seed 7 at stage 1 starts from 4294967303. Stage 0 draws kinds, stages from 1 up belong to region
// levels, 15 to the band samples and 16 + e to terrain octave e. Casting a coordinate keeps its
// low 64 bits, so -1 hashes as 2^64 - 1 and cells just past the 64-bit range wrap round to the
// other end.
std::uint64_t hashOf(std::uint32_t seed, std::uint64_t stage, Integer x, Integer y)
{
    constexpr std::uint64_t kG = 0x9E3779B97F4A7C15U;
    constexpr std::uint64_t kR = 0xC2B2AE3D27D4EB4FU;
    const std::uint64_t first = mix(seed + stage * (std::uint64_t{1} << 32) + kG);
    return mix(mix(first + static_cast<std::uint64_t>(y) * kR) +
               static_cast<std::uint64_t>(x) * kG);
}

// Division in C++ rounds toward zero, which would fold the cells on both sides of the origin
// together. Here -5 / 2 gives -2 with a remainder, the signs differ, and the result is -3.
Integer floorDiv(Integer a, Integer b)
{
    const Integer q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// For a positive n the result lies in 0 to n - 1, also left of zero: modulo(-5, 2) is -5 + 6 = 1.
Integer modulo(Integer a, Integer n)
{
    return a - floorDiv(a, n) * n;
}

class ReferenceWorld {
public:
    // Settles everything that doesn't depend on the cell. placeBands must come last, as it calls
    // height, which needs m_octaveTop, and may need m_kinds for equal shares.
    explicit ReferenceWorld(const Window& window) : m_w(window)
    {
        const Integer tiles = window.tiles;
        if (tiles < 0) {
            // A negative count numbers the kinds up to zero: -5 gives five kinds, -4 to 0.
            m_lowest = static_cast<std::int32_t>(tiles + 1);
            m_kinds = static_cast<std::uint64_t>(-tiles);
        } else {
            // Zero and one both mean a single kind.
            m_kinds = tiles < 2 ? 1 : static_cast<std::uint64_t>(tiles);
        }
        std::uint32_t z = 0;
        // Finds the smallest z with 2^z at least the region size: 8 gives 3, 1 gives 0 and so no
        // regions.
        while ((1U << z) < window.regions) {
            ++z;
        }
        m_levels = window.terrain ? 0 : z;
        // Regions bring one majority pass of their own on top of those asked for.
        m_passes = window.smooth + (m_levels > 0 ? 1 : 0);
        if (window.terrain) {
            // In terrain the region size sets the largest octave instead. Left at 1 it becomes
            // 128, so m_octaveTop is 7.
            const std::uint32_t size = window.regions > 1 ? window.regions : 128;
            m_octaveTop = 0;
            while ((1U << m_octaveTop) < size) {
                ++m_octaveTop;
            }
            placeBands();
        }
    }

    // Everything below works with kinds counted from 0; only here are they shifted to tile
    // numbers.
    std::int32_t tile(Integer x, Integer y)
    {
        return m_lowest + static_cast<std::int32_t>(smoothed(m_passes, x, y));
    }

private:
    std::uint32_t drawn(Integer x, Integer y) const
    {
        // The upper half of the hash, so r is below 2^32 and acts as a fraction of it.
        const std::uint64_t r = hashOf(m_w.seed, 0, x, y) >> 32;
        if (m_w.weights.empty()) {
            // Scales r to 0 to m_kinds - 1. With 10 kinds, r = 2^31 gives 5. The product needs
            // more than 64 bits only for huge counts, but Integer spares the question.
            return static_cast<std::uint32_t>((Integer{static_cast<std::int64_t>(m_kinds)} * r) >>
                                              32);
        }
        Integer sum = 0;
        for (const std::uint32_t weight : m_w.weights) {
            sum += weight;
        }
        Integer partial = 0;
        for (std::uint32_t k = 0; k + 1 < m_w.weights.size(); ++k) {
            partial += m_w.weights[k];
            // Weights 5, 3, 2 give thresholds 2147483648 and 3435973837, the second rounded up
            // from 3435973836.8. Since r is whole, comparing with the rounded value picks the same
            // kind as the exact fraction would. A leading weight of 0 gives threshold 0, which no
            // r is below, so that kind is never drawn.
            const Integer threshold = ((partial << 32) + sum - 1) / sum; // ceil
            if (r < threshold) {
                return k;
            }
        }
        // The last kind takes whatever is left, so it needs no threshold.
        return static_cast<std::uint32_t>(m_w.weights.size() - 1);
    }

    // Grows regions by doubling: a cell copies a cell of the grid half as fine, down to level 0,
    // where kinds are drawn. Each level roughly doubles the width of a patch, and the random
    // choice among nearby parents roughens its edges.
    std::uint32_t level(std::uint32_t l, Integer x, Integer y) const
    {
        if (l == 0) {
            return drawn(x, y);
        }
        const Integer px = floorDiv(x, 2);
        const Integer py = floorDiv(y, 2);
        // The parent on the side the cell leans toward: x = 5 has parent 2 and side parent 3, x =
        // 4 has parent 2 and side parent 1.
        const Integer sx = modulo(x, 2) == 1 ? px + 1 : px - 1;
        const Integer sy = modulo(y, 2) == 1 ? py + 1 : py - 1;
        // Sixteen cells of a row share one hash, four bits each. x = -3 uses word -1 at position
        // 13, a shift of 52; floor division keeps the position from going negative.
        const std::uint64_t word = hashOf(m_w.seed, l, floorDiv(x, 16), y);
        const auto c =
            static_cast<std::uint32_t>((word >> (4 * static_cast<int>(modulo(x, 16)))) % 16);
        // Of the 16 values, 9 choose the own parent, 3 the one above or below, 3 the one beside
        // and 1 the diagonal. These are the products of 3/4 for the near and 1/4 for the far
        // parent on each axis.
        if (c <= 8) {
            return level(l - 1, px, py);
        }
        if (c <= 11) {
            return level(l - 1, px, sy);
        }
        if (c <= 14) {
            return level(l - 1, sx, py);
        }
        return level(l - 1, sx, sy);
    }

    // Sums gradient noise over square lattices with sides 4, 8 and so on to 2^m_octaveTop, in
    // whole numbers throughout so that the result is exact. Wider lattices also count for more,
    // since a corner's value grows with s.
    Integer octaves(Integer x, Integer y) const
    {
        Integer sum = 0;
        for (std::uint32_t e = 2; e <= m_octaveTop; ++e) {
            const Integer s = Integer{1} << e;
            const Integer i = floorDiv(x, s);
            const Integer j = floorDiv(y, s);
            const Integer fx = modulo(x, s);
            const Integer fy = modulo(y, s);
            // A smooth step from 0 to s that is flat at both ends, so no creases show at lattice
            // lines. For s = 4, fx = 2 gives 4 * 8 / 16 = 2.
            const Integer wx = floorDiv(fx * fx * (3 * s - 2 * fx), s * s);
            const Integer wy = floorDiv(fy * fy * (3 * s - 2 * fy), s * s);
            // Takes the gradient at lattice corner (a, b) times the offset (u, v) from that
            // corner. Neighbouring squares hash the same shared corners, which makes the surface
            // continuous.
            const auto g = [&](Integer a, Integer b, Integer u, Integer v) {
                const std::uint64_t w = hashOf(m_w.seed, 16 + e, a, b);
                const Integer gx = Integer{static_cast<std::int64_t>(w >> 48)} - 32768;
                const Integer gy = Integer{static_cast<std::int64_t>((w >> 32) % 65536)} - 32768;
                return gx * u + gy * v;
            };
            const Integer a = g(i, j, fx, fy);
            const Integer b = g(i + 1, j, fx - s, fy);
            const Integer c = g(i, j + 1, fx, fy - s);
            const Integer d = g(i + 1, j + 1, fx - s, fy - s);
            // The four corner values are averaged by wx and wy, whose weights add up to s * s.
            // Each corner value is at least -65536 * s, so adding that much keeps every octave's
            // share from going below zero.
            sum +=
                65536 * s +
                floorDiv((a * (s - wx) + b * wx) * (s - wy) + (c * (s - wx) + d * wx) * wy, s * s);
        }
        return sum;
    }

    // An island's height depends on where the window lies and how large it is, so a part of an
    // island is not the same as a smaller island. That is why no island appears among kWorlds.
    Integer height(Integer x, Integer y) const
    {
        const Integer h = octaves(x, y);
        if (!m_w.island) {
            return h;
        }
        const Integer across = m_w.columns;
        const Integer down = m_w.rows;
        // Distance of the cell's centre from the window's centre, with 65536 as half the width.
        // Rounding toward zero keeps opposite sides equal: of 24 columns the first gives -62805
        // and the last 62805, where floorDiv would give -62806 for the first.
        const Integer dx = (2 * (x - m_w.x) + 1 - across) * 65536 / across; // toward zero
        const Integer dy = (2 * (y - m_w.y) + 1 - down) * 65536 / down;
        const Integer whole = Integer{1} << 32;
        const Integer d = std::min<Integer>(dx * dx + dy * dy, whole);
        // Stays 0 until d passes three quarters of whole, then rises to whole, which steepens the
        // fall near the border.
        const Integer e = std::clamp<Integer>(4 * d - 3 * whole, 0, whole);
        Integer lambda = 0;
        for (std::uint32_t octave = 2; octave <= m_octaveTop; ++octave) {
            // Half of the greatest height the octaves can reach. Where d and e are both whole,
            // twice this is taken off, so no height is left above zero.
            lambda += 65536 * (Integer{1} << octave);
        }
        return h - floorDiv(lambda * (d + e), whole);
    }

    // Sets the limits between bands from a sorted sample of heights, so that each kind gets about
    // its share whatever the shape of the noise.
    void placeBands()
    {
        std::vector<Integer> q;
        for (std::uint64_t p = 0; p < 65536; ++p) {
            // Samples are spread over the whole 64-bit plane, so the limits belong to the world
            // and not to the window.
            Integer x = static_cast<std::int64_t>(hashOf(m_w.seed, 15, p, 0));
            Integer y = static_cast<std::int64_t>(hashOf(m_w.seed, 15, p, 1));
            // An island takes its samples inside the window, as its heights have meaning only
            // there.
            if (m_w.island) {
                x = m_w.x +
                    Integer{static_cast<std::int64_t>(hashOf(m_w.seed, 15, p, 0) %
                                                      static_cast<std::uint64_t>(m_w.columns))};
                y = m_w.y + Integer{static_cast<std::int64_t>(
                                hashOf(m_w.seed, 15, p, 1) % static_cast<std::uint64_t>(m_w.rows))};
            }
            q.push_back(height(x, y));
        }
        std::sort(q.begin(), q.end());
        std::vector<Integer> weights(m_w.weights.begin(), m_w.weights.end());
        if (weights.empty()) {
            weights.assign(m_kinds, 1);
        }
        Integer sum = 0;
        for (const Integer w : weights) {
            sum += w;
        }
        Integer c = 0;
        for (std::size_t k = 0; k + 1 < weights.size(); ++k) {
            c += weights[k];
            // Weights 45, 10, 30, 15 put the first limit at sample floor(65536 * 45 / 100) =
            // 29491, with about 45 percent of the samples below it.
            const Integer index = floorDiv(65536 * c, sum);
            m_thresholds.push_back(
                c == 0           ? std::nullopt
                : index == 65536 ? std::optional<Integer>(Integer{1} << 100)
                                 : std::optional<Integer>(q[static_cast<std::size_t>(index)]));
        }
    }

    // The kind in terrain is the number of limits at or below the height. Limits never decrease,
    // and a weight of 0 in the middle gives two equal ones, so that weights 1, 0, 1 go from kind 0
    // straight to kind 2.
    std::uint32_t base(Integer x, Integer y) const
    {
        if (!m_w.terrain) {
            return level(m_levels, x, y);
        }
        const Integer h = height(x, y);
        std::uint32_t kind = 0;
        for (const std::optional<Integer>& t : m_thresholds) {
            kind += !t || *t <= h ? 1 : 0; // a missing one is below every height
        }
        return kind;
    }

    // One majority pass over the 3 x 3 block around the cell, which asks the pass before for all
    // nine. Pass 0 is the unsmoothed world.
    std::uint32_t smoothed(std::uint32_t pass, Integer x, Integer y)
    {
        if (pass == 0) {
            return base(x, y);
        }
        const auto key = std::make_tuple(pass, x, y);
        // Neighbouring cells share most of their blocks. Without the memo each pass would multiply
        // the work by ten, nine for the block and one for the cell's own kind.
        if (const auto found = m_memo.find(key); found != m_memo.end()) {
            return found->second;
        }
        std::map<std::uint32_t, int> counts;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                ++counts[smoothed(pass - 1, x + dx, y + dy)];
            }
        }
        const std::uint32_t own = smoothed(pass - 1, x, y);
        int best = 0;
        for (const auto& [kind, count] : counts) {
            best = std::max(best, count);
        }
        std::uint32_t result = own;
        // A cell keeps its kind when that is among the most frequent. Otherwise the lowest of the
        // most frequent wins: counts of 4 for kind 0, 1 for its own kind 1 and 4 for kind 2 give
        // 0. The cell counted itself above, so this lookup adds no entry.
        if (counts[own] != best) {
            for (const auto& [kind, count] : counts) { // lowest first
                if (count == best) {
                    result = kind;
                    break;
                }
            }
        }
        m_memo[key] = result;
        return result;
    }

    Window m_w;
    std::int32_t m_lowest = 0;
    std::uint64_t m_kinds = 1;
    std::uint32_t m_levels = 0;
    std::uint32_t m_passes = 0;
    std::uint32_t m_octaveTop = 0;
    std::vector<std::optional<Integer>> m_thresholds; // nullopt: below every height
    std::map<std::tuple<std::uint32_t, Integer, Integer>, std::uint32_t> m_memo;
};

// Adds offsets in Integer, row by row, in the order in which CellRows collects.
std::vector<std::int32_t> referenceCells(const Window& window)
{
    ReferenceWorld world(window);
    std::vector<std::int32_t> cells;
    for (std::int32_t row = 0; row < window.rows; ++row) {
        for (std::int32_t column = 0; column < window.columns; ++column) {
            cells.push_back(world.tile(Integer{window.x} + column, Integer{window.y} + row));
        }
    }
    return cells;
}

// ---- The world as gridora-matrix makes it. ----

class CellRows final : public RowFormat {
public:
    void kinds(KindRun run) override
    {
        run.forEachTileNumber([this](std::int32_t value) { cells_.push_back(value); });
    }
    void endRow() override { ++rows; }

    std::vector<std::int32_t> cells_;
    std::int32_t rows = 0;
};

// Tiles, rows and columns are not part of the shape; madeCells hands them to streamWorldRows
// itself.
MapShape shapeOf(const Window& window, std::uint32_t threads)
{
    MapShape shape;
    shape.weights = window.weights;
    shape.regionSize = window.regions;
    shape.smoothPasses = window.smooth;
    WorldOptions world;
    world.seed = window.seed;
    world.terrain = window.terrain;
    world.island = window.island;
    world.x = window.x;
    world.y = window.y;
    world.threads = threads;
    shape.world = world;
    return shape;
}

// Uses three threads unless told otherwise, so the reference cases also cover shared work.
std::vector<std::int32_t> madeCells(const Window& window, std::uint32_t threads = 3)
{
    CellRows rows;
    streamWorldRows(rows, window.rows, window.columns, window.tiles, shapeOf(window, threads));
    EXPECT_EQ(rows.rows, window.rows);
    return rows.cells_;
}

struct ReferenceCase {
    const char* name;
    Window window;
};

// The reference is slow, so windows are small and placed where arithmetic could slip: across zero,
// at 2^62, and at corners where the passes read past the 64-bit range. In "deepest regions" 4096
// gives 12 levels, and x starts at -12295 so that the row crosses the edge at -12288.
const ReferenceCase kReferenceCases[] = {
    {"plain", {.seed = 0, .tiles = 10, .rows = 7, .columns = 9}},
    {"negative row of one", {.seed = 9, .tiles = 3, .x = -5, .y = -3, .rows = 1, .columns = 17}},
    {"weights far left",
     {.seed = 4, .tiles = 3, .weights = {5, 3, 2}, .x = -kFar, .y = 11, .rows = 6, .columns = 6}},
    {"regions across zero",
     {.seed = 2, .tiles = 4, .regions = 8, .x = -20, .y = -13, .rows = 16, .columns = 21}},
    {"regions, weights, smooth far",
     {.seed = 77,
      .tiles = 3,
      .weights = {6, 3, 1},
      .regions = 16,
      .smooth = 2,
      .x = kFar - 5,
      .y = -kFar + 3,
      .rows = 12,
      .columns = 12}},
    {"smooth at the 64-bit corner",
     {.seed = 5,
      .tiles = 2,
      .weights = {45, 55},
      .smooth = 3,
      .x = kMax - 9,
      .y = kMin,
      .rows = 10,
      .columns = 10}},
    {"smooth at the other corner",
     {.seed = 5,
      .tiles = 2,
      .weights = {45, 55},
      .smooth = 3,
      .x = kMin,
      .y = kMax - 9,
      .rows = 10,
      .columns = 10}},
    {"negative tiles",
     {.seed = 1, .tiles = -5, .smooth = 1, .x = 7, .y = 7, .rows = 5, .columns = 8}},
    {"many kinds in words",
     {.seed = 3,
      .tiles = 300,
      .regions = 4,
      .smooth = 1,
      .x = -3,
      .y = 1,
      .rows = 9,
      .columns = 11}},
    {"more kinds than counted in bytes",
     {.seed = 3, .tiles = 20, .smooth = 2, .x = 100, .y = -100, .rows = 8, .columns = 8}},
    {"one kind", {.seed = 3, .tiles = 1, .regions = 4, .rows = 3, .columns = 3}},
    {"deepest regions",
     {.seed = 8,
      .tiles = 5,
      .regions = 4096,
      .x = -4096 * 3 - 7,
      .y = 4096,
      .rows = 6,
      .columns = 40}},
    {"terrain across zero",
     {.seed = 6,
      .tiles = 4,
      .weights = {40, 15, 30, 15},
      .regions = 16,
      .smooth = 1,
      .terrain = true,
      .x = -100,
      .y = 50,
      .rows = 20,
      .columns = 30}},
    {"terrain far",
     {.seed = 6, .tiles = 3, .terrain = true, .x = kFar, .y = -kFar, .rows = 8, .columns = 8}},
    {"island",
     {.seed = 5,
      .tiles = 4,
      .weights = {45, 10, 30, 15},
      .regions = 8,
      .terrain = true,
      .island = true,
      .x = -7,
      .y = 3,
      .rows = 16,
      .columns = 24}},
};

TEST(WorldRule, FollowsTheManualsRuleCellByCell)
{
    for (const ReferenceCase& c : kReferenceCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(madeCells(c.window), referenceCells(c.window));
    }
}

// ---- Windows of one world. ----

struct WorldCase {
    const char* name;
    Window world; // the large window; smaller ones lie in it
};

// Each is 80 x 100, larger than the 40 x 60 that the test below allows for a part, so a part
// always has room to move.
const WorldCase kWorlds[] = {
    {"plain", {.seed = 1, .tiles = 7, .x = -37, .y = -41, .rows = 80, .columns = 100}},
    {"weights",
     {.seed = 2, .tiles = 3, .weights = {1, 2, 7}, .x = -37, .y = -41, .rows = 80, .columns = 100}},
    {"regions and smooth",
     {.seed = 3,
      .tiles = 4,
      .regions = 8,
      .smooth = 2,
      .x = -37,
      .y = -41,
      .rows = 80,
      .columns = 100}},
    {"smooth alone",
     {.seed = 4,
      .tiles = 2,
      .smooth = 4,
      .x = kFar - 50,
      .y = -kFar - 50,
      .rows = 80,
      .columns = 100}},
    {"terrain",
     {.seed = 5,
      .tiles = 4,
      .regions = 16,
      .smooth = 1,
      .terrain = true,
      .x = -37,
      .y = -41,
      .rows = 80,
      .columns = 100}},
    {"words",
     {.seed = 6,
      .tiles = 300,
      .regions = 4,
      .smooth = 1,
      .x = kMax - 99,
      .y = kMin,
      .rows = 80,
      .columns = 100}},
};

// Random windows inside the large one, 1 x N and N x 1 among them, each the
// same as the part of the large one it covers.
TEST(WorldRule, EveryWindowIsThePartOfALargerOne)
{
    // A fixed seed gives the same windows on every run, so a failure can be repeated.
    std::mt19937 random(2024);
    for (const WorldCase& c : kWorlds) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int32_t> whole = madeCells(c.world);
        for (int trial = 0; trial < 16; ++trial) {
            Window part = c.world;
            // Every fourth trial has a single row and the one after it a single column; the others
            // are of any size up to 40 x 60.
            part.rows = trial % 4 == 0 ? 1 : 1 + static_cast<std::int32_t>(random() % 40);
            part.columns = trial % 4 == 1 ? 1 : 1 + static_cast<std::int32_t>(random() % 60);
            // The + 1 lets the part touch the last row of the large window.
            const auto top = static_cast<std::int32_t>(
                random() % static_cast<std::uint32_t>(c.world.rows - part.rows + 1));
            const auto left = static_cast<std::int32_t>(
                random() % static_cast<std::uint32_t>(c.world.columns - part.columns + 1));
            part.x = c.world.x + left;
            part.y = c.world.y + top;
            SCOPED_TRACE(testing::Message()
                         << part.rows << " x " << part.columns << " at " << left << "," << top);
            std::vector<std::int32_t> expected;
            for (std::int32_t row = 0; row < part.rows; ++row) {
                // Skips top + row whole rows of the large window, then left cells.
                const auto start =
                    whole.begin() + static_cast<std::ptrdiff_t>(top + row) * c.world.columns + left;
                expected.insert(expected.end(), start, start + part.columns);
            }
            // The thread count goes through 1, 2 and 3, so neither the size of a window nor its
            // threads may show in the cells.
            ASSERT_EQ(madeCells(part, 1 + static_cast<std::uint32_t>(trial % 3)), expected);
        }
    }
}

// Rows too long to hold a band of go out a piece at a time, each made with
// its own margins: the same cells as a short window at their end.
TEST(WorldRule, LongRowsGoOutInPiecesWithTheSameCells)
{
    const Window longRows{.seed = 12,
                          .tiles = 5,
                          .regions = 8,
                          .smooth = 2,
                          .x = -600000,
                          .y = -1,
                          .rows = 2,
                          .columns = 1100000};
    Window end = longRows;
    // Both windows end at the same column, 500000: the short one starts at -600000 + 1100000 -
    // 1000 = 499000.
    end.x = longRows.x + longRows.columns - 1000;
    end.columns = 1000;
    const std::vector<std::int32_t> whole = madeCells(longRows);
    const std::vector<std::int32_t> part = madeCells(end);
    for (std::int32_t row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const auto last = whole.begin() + static_cast<std::ptrdiff_t>(row + 1) * longRows.columns;
        EXPECT_TRUE(
            std::equal(last - 1000, last, part.begin() + static_cast<std::ptrdiff_t>(row) * 1000));
    }
}

// The threads share blocks of bands and pieces of rows out; the bytes stay.
TEST(WorldRule, ThreadsChangeNoCell)
{
    // Work can be split along either side: many rows, two rows of over a million cells, 300 kinds,
    // and terrain 3000 rows high but 7 cells wide.
    const Window windows[] = {
        {.seed = 7,
         .tiles = 4,
         .regions = 8,
         .smooth = 2,
         .x = -1000,
         .y = 5,
         .rows = 300,
         .columns = 5000},
        {.seed = 8,
         .tiles = 3,
         .weights = {2, 1, 1},
         .x = 3,
         .y = -3,
         .rows = 2,
         .columns = 1200000},
        {.seed = 9, .tiles = 300, .smooth = 1, .x = kFar, .y = kFar, .rows = 100, .columns = 3000},
        {.seed = 9,
         .tiles = 4,
         .smooth = 1,
         .terrain = true,
         .x = -kFar,
         .y = 0,
         .rows = 3000,
         .columns = 7},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(testing::Message() << window.rows << " x " << window.columns);
        // One thread sets the cells the others must match.
        const std::vector<std::int32_t> one = madeCells(window, 1);
        for (const std::uint32_t threads : {2U, 3U, 8U}) {
            SCOPED_TRACE(threads);
            EXPECT_TRUE(madeCells(window, threads) == one);
        }
    }
}

// ---- Terrain. ----

std::size_t cellAt(const Window& window, std::int32_t row, std::int32_t column)
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(window.columns) +
           static_cast<std::size_t>(column);
}

TEST(WorldRule, TerrainBandsHoldTheirSharesAndTouchOnlyTheirNeighbours)
{
    // These add up to 100, so each weight can be read below as a percentage.
    const std::vector<std::uint32_t> weights = {40, 15, 30, 15};
    for (const std::uint32_t seed : {1U, 2U, 3U}) {
        SCOPED_TRACE(seed);
        const Window window{.seed = seed,
                            .tiles = 4,
                            .weights = weights,
                            .terrain = true,
                            .x = -1000 * static_cast<std::int64_t>(seed),
                            .y = 77,
                            .rows = 2000,
                            .columns = 2000};
        const std::vector<std::int32_t> cells = madeCells(window, 8);
        std::array<double, 4> counts{};
        std::int64_t farPairs = 0;
        for (std::int32_t row = 0; row < window.rows; ++row) {
            for (std::int32_t column = 0; column < window.columns; ++column) {
                const std::int32_t kind = cells[cellAt(window, row, column)];
                counts[static_cast<std::size_t>(kind)] += 1;
                // Looking only right and down meets each pair of neighbours once.
                if (column + 1 < window.columns) {
                    farPairs += std::abs(kind - cells[cellAt(window, row, column + 1)]) > 1;
                }
                if (row + 1 < window.rows) {
                    farPairs += std::abs(kind - cells[cellAt(window, row + 1, column)]) > 1;
                }
            }
        }
        EXPECT_EQ(farPairs, 0) << "cells beside a kind more than one band away";
        for (std::size_t k = 0; k < 4; ++k) {
            // Two points of slack, because the limits come from samples of the whole plane and one
            // window may lie higher or lower than the rest.
            EXPECT_NEAR(100.0 * counts[k] / (2000.0 * 2000.0), weights[k], 2.0) << "kind " << k;
        }
    }
}

TEST(WorldRule, AnIslandIsRingedByTheLowestBand)
{
    for (const std::uint32_t seed : {1U, 2U, 3U, 4U, 5U}) {
        SCOPED_TRACE(seed);
        const Window window{.seed = seed,
                            .tiles = 4,
                            .weights = {45, 10, 30, 15},
                            .regions = 64,
                            .terrain = true,
                            .island = true,
                            .x = 12345,
                            .y = -999,
                            .rows = 100,
                            .columns = 150};
        const std::vector<std::int32_t> cells = madeCells(window);
        int land = 0;
        for (std::int32_t row = 0; row < window.rows; ++row) {
            for (std::int32_t column = 0; column < window.columns; ++column) {
                const std::int32_t kind = cells[cellAt(window, row, column)];
                const bool border = row == 0 || column == 0 || row + 1 == window.rows ||
                                    column + 1 == window.columns;
                // Stops at the first wrong border cell, as one is enough to break the ring.
                if (border) {
                    ASSERT_EQ(kind, 0) << "at " << column << "," << row;
                }
                // Land is every kind but 0. The window has 15000 cells, so dividing by 150 gives a
                // percentage, and a sea weight of 45 out of 100 leaves 55.
                land += kind != 0;
            }
        }
        // The sea's share is taken from the window itself.
        EXPECT_NEAR(land / 150.0, 55.0, 1.0);
    }
}

} // namespace
} // namespace gridora
