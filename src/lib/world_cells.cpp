// SPDX-License-Identifier: MIT

#include "lib/world_cells.h"

#include "core/tile_kinds.h"
#include "core/world_rows.h"
#include "lib/description.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace gridora {
namespace {

// Rows made ahead hold at most this many cells.
constexpr std::size_t kBandCells = std::size_t{1} << 20;

// What a world's rule depends on: the world's options, and for an island
// its window too.
struct RuleKey {
    std::uint32_t seed;
    std::int32_t tiles;
    std::vector<std::uint32_t> weights;
    std::uint32_t regions;
    std::uint32_t smooth;
    bool terrain;
    bool island;
    std::int64_t x;
    std::int64_t y;
    std::int32_t width;
    std::int32_t length;

    // Compares each field, so a new one joins in by itself. A value that changes the rule has to
    // be a field here, or ruleOf() would hand out the wrong rule.
    friend bool operator==(const RuleKey&, const RuleKey&) = default;
};

RuleKey keyOf(const MapDescription& map)
{
    const WorldWindow& world = *map.world;
    RuleKey key{map.seed,     map.tiles, map.weights, map.regions, map.smooth, world.terrain,
                world.island, 0,         0,           0,           0};
    // Without an island the window stays 0 in the key, so windows at x 0 and x 256 of one world
    // share a rule. An island's rule depends on the window, and each window gets its own.
    if (world.island) {
        key.x = world.x;
        key.y = world.y;
        key.width = map.width;
        key.length = map.length;
    }
    return key;
}

// The rule of the last world made, kept for the next window of it: the
// rule is const, so threads share it; the cells never depend on it being
// kept.
std::shared_ptr<const WorldRule> ruleOf(const MapDescription& map)
{
    // The mutex guards both the key and the rule, which must change together.
    static std::mutex kept;
    static std::optional<RuleKey> keptKey;
    static std::shared_ptr<const WorldRule> keptRule;
    RuleKey key = keyOf(map);
    {
        const std::lock_guard lock(kept);
        // An empty keptKey equals no key, so the first call goes on to make a rule.
        if (keptKey == key) {
            return keptRule;
        }
    }
    // Made outside the lock, so that other threads need not wait for it. Two threads may make the
    // same rule at once; the later one is kept, and both are valid.
    auto rule = std::make_shared<const WorldRule>(shapeOf(map), map.tiles, map.width, map.length);
    const std::lock_guard lock(kept);
    keptKey = std::move(key);
    // A rule replaced here lives on as long as some WorldCells still shares it.
    keptRule = rule;
    return rule;
}

// Kinds as the tile numbers from base on.
template <typename Kind, typename Out>
void tileNumbers(const Kind* kinds, std::size_t count, std::uint32_t base, Out* out)
{
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<Out>(static_cast<std::int32_t>(base + kinds[i]));
    }
}

} // namespace

// Reads map.world without a test, so the map must have a world.
template <typename Kind>
WorldCells<Kind>::WorldCells(const MapDescription& map)
    : m_rule(ruleOf(map)), m_x(map.world->x), m_y(map.world->y),
      m_length(static_cast<std::size_t>(map.length)), m_rows(map.width),
      m_threads(map.world->threads), m_lowest(tileKindsOf(map.tiles).lowest)
{
}

// Serves rows left in the band first, then writes a large request straight into out, or makes a
// band for a small one and goes round again to copy from it. Asking row by row thus does not make
// a block for each row. The caller must not ask for more rows than the window has left.
template <typename Kind>
template <typename Out>
void WorldCells<Kind>::next(Out* out, std::int32_t count)
{
    while (count > 0) {
        if (m_bandRows > 0) {
            const std::int32_t taken = std::min(count, m_bandRows);
            const Kind* kinds =
                m_band.data() + static_cast<std::size_t>(m_row - m_bandFirst) * m_length;
            const std::size_t cells = static_cast<std::size_t>(taken) * m_length;
            tileNumbers(kinds, cells, static_cast<std::uint32_t>(m_lowest), out);
            out += cells;
            count -= taken;
            m_row += taken;
            m_bandRows -= taken;
            continue;
        }
        // At least one row, even one longer than kBandCells: a length of 2000000 divides to 0 and
        // is raised to 1. The inner max keeps a length of 0 from dividing by zero, and the outer
        // min stops at the window's last row.
        const std::int32_t ahead =
            std::min(m_rows - m_row,
                     static_cast<std::int32_t>(std::clamp<std::size_t>(
                         kBandCells / std::max<std::size_t>(m_length, 1), 1, kWorldBlockRows)));
        if (count >= ahead) {
            make(out, m_row, count, m_lowest);
            m_row += count;
            return;
        }
        m_band.resize(static_cast<std::size_t>(ahead) * m_length);
        // With a lowest of 0 the band holds bare kinds, which always fit Kind. The tile numbers
        // are added on copying out, so one band can serve calls with different cell types.
        make(m_band.data(), m_row, ahead, 0);
        m_bandFirst = m_row;
        m_bandRows = ahead;
    }
}

template <typename Kind>
template <typename Out>
void WorldCells<Kind>::make(Out* out, std::int32_t first, std::int32_t count, std::int32_t lowest)
{
    const auto base = static_cast<std::uint32_t>(lowest);
    const std::size_t length = m_length;
    // The count of cores is asked of the system, which a chunk need not do.
    if (m_threads == 0 && length * static_cast<std::size_t>(count) >= kWorldThreadedCells) {
        // Kept in the member, so the system is asked at most once for these cells.
        m_threads = worldThreads(WorldOptions{});
    }
    makeWorldBlocks(
        *m_rule, m_x, m_y + first, length, static_cast<std::size_t>(count), m_threads, m_room,
        [&](std::size_t column, std::size_t row, std::size_t columns, std::size_t rows,
            const Kind* kinds) {
            for (std::size_t y = 0; y < rows; ++y) {
                // A block's rows lie columns apart, those of out a whole length apart. For a block
                // at column 64, row 0, in a window 256 long, its row y = 1 goes to out + 320.
                tileNumbers(kinds + y * columns, columns, base, out + (row + y) * length + column);
            }
        });
}

// The templates' bodies are in this file alone, so each pairing that Generator uses is made here:
// two kinds by three cell types. The class lines do not cover next(), a template of its own; a new
// cell type needs a line for both kinds.
template class WorldCells<std::uint8_t>;
template class WorldCells<std::uint32_t>;
template void WorldCells<std::uint8_t>::next(std::int32_t*, std::int32_t);
template void WorldCells<std::uint8_t>::next(std::uint16_t*, std::int32_t);
template void WorldCells<std::uint8_t>::next(std::uint8_t*, std::int32_t);
template void WorldCells<std::uint32_t>::next(std::int32_t*, std::int32_t);
template void WorldCells<std::uint32_t>::next(std::uint16_t*, std::int32_t);
template void WorldCells<std::uint32_t>::next(std::uint8_t*, std::int32_t);

} // namespace gridora
