// SPDX-License-Identifier: MIT

#include "gridora/gridora.h"

#include "gridora/generator.h"
#include "gridora/sequence.h"
#include "gridora/write.h"
#include "lib/description.h"
#include "lib/level_description.h"

#include <algorithm>
#include <new>
#include <optional>
#include <span>
#include <string>

// Offers the library to C callers through two opaque handles, a map and a sequence. Work on a
// handle goes through run(), which turns exceptions into a status and a message kept in the
// handle. A map is described first, each change being checked on a copy before it is stored. It is
// then filled whole or written from its description, or filled row by row by a generator that is
// made on demand and kept between calls. Once a fill has delivered rows, the description is
// frozen.
struct gridora_map {
    gridora::MapDescription description;
    // Made at the first fill of rows, begun once it has filled one.
    std::optional<gridora::Generator> generator;
    // Never goes back to false: after the first delivered row the handle takes no more description
    // changes.
    bool begun = false;
    // The text of the last failure, empty after a success. Callers get a pointer into it, so it
    // must live as long as the handle.
    std::string message;
};

// Has a message member like gridora_map's, which is what lets run() serve both handles.
struct gridora_sequence {
    gridora::Sequence sequence;
    std::string message;
};

namespace {

// Fixed texts for the message functions, since a NULL handle has nowhere to store one.
constexpr const char* kNullMap = "map is NULL: make one with gridora_new()";
constexpr const char* kNullSequence = "sequence is NULL: make one with gridora_sequence_new()";

// Runs work on a handle, turning what it throws into a status and the
// handle's message.
template <typename Handle, typename Work> gridora_status run(Handle* handle, Work work) noexcept
{
    if (handle == nullptr) {
        return GRIDORA_ARGUMENT;
    }
    // Cleared first, so that the message of an earlier failure does not outlast a later success.
    // This also changes the text behind a pointer handed out before.
    handle->message.clear();
    try {
        // No exception may cross into C. Whatever is not caught below ends the program, because
        // run() is noexcept.
        work(*handle);
        return GRIDORA_OK;
    } catch (const gridora::ArgumentError& error) {
        handle->message = error.what();
        return GRIDORA_ARGUMENT;
    } catch (const std::bad_alloc&) {
        handle->message = "not enough memory";
        return GRIDORA_NO_MEMORY;
    } catch (const std::exception& error) {
        // Must stay the last handler: std::bad_alloc is a std::exception too and would otherwise
        // be reported as a plain failure.
        handle->message = error.what();
        return GRIDORA_FAILURE;
    }
}

void requirePath(const char* path)
{
    if (path == nullptr) {
        throw gridora::ArgumentError("path", "path is NULL: name the file to write");
    }
}

// A description changes only before the first row; a generator made for a
// fill that failed goes with it.
void requireNotBegun(gridora_map& map)
{
    if (map.begun) {
        throw gridora::ArgumentError("map",
                                     "the map's rows have begun: describe it before its first row");
    }
    // The old generator was made from the old description. Dropping it even if the change is then
    // refused loses nothing, as no row has been delivered and generatorOf() makes a new one.
    map.generator.reset();
}

// Changes the map's description as change does, where the description it
// makes is one the library takes; else throws, naming the argument, and
// leaves the map as it was. --start-exit's need of one connected floor can
// be met by a later call: it waits for the first row.
template <typename Change> gridora_status describe(gridora_map* map, Change change)
{
    return run(map, [&](gridora_map& m) {
        requireNotBegun(m);
        gridora::MapDescription changed = m.description;
        change(changed);
        gridora::MapDescription checked = changed;
        // Only the checked copy loses the flag. With startExit set, connect off and roomsMin 0,
        // the copy is checked without a start and exit, while the stored description keeps the
        // request.
        checked.startExit = checked.startExit && (checked.connect || checked.roomsMin > 0);
        gridora::checkDescription(checked);
        // Reached only when neither the change nor the check threw, which is what keeps a refused
        // call from altering the map.
        m.description = std::move(changed);
    });
}

// Sets one field of the map's description.
template <typename Field>
gridora_status describe(gridora_map* map, Field gridora::MapDescription::*field, Field value)
{
    return describe(map, [&](gridora::MapDescription& d) { d.*field = value; });
}

// The world's options, which only a world has.
gridora::WorldWindow& worldOf(gridora::MapDescription& map, std::string_view option,
                              std::string_view argument)
{
    if (!map.world) {
        throw gridora::ArgumentError(std::string(argument),
                                     "--" + std::string(option) +
                                         " is for worlds only: add --world (gridora_set_world)");
    }
    // Refers into the copy that describe() is changing, so what the caller sets here is still
    // checked before it is stored.
    return *map.world;
}

// Makes the generator on first use and returns the same one afterwards, so successive row fills
// and the start and exit share its state. Making it does not set begun, so the map can still be
// described until a row is delivered.
gridora::Generator& generatorOf(gridora_map& map)
{
    if (!map.generator) {
        map.generator.emplace(map.description);
    }
    return *map.generator;
}

// NULL is accepted with a count of 0, which makes an empty span; with any other count the span
// would cover memory that is not there.
template <typename Cell> void requireBuffer(const Cell* cells, std::size_t count)
{
    if (cells == nullptr && count > 0) {
        throw gridora::ArgumentError("cells",
                                     "cells is NULL with a count of " + std::to_string(count));
    }
}

template <typename Cell> gridora_status fillWhole(gridora_map* map, Cell* cells, std::size_t count)
{
    return run(map, [&](gridora_map& m) {
        requireBuffer(cells, count);
        // Works from the description alone and leaves the generator and begun untouched, so a
        // whole fill neither advances a row-by-row fill nor stops later description changes.
        gridora::fill(m.description, std::span<Cell>(cells, count));
    });
}

template <typename Cell>
gridora_status fillRows(gridora_map* map, Cell* cells, std::size_t count, std::int32_t* rows)
{
    if (rows != nullptr) {
        *rows = 0;
    }
    return run(map, [&](gridora_map& m) {
        requireBuffer(cells, count);
        const std::int32_t filled = generatorOf(m).fillRows(std::span<Cell>(cells, count));
        // Keeps an earlier true when this call fills 0 rows, and stays as it was when the fill
        // throws.
        m.begun = m.begun || filled > 0;
        if (rows != nullptr) {
            *rows = filled;
        }
    });
}

} // namespace

extern "C" {

const char* gridora_version(void)
{
    // Static, so that the pointer stays valid for the caller, who must not free it.
    static const std::string kVersion(gridora::version());
    return kVersion.c_str();
}

// Maps the library's choice to the C constants. Int32 leaves the switch to share the final return,
// so each path returns a value.
gridora_cell_type gridora_cell_type_of(int32_t tiles)
{
    switch (gridora::narrowestCellType(tiles)) {
    case gridora::CellType::UInt8:
        return GRIDORA_UINT8;
    case gridora::CellType::UInt16:
        return GRIDORA_UINT16;
    case gridora::CellType::Int32:
        break;
    }
    return GRIDORA_INT32;
}

// Stores the sizes without checking them; a size the library refuses is reported by a later call
// on the map, not here.
gridora_status gridora_new(gridora_map** map, int32_t width, int32_t length, int32_t tiles)
{
    if (map == nullptr) {
        return GRIDORA_ARGUMENT;
    }
    *map = new (std::nothrow) gridora_map;
    // The nothrow form gives NULL instead of throwing, so the caller's pointer is NULL after this
    // failure.
    if (*map == nullptr) {
        return GRIDORA_NO_MEMORY;
    }
    (*map)->description.width = width;
    (*map)->description.length = length;
    (*map)->description.tiles = tiles;
    return GRIDORA_OK;
}

// NULL is allowed, as delete ignores it. Pointers from gridora_message() end with the map.
void gridora_free(gridora_map* map)
{
    delete map;
}

// The text belongs to the map and holds only until the next call that runs work on it, or until it
// is freed.
const char* gridora_message(const gridora_map* map)
{
    return map == nullptr ? kNullMap : map->message.c_str();
}

gridora_status gridora_set_seed(gridora_map* map, uint32_t seed)
{
    return describe(map, &gridora::MapDescription::seed, seed);
}

gridora_status gridora_set_skip(gridora_map* map, uint64_t skip)
{
    return describe<std::uint64_t>(map, &gridora::MapDescription::skip, skip);
}

gridora_status gridora_set_regions(gridora_map* map, uint32_t regions)
{
    return describe(map, &gridora::MapDescription::regions, regions);
}

gridora_status gridora_set_smooth(gridora_map* map, uint32_t smooth)
{
    return describe(map, &gridora::MapDescription::smooth, smooth);
}

// Copies the weights, so the caller's array need not outlive the call. A count of 0 leaves the
// list empty, and NULL is then accepted.
gridora_status gridora_set_weights(gridora_map* map, const uint32_t* weights, size_t count)
{
    return describe(map, [&](gridora::MapDescription& d) {
        if (weights == nullptr && count > 0) {
            throw gridora::ArgumentError("weights", "weights is NULL with a count of " +
                                                        std::to_string(count));
        }
        d.weights.assign(weights, weights + count);
    });
}

gridora_status gridora_set_floor(gridora_map* map, int32_t tile)
{
    return describe(map, [&](gridora::MapDescription& d) {
        d.floor = tile;
        // An extra check of the floor on the changed copy, ahead of the one describe() makes; a
        // throw from either leaves the old floor in place.
        gridora::checkFloor(d);
    });
}

gridora_status gridora_set_border(gridora_map* map, int32_t tile, uint32_t width)
{
    return describe(map, [&](gridora::MapDescription& d) {
        d.border = tile;
        d.borderWidth = width;
    });
}

gridora_status gridora_set_fill(gridora_map* map, uint64_t below)
{
    return describe<std::uint64_t>(map, &gridora::MapDescription::fill, below);
}

gridora_status gridora_set_connect(gridora_map* map, int connect)
{
    // Any nonzero int counts as true, and the comparison also gives the bool that the field's type
    // calls for.
    return describe(map, &gridora::MapDescription::connect, connect != 0);
}

gridora_status gridora_set_rooms(gridora_map* map, uint32_t min, uint32_t max)
{
    // Both bounds change in one step, so the check never sees a new minimum beside an old maximum.
    return describe(map, [&](gridora::MapDescription& d) {
        d.roomsMin = min;
        d.roomsMax = max;
    });
}

gridora_status gridora_set_start_exit(gridora_map* map, int start_exit)
{
    return describe(map, &gridora::MapDescription::startExit, start_exit != 0);
}

gridora_status gridora_set_world(gridora_map* map, int64_t x, int64_t y)
{
    return describe(map, [&](gridora::MapDescription& d) {
        // Starts from the world already set, if there is one, so moving the window keeps its
        // terrain, island and threads settings.
        gridora::WorldWindow world = d.world.value_or(gridora::WorldWindow{});
        world.x = x;
        world.y = y;
        d.world = world;
    });
}

gridora_status gridora_set_terrain(gridora_map* map, int terrain)
{
    return describe(map, [&](gridora::MapDescription& d) {
        // Needs an earlier gridora_set_world(); without a world, worldOf() throws and nothing
        // changes.
        worldOf(d, "terrain", "terrain").terrain = terrain != 0;
    });
}

gridora_status gridora_set_island(gridora_map* map, int island)
{
    return describe(map, [&](gridora::MapDescription& d) {
        worldOf(d, "island", "island").island = island != 0;
    });
}

gridora_status gridora_set_threads(gridora_map* map, uint32_t threads)
{
    return describe(map, [&](gridora::MapDescription& d) {
        worldOf(d, "threads", "threads").threads = threads;
    });
}

gridora_status gridora_start_exit(gridora_map* map, gridora_point* start, gridora_point* exit)
{
    // Both points are written only after every check has passed, so a failure leaves them as the
    // caller had them.
    return run(map, [&](gridora_map& m) {
        if (start == nullptr || exit == nullptr) {
            throw gridora::ArgumentError(start == nullptr ? "start" : "exit",
                                         std::string(start == nullptr ? "start" : "exit") +
                                             " is NULL: give a gridora_point for each");
        }
        if (!m.description.startExit) {
            throw gridora::ArgumentError("start-exit",
                                         "the map has no start and exit: describe it with "
                                         "gridora_set_start_exit() first");
        }
        const gridora::LevelResult& level = generatorOf(m).level();
        // A map may be described with a start and exit and still turn out to have no cell for
        // them, which shows only once its level is made.
        if (!level.start || !level.exit) {
            throw gridora::Error("the map of " + std::to_string(m.description.width) + " x " +
                                 std::to_string(m.description.length) +
                                 " has no cell for a start and an exit");
        }
        *start = {level.start->row, level.start->column};
        *exit = {level.exit->row, level.exit->column};
    });
}

gridora_status gridora_fill_int32(gridora_map* map, int32_t* cells, size_t count)
{
    return fillWhole(map, cells, count);
}

gridora_status gridora_fill_uint16(gridora_map* map, uint16_t* cells, size_t count)
{
    return fillWhole(map, cells, count);
}

gridora_status gridora_fill_uint8(gridora_map* map, uint8_t* cells, size_t count)
{
    return fillWhole(map, cells, count);
}

gridora_status gridora_fill_rows_int32(gridora_map* map, int32_t* cells, size_t count,
                                       int32_t* rows)
{
    return fillRows(map, cells, count, rows);
}

gridora_status gridora_fill_rows_uint16(gridora_map* map, uint16_t* cells, size_t count,
                                        int32_t* rows)
{
    return fillRows(map, cells, count, rows);
}

gridora_status gridora_fill_rows_uint8(gridora_map* map, uint8_t* cells, size_t count,
                                       int32_t* rows)
{
    return fillRows(map, cells, count, rows);
}

int32_t gridora_rows_left(const gridora_map* map)
{
    if (map == nullptr) {
        return 0;
    }
    // Takes a const map and so makes no generator: until there is one, the rows left are the
    // described width, with a negative width counted as 0.
    return map->generator ? map->generator->rowsLeft() : std::max(map->description.width, 0);
}

gridora_status gridora_write(gridora_map* map, const char* path, const char* format, uint32_t scale)
{
    return run(map, [&](gridora_map& m) {
        requirePath(path);
        gridora::WriteOptions options;
        // NULL is allowed for the format and passed on as empty, since a string must not be built
        // from a null pointer.
        options.format = format == nullptr ? "" : format;
        options.scale = scale;
        // Writes from the description, so rows already taken with the row fills do not shorten the
        // file.
        gridora::writeMap(m.description, path, options);
    });
}

gridora_status gridora_sequence_new(gridora_sequence** sequence, uint32_t seed)
{
    if (sequence == nullptr) {
        return GRIDORA_ARGUMENT;
    }
    *sequence = nullptr;
    // Covers the making of the sequence as well as the handle's own allocation; if either runs out
    // of memory, the caller's pointer stays NULL.
    try {
        *sequence = new gridora_sequence{gridora::Sequence(seed), {}};
    } catch (const std::bad_alloc&) {
        return GRIDORA_NO_MEMORY;
    }
    return GRIDORA_OK;
}

void gridora_sequence_free(gridora_sequence* sequence)
{
    delete sequence;
}

// Follows the same rule as gridora_message(): the text is the handle's own and changes with the
// next write.
const char* gridora_sequence_message(const gridora_sequence* sequence)
{
    return sequence == nullptr ? kNullSequence : sequence->message.c_str();
}

gridora_status gridora_sequence_write_text(gridora_sequence* sequence, const char* path,
                                           int32_t width, int32_t length, int32_t tiles)
{
    return run(sequence, [&](gridora_sequence& s) {
        requirePath(path);
        s.sequence.writeText(path, width, length, tiles);
    });
}

} // extern "C"
