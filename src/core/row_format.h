// SPDX-License-Identifier: MIT

#pragma once

#include "core/level_shape.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

namespace gridora {

// A run of a row's tile kinds: each tile number minus the bound's lowest
// (TileKinds), in the narrowest unsigned type that holds the bound's kinds,
// with the lowest beside them.
struct KindRun {
    std::variant<std::span<const std::uint8_t>, std::span<const std::uint16_t>,
                 std::span<const std::uint32_t>>
        kinds;
    std::int32_t lowest = 0;

    // Calls each(kind) for the kinds in order, each as a std::uint32_t.
    template <typename Each> void forEachKind(Each each) const
    {
        std::visit(
            [&](auto run) {
                for (const auto kind : run) {
                    each(std::uint32_t{kind});
                }
            },
            kinds);
    }
    [[nodiscard]] std::size_t size() const
    {
        return std::visit([](auto run) { return run.size(); }, kinds);
    }
    // Calls each(value) for the tile numbers in order.
    template <typename Each> void forEachTileNumber(Each each) const
    {
        const auto base = static_cast<std::uint32_t>(lowest);
        forEachKind([&](std::uint32_t kind) { each(static_cast<std::int32_t>(base + kind)); });
    }
    // The tile numbers in order, into out, which holds at least size().
    void copyTileNumbers(std::int32_t* out) const
    {
        forEachTileNumber([&out](std::int32_t value) { *out++ = value; });
    }
};

// A map format fed with the map's kinds, row by row, in row-major order:
// begin(), then each row as runs of kinds() and then endRow(), then end().
// Each format turns them into its own bytes.
class RowFormat {
public:
    // The most kinds that one run brings.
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
    virtual void kinds(KindRun run) = 0;
    virtual void endRow() {}
    virtual void end() {}
    // How many times each row comes, one after the other, as a picture's
    // rows of scaled cells need them.
    [[nodiscard]] virtual std::uint32_t repeats() const { return 1; }
};

} // namespace gridora
