// SPDX-License-Identifier: MIT

#pragma once

#include "core/level_shape.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace gridora {

// A map format fed with the draw's cells, row by row, in row-major order:
// begin(), then the rows, then end(). A row shorter than a run comes with
// others in one call of rows() (alone where it repeats); a longer one as
// runs of words() and then endRow(). Each format turns them into its own
// bytes.
class RowFormat {
public:
    // The most words that one call of words() brings.
    static constexpr std::size_t kMaxRun = 4096;

    RowFormat() = default;
    RowFormat(const RowFormat&) = delete;
    RowFormat& operator=(const RowFormat&) = delete;
    virtual ~RowFormat() = default;

    virtual void begin() {}
    // A level's start and exit, before begin(), for a format that marks
    // them in the map itself.
    virtual void levelPoints(GridCell /*start*/, GridCell /*exit*/) {}
    // Whether levelPoints() puts them into the map; else they go beside it.
    [[nodiscard]] virtual bool marksLevelPoints() const { return false; }
    // rowCount whole rows of words.size() / rowCount words each. By default
    // each row's words() and then its endRow(); a format that writes short
    // rows faster takes them together.
    virtual void rows(std::span<const std::uint32_t> words, std::size_t rowCount,
                      std::int32_t factor);
    // A run of the draw's words, one per cell, and the factor that makes
    // them tile numbers. By default they become tile numbers for cells();
    // a format with a faster way from word to bytes takes them as they are.
    virtual void words(std::span<const std::uint32_t> words, std::int32_t factor);
    // A run of tile numbers.
    virtual void cells(std::span<const std::int32_t> values) = 0;
    // Whether the format takes the tile numbers of this factor, which is at
    // most TileDraw::kMaxKindFactor, as bytes: it then gets kinds() where it
    // would get rows() or words(), each row's cells and then its endRow().
    [[nodiscard]] virtual bool takesKinds(std::int32_t /*factor*/) const { return false; }
    // A run of tile numbers, each a byte.
    virtual void kinds(std::span<const std::uint8_t> /*kinds*/) {}
    virtual void endRow() {}
    virtual void end() {}
    // How many times each row comes, one after the other, as a picture's
    // rows of scaled cells need them.
    [[nodiscard]] virtual std::uint32_t repeats() const { return 1; }
};

} // namespace gridora
