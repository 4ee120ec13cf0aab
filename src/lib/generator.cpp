// SPDX-License-Identifier: MIT

#include "gridora/generator.h"

#include "core/draw_rule.h"
#include "core/row_format.h"
#include "core/row_stream.h"
#include "core/shaped_rows.h"
#include "core/tile_kinds.h"
#include "lib/description.h"
#include "lib/world_cells.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace gridora {
namespace {

// Makes a map's cells as tile numbers, row by row through Generator or in one go through fill().
// Generator checks the description, then its Rules pick one source of rows: a world, a held level,
// shaped rows or, with none of these set, the plain draw. fillRows() and nextRow() both end in
// make(), which takes the next rows from that source and lowers one shared count of rows left.
// Calls to the two can therefore be mixed, and each goes on where the last one stopped. fill()
// uses a Generator for a single call.
template <typename Cell> constexpr std::string_view kCellName = "int32";
template <> constexpr std::string_view kCellName<std::uint8_t> = "uint8";
template <> constexpr std::string_view kCellName<std::uint16_t> = "uint16";

template <typename Cell> bool holds(const TileKinds& kinds)
{
    // Worked out in 64 bits, since lowest plus count may leave the 32-bit range. Kinds from 0 with
    // a count of 256 end at 255 and fit uint8; with a count of 257 they end at 256 and need
    // uint16.
    const std::int64_t highest = std::int64_t{kinds.lowest} + kinds.count - 1;
    // The lower bound counts too: a lowest kind below 0 rules out both unsigned cell types.
    return kinds.lowest >= std::numeric_limits<Cell>::min() &&
           highest <= std::numeric_limits<Cell>::max();
}

template <typename Cell> void requireCellsHold(std::int32_t tiles)
{
    if (!holds<Cell>(tileKindsOf(tiles))) {
        throw ArgumentError("cells", "cells of " + std::string(kCellName<Cell>) +
                                         " cannot hold the tile numbers of " +
                                         std::to_string(tiles) + " tiles: use wider cells");
    }
}

} // namespace

std::uint64_t cellCount(const MapDescription& map) noexcept
{
    return cellsOf(map.width, map.length);
}

CellType narrowestCellType(std::int32_t tiles) noexcept
{
    const TileKinds kinds = tileKindsOf(tiles);
    // Tried from narrow to wide, so the first type that fits is the narrowest; int32 is what
    // remains and is not tested.
    if (holds<std::uint8_t>(kinds)) {
        return CellType::UInt8;
    }
    return holds<std::uint16_t>(kinds) ? CellType::UInt16 : CellType::Int32;
}

// The map's draw and, for a map that is not plain, where its rows come
// from: the passes that shape them, a level held whole, or the world.
class Generator::Rules {
public:
    // Picks the source of rows once, for the generator's whole life. Expects a description that
    // checkBufferDescription() has passed.
    explicit Rules(const MapDescription& map)
        : m_map(map), m_shape(shapeOf(map)),
          // A world draws nothing from the sequence.
          m_draw(map.world ? TileDraw() : drawOf(map)), m_factor(drawFactor(map.tiles)),
          m_kinds(tileKindsOf(map.tiles)), m_rowsLeft(map.width)
    {
        // A map without cells gets no source even when it is shaped. Its rows can still be asked
        // for: make() then falls through to fillPlain() with 0 cells.
        if (m_shape.plain() || cellCount(map) == 0) {
            return;
        }
        translatingFailures([&] {
            // Bytes or words is chosen by the number of kinds alone, not by the caller's cells,
            // whose type is known only at each fillRows() call.
            const bool bytes = kindsFitBytes(map.tiles);
            if (map.world) {
                if (bytes) {
                    m_byteWorld.emplace(map);
                } else {
                    m_wordWorld.emplace(map);
                }
            } else if (m_shape.level.wholeMap()) {
                // The level is made whole here, so level() has its answer before the first row is
                // asked for. For other maps m_level keeps its default value.
                std::unique_ptr<HeldLevel> level =
                    holdLevel(map.width, map.length, map.tiles, m_shape, m_draw);
                // The report has to be read before the next line moves the level away.
                m_level = levelResultOf(level->report());
                m_wordKinds.emplace(std::move(level), map.length);
            } else if (bytes) {
                m_byteKinds.emplace(std::make_unique<ShapedKindRows<std::uint8_t>>(
                                        map.width, map.length, map.tiles, m_shape, m_draw),
                                    map.length);
            } else {
                m_wordKinds.emplace(std::make_unique<ShapedKindRows<std::uint32_t>>(
                                        map.width, map.length, map.tiles, m_shape, m_draw),
                                    map.length);
            }
        });
    }

    [[nodiscard]] const MapDescription& map() const noexcept { return m_map; }
    [[nodiscard]] const LevelResult& level() const noexcept { return m_level; }
    [[nodiscard]] std::int32_t rowsLeft() const noexcept { return m_rowsLeft; }

    template <typename Cell> std::int32_t fillRows(std::span<Cell> cells)
    {
        // Tested at each call, because one generator may be asked for cells of different types. It
        // comes before any row is made, so a refused call uses up no rows.
        requireCellsHold<Cell>(m_map.tiles);
        const auto length = static_cast<std::size_t>(m_map.length);
        // A buffer shorter than one row is an error and not a result of 0; a result of 0 is left
        // to mean that the map has no more rows. A row of length 0 fits any buffer, an empty one
        // too.
        if (length > 0 && cells.size() < length) {
            throw ArgumentError("cells", "cells: a buffer of " + std::to_string(cells.size()) +
                                             " cells is too small for one row of " +
                                             std::to_string(length));
        }
        // Only whole rows are made: 25 cells with a length of 10 and 7 rows left give 2 rows, and
        // the last 5 cells stay untouched. A length of 0 would divide by zero, so all the rows
        // left are taken at once.
        const std::int32_t count =
            length == 0 ? m_rowsLeft
                        : static_cast<std::int32_t>(std::min<std::size_t>(
                              cells.size() / length, static_cast<std::size_t>(m_rowsLeft)));
        make(cells.data(), count);
        return count;
    }

    std::span<const std::int32_t> nextRow()
    {
        if (m_rowsLeft < 1) {
            throw Error("no row is left: the map's " + std::to_string(m_map.width) +
                        " rows have all been made");
        }
        // The span returned points into m_row, so the next call of nextRow() overwrites what an
        // earlier one gave. fillRows() leaves m_row alone.
        m_row.resize(static_cast<std::size_t>(m_map.length));
        make(m_row.data(), 1);
        return m_row;
    }

private:
    // The next count rows into out.
    template <typename Cell> void make(Cell* out, std::int32_t count)
    {
        const auto length = static_cast<std::size_t>(m_map.length);
        // Takes a pointer to either kind of Shaped, byte or word, so that the loop over rows is
        // written once. Row 3 of a map 10 long starts at out + 30.
        const auto shapedRows = [&](auto* shaped) {
            for (std::int32_t row = 0; row < count; ++row) {
                shaped->next(out + static_cast<std::size_t>(row) * length, m_kinds);
            }
        };
        translatingFailures([&] {
            // The constructor sets at most one of these four, so their order does not matter; none
            // set means a plain map or one without cells.
            if (m_byteWorld) {
                m_byteWorld->next(out, count);
            } else if (m_wordWorld) {
                m_wordWorld->next(out, count);
            } else if (m_byteKinds) {
                shapedRows(&*m_byteKinds);
            } else if (m_wordKinds) {
                shapedRows(&*m_wordKinds);
            } else {
                // The plain map's rows are one run of the draw.
                fillPlain(out, static_cast<std::size_t>(count) * length);
            }
        });
        // Reached only once the rows are made: a failure above leaves the count as it was.
        m_rowsLeft -= count;
    }

    // A map's rows of kinds, turned into tile numbers.
    template <typename Kind> class Shaped {
    public:
        // m_kinds is sized for exactly one row and reused for each, so the row source must write
        // length kinds at a time.
        Shaped(std::unique_ptr<KindRows<Kind>> rows, std::int32_t length)
            : m_rows(std::move(rows)), m_kinds(static_cast<std::size_t>(length))
        {
        }

        template <typename Cell> void next(Cell* out, const TileKinds& kinds)
        {
            m_rows->next(m_kinds.data());
            // The sum is done unsigned, where wrapping is defined, and then turned back to signed:
            // a lowest of -5 is 4294967291, and adding kind 7 wraps to 2, which is -5 + 7.
            const auto lowest = static_cast<std::uint32_t>(kinds.lowest);
            for (std::size_t i = 0; i < m_kinds.size(); ++i) {
                out[i] = static_cast<Cell>(static_cast<std::int32_t>(lowest + m_kinds[i]));
            }
        }

    private:
        std::unique_ptr<KindRows<Kind>> m_rows;
        std::vector<Kind> m_kinds;
    };

    template <typename Cell> void fillPlain(Cell* out, std::size_t count)
    {
        if constexpr (!std::is_same_v<Cell, std::int32_t>) {
            // Unsigned cells that hold the kinds hold them as tile numbers
            // (the lowest is 0): drawn straight into the caller's buffer.
            m_draw.fillKinds({out, count}, m_factor);
        } else {
            const auto lowest = static_cast<std::uint32_t>(m_kinds.lowest);
            // The words are drawn in runs of at most kMaxRun, so the extra memory stays bounded
            // however many rows are asked for. A count of 0 leaves the buffer empty and the loop
            // unentered.
            m_words.resize(std::min(count, RowFormat::kMaxRun));
            for (std::size_t done = 0; done < count;) {
                // The last run may be shorter: only the words still needed are drawn, or the next
                // call would start too far on in the sequence.
                const std::size_t run = std::min(count - done, m_words.size());
                m_draw.fillKinds({m_words.data(), run}, m_factor);
                for (std::size_t i = 0; i < run; ++i) {
                    out[done + i] = static_cast<std::int32_t>(lowest + m_words[i]);
                }
                done += run;
            }
        }
    }

    MapDescription m_map;
    MapShape m_shape;
    TileDraw m_draw;
    std::int32_t m_factor;
    TileKinds m_kinds;
    std::int32_t m_rowsLeft;
    LevelResult m_level;
    // Over kinds of a byte where they fit, else of a word (a held level's
    // are words).
    std::optional<Shaped<std::uint8_t>> m_byteKinds;
    std::optional<Shaped<std::uint32_t>> m_wordKinds;
    std::optional<WorldCells<std::uint8_t>> m_byteWorld;
    std::optional<WorldCells<std::uint32_t>> m_wordWorld;
    std::vector<std::uint32_t> m_words; // the plain map's words, for int32 cells
    std::vector<std::int32_t> m_row;
};

Generator::Generator(const MapDescription& map)
{
    // The checks come first because Rules relies on them: it casts the sizes to unsigned and uses
    // skip and regions untested.
    checkBufferDescription(map);
    m_rules = std::make_unique<Rules>(map);
}

// Defaulted here, where Rules is a complete type, as its unique_ptr needs. A generator that was
// moved from holds no Rules, and the methods below do not test for that: it may only be assigned
// to or destroyed.
Generator::Generator(Generator&& other) noexcept = default;
Generator& Generator::operator=(Generator&& other) noexcept = default;
Generator::~Generator() = default;

const MapDescription& Generator::map() const noexcept
{
    return m_rules->map();
}

const LevelResult& Generator::level() const noexcept
{
    return m_rules->level();
}

std::int32_t Generator::rowsLeft() const noexcept
{
    return m_rules->rowsLeft();
}

std::int32_t Generator::fillRows(std::span<std::int32_t> cells)
{
    return m_rules->fillRows(cells);
}

std::int32_t Generator::fillRows(std::span<std::uint16_t> cells)
{
    return m_rules->fillRows(cells);
}

std::int32_t Generator::fillRows(std::span<std::uint8_t> cells)
{
    return m_rules->fillRows(cells);
}

std::span<const std::int32_t> Generator::nextRow()
{
    return m_rules->nextRow();
}

namespace {

template <typename Cell> void fillWhole(const MapDescription& map, std::span<Cell> cells)
{
    // The buffer is judged before a shaped map's rows are made for it.
    checkBufferDescription(map);
    requireCellsHold<Cell>(map.tiles);
    const std::uint64_t count = cellCount(map);
    // A buffer larger than the map is fine; one cell too few is refused before anything is
    // written.
    if (cells.size() < count) {
        throw ArgumentError("cells", "cells: a buffer of " + std::to_string(cells.size()) +
                                         " cells is too small for the map's " +
                                         std::to_string(count) + " (" + std::to_string(map.width) +
                                         " x " + std::to_string(map.length) + ")");
    }
    // An empty map has nothing to write, but its description and cell type have been checked all
    // the same.
    if (count > 0) {
        Generator generator(map);
        // Exactly count cells are handed over, which makes fillRows() produce all the rows in one
        // call and leaves the rest of a larger buffer untouched. The row count it returns is thus
        // known already.
        static_cast<void>(generator.fillRows(cells.first(static_cast<std::size_t>(count))));
    }
}

} // namespace

void fill(const MapDescription& map, std::span<std::int32_t> cells)
{
    fillWhole(map, cells);
}

void fill(const MapDescription& map, std::span<std::uint16_t> cells)
{
    fillWhole(map, cells);
}

void fill(const MapDescription& map, std::span<std::uint8_t> cells)
{
    fillWhole(map, cells);
}

} // namespace gridora
