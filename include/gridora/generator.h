// SPDX-License-Identifier: MIT

#pragma once

#include "gridora/error.h"
#include "gridora/export.h"
#include "gridora/map_description.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string_view>

namespace gridora {

// The library's version, as gridora-matrix --version shows it: "0.6.3".
[[nodiscard]] GRIDORA_API std::string_view version() noexcept;

// The cell types a buffer can have, narrowest first.
enum class CellType { UInt8, UInt16, Int32 };

// The narrowest cell type that holds every tile number of the bound tiles:
// UInt8 for 0 to 256, UInt16 up to 65536, else (and for a negative bound) Int32.
[[nodiscard]] GRIDORA_API CellType narrowestCellType(std::int32_t tiles) noexcept;

// The cells of the map: width x length, none where either is below 1.
[[nodiscard]] GRIDORA_API std::uint64_t cellCount(const MapDescription& map) noexcept;

// A map made row by row, top row first, into the caller's buffers; only a
// few rows are held, whatever the map's size, but for a level whose steps
// need the whole map (fill, connect, rooms, startExit), which is made and
// held packed, a few bits a cell, when the generator is made. A window of
// the world (MapDescription::world) is made on its threads where it is big
// enough to need them; a chunk's worth, such as a game asks for by the
// thousand, starts no thread and takes a few small buffers, and the rule of the last
// window of the same world is kept for the next (the cells are the same
// however the window is cut). The sizes must be 0 or more. Each generator
// has its own draw: two of them may work on two threads.
// Throws ArgumentError, naming the field, for a description it cannot make,
// and Error for a level that fails (no floor for a start and an exit).
class GRIDORA_API Generator {
public:
    explicit Generator(const MapDescription& map);
    Generator(Generator&& other) noexcept;
    Generator& operator=(Generator&& other) noexcept;
    ~Generator();

    [[nodiscard]] const MapDescription& map() const noexcept;
    [[nodiscard]] std::int32_t rowsLeft() const noexcept;
    // What the level's steps did, its start and exit among them; all 0 and
    // no points for a map without such steps.
    [[nodiscard]] const LevelResult& level() const noexcept;

    // Fills the start of cells with the next whole rows, as many as it has
    // room for and are left, and returns how many. Throws ArgumentError
    // ("cells") where not one row fits, or where the tile numbers do not fit
    // the cell type; nothing is written then.
    std::int32_t fillRows(std::span<std::int32_t> cells);
    std::int32_t fillRows(std::span<std::uint16_t> cells);
    std::int32_t fillRows(std::span<std::uint8_t> cells);

    // The next row, in the generator's own buffer until the next call.
    // Throws Error where no row is left.
    [[nodiscard]] std::span<const std::int32_t> nextRow();

    // The rows left, as a range: for (std::span<const std::int32_t> row : generator.rows()).
    class RowIterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = std::span<const std::int32_t>;
        using difference_type = std::ptrdiff_t;

        RowIterator() = default;
        explicit RowIterator(Generator& generator) : m_generator(&generator) { ++*this; }

        [[nodiscard]] value_type operator*() const noexcept { return m_row; }
        RowIterator& operator++()
        {
            if (m_generator != nullptr && m_generator->rowsLeft() > 0) {
                m_row = m_generator->nextRow();
            } else {
                m_generator = nullptr;
            }
            return *this;
        }
        void operator++(int) { ++*this; }
        [[nodiscard]] bool operator==(std::default_sentinel_t) const noexcept
        {
            return m_generator == nullptr;
        }

    private:
        Generator* m_generator = nullptr;
        value_type m_row;
    };
    struct Rows {
        Generator& generator;
        [[nodiscard]] RowIterator begin() const { return RowIterator(generator); }
        [[nodiscard]] std::default_sentinel_t end() const noexcept { return {}; }
    };
    [[nodiscard]] Rows rows() noexcept { return {*this}; }

private:
    class Rules;
    std::unique_ptr<Rules> m_rules;
};

// The whole map into cells, row after row: ArgumentError ("cells") where it
// holds fewer than cellCount(map) cells, with nothing written.
GRIDORA_API void fill(const MapDescription& map, std::span<std::int32_t> cells);
GRIDORA_API void fill(const MapDescription& map, std::span<std::uint16_t> cells);
GRIDORA_API void fill(const MapDescription& map, std::span<std::uint8_t> cells);

} // namespace gridora
