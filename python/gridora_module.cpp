// SPDX-License-Identifier: MIT

// import gridora: the public API for Python, maps as numpy arrays. The
// arguments are checked here with Python's own exceptions, naming each.

#include "gridora/generator.h"
#include "gridora/write.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// A Python int in [lowest, highest], else TypeError or ValueError naming it.
template <typename Integer>
Integer integer(const py::handle& value, const char* name,
                std::int64_t lowest = std::numeric_limits<Integer>::min(),
                std::uint64_t highest = std::numeric_limits<Integer>::max())
{
    // numpy's integers are ints by __index__; a bool is not a size.
    if (!PyIndex_Check(value.ptr()) || PyBool_Check(value.ptr())) {
        // A bool gets here although Python counts it as an int: PyBool_Check refuses True and
        // False on purpose. The message names the type passed, since its value may have no useful
        // text.
        throw py::type_error(std::string(name) + " must be an int, not " +
                             std::string(py::str(value.get_type().attr("__name__"))));
    }
    // PyNumber_Index returns a new reference, so it is stolen rather than borrowed; borrowing
    // would leak one object per argument read.
    const auto whole = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    // An object's own __index__ may raise. That exception is already set in Python and goes to the
    // caller unchanged.
    if (!whole) {
        throw py::error_already_set();
    }
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
    // Above a signed 64-bit number only an unsigned one can go.
    if (overflow > 0 &&
        highest > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
        const unsigned long long big = PyLong_AsUnsignedLongLong(whole.ptr());
        if (!PyErr_Occurred() && big <= highest) {
            return static_cast<Integer>(big);
        }
        PyErr_Clear();
    }
    // On overflow the number read is only -1, so the overflow flag has to be tested as well as the
    // range. The test for number > 0 keeps a negative number out of the unsigned comparison:
    // tiles=-1 would become 18446744073709551615 there and be refused, though an int32 argument
    // takes it.
    if (overflow != 0 || number < lowest ||
        (number > 0 && static_cast<std::uint64_t>(number) > highest)) {
        throw py::value_error(std::string(name) + " is " + std::string(py::str(value)) +
                              ": it must be from " + std::to_string(lowest) + " to " +
                              std::to_string(highest));
    }
    return static_cast<Integer>(number);
}

// A pair of ints, as (K, N) or [K, N], else TypeError naming it.
std::pair<py::handle, py::handle> pairOf(const py::handle& value, const char* name,
                                         const char* what)
{
    // A str is a sequence too, so without the first test "12" would pass as the pair "1" and "2".
    // The length is asked for last, because only a sequence is sure to have one.
    if (py::isinstance<py::str>(value) || !py::isinstance<py::sequence>(value) ||
        py::len(value) != 2) {
        throw py::type_error(std::string(name) + " must be " + what + ", not " +
                             std::string(py::str(value.get_type().attr("__name__"))));
    }
    const auto pair = py::reinterpret_borrow<py::sequence>(value);
    return {pair[0], pair[1]};
}

// Stricter than Python's truth test: 1, 0, None and a non-empty string all raise TypeError, so
// connect="no" cannot switch the option on.
bool flag(const py::handle& value, const char* name)
{
    if (!PyBool_Check(value.ptr())) {
        throw py::type_error(std::string(name) + " must be True or False, not " +
                             std::string(py::str(value.get_type().attr("__name__"))));
    }
    // Python has a single True object, so once the type is known, comparing pointers settles the
    // value.
    return value.ptr() == Py_True;
}

// The level's and the world's keyword arguments, with the command's names
// (--start-exit is start_exit); chunks only where the call writes a file.
void describeOptions(gridora::MapDescription& map, const py::kwargs& options, bool writes)
{
    // Filled only by world=True and copied into the map at the end, so world=False leaves the map
    // without a window, just as leaving the argument out does.
    std::optional<gridora::WorldWindow> world;
    // Keywords arrive in the order the caller wrote them, so at=(5, 7) may come before world=True.
    // These names are kept until the first pass has settled whether there is a world, and their
    // values are read after it.
    std::vector<std::string> worldOnly;
    for (const auto& [key, value] : options) {
        const std::string name = py::str(key);
        if (name == "floor") {
            map.floor = integer<std::int32_t>(value, "floor");
        } else if (name == "border") {
            // None means the same as leaving the option out, so a caller can pass a variable
            // straight through; rooms does likewise.
            if (value.is_none()) {
                continue;
            }
            // A single number sets only the tile and leaves borderWidth at its default of 1, so
            // border=3 and border=(3, 1) describe the same ring. A bool also passes this test, and
            // integer() then refuses it.
            if (PyIndex_Check(value.ptr())) {
                map.border = integer<std::int32_t>(value, "border");
            } else {
                const auto [tile, width] =
                    pairOf(value, "border", "a tile number K or a pair (K, N)");
                map.border = integer<std::int32_t>(tile, "border's tile");
                map.borderWidth =
                    integer<std::uint32_t>(width, "border's width", 1, gridora::kMaxBorderWidth);
            }
        } else if (name == "fill") {
            // Read as 32 bits though the field has 64: the type's own range, 0 to 4294967295, ends
            // exactly at kMaxFill, so no bounds need to be passed.
            map.fill = integer<std::uint32_t>(value, "fill");
        } else if (name == "connect") {
            map.connect = flag(value, "connect");
        } else if (name == "rooms") {
            if (value.is_none()) {
                continue;
            }
            const auto [min, max] = pairOf(value, "rooms", "a pair (MIN, MAX)");
            // Each side is checked on its own against 1 to kMaxRoomSide. The order of the two is
            // not compared here.
            map.roomsMin = integer<std::uint32_t>(min, "rooms' MIN", 1, gridora::kMaxRoomSide);
            map.roomsMax = integer<std::uint32_t>(max, "rooms' MAX", 1, gridora::kMaxRoomSide);
        } else if (name == "start_exit") {
            map.startExit = flag(value, "start_exit");
        } else if (name == "world") {
            if (flag(value, "world")) {
                world.emplace();
            }
        } else if (name == "at" || name == "terrain" || name == "island" || name == "threads" ||
                   (name == "chunks" && writes)) {
            worldOnly.push_back(name);
        } else {
            // Reached also by chunks in a call that makes an array or rows, since only a written
            // file can use it. A misspelt option is an error instead of being silently dropped.
            throw py::type_error("unexpected keyword argument '" + name +
                                 "': the options are gridora-matrix's, as in help(gridora)");
        }
    }
    for (const std::string& name : worldOnly) {
        // The options dict holds the value for the whole call, so a handle without a reference of
        // its own is enough.
        const py::handle value = options[name.c_str()];
        if (!world) {
            throw py::value_error(name + " is for worlds only: add world=True");
        }
        if (name == "at") {
            const auto [x, y] = pairOf(value, "at", "a pair (X, Y)");
            world->x = integer<std::int64_t>(x, "at's X");
            world->y = integer<std::int64_t>(y, "at's Y");
        } else if (name == "terrain") {
            world->terrain = flag(value, "terrain");
        } else if (name == "island") {
            world->island = flag(value, "island");
            world->terrain = world->terrain || world->island;
        } else if (name == "threads") {
            world->threads =
                integer<std::uint32_t>(value, "threads", 0, gridora::kMaxWindowThreads);
        } else {
            // Only chunks is left here, because the first pass collects no names but these five.
            world->chunks = integer<std::uint32_t>(value, "chunks", 0, gridora::kMaxChunkSide);
        }
    }
    // Assigned last, when every option has been read; an empty optional leaves the map drawn from
    // the sequence of its seed.
    map.world = world;
}

// The arguments of every call, with the command's names.
gridora::MapDescription described(const py::handle& width, const py::handle& length,
                                  const py::handle& tiles, const py::handle& seed,
                                  const py::handle& skip, const py::handle& weights,
                                  const py::handle& regions, const py::handle& smooth,
                                  const py::kwargs& options, bool writes)
{
    gridora::MapDescription map;
    // Writing a file accepts sizes below 1, which writeMap() turns into no lines or empty lines.
    // An array cannot have a negative side and a Generator needs sizes of 0 or more, so the other
    // calls stop at 0.
    const std::int64_t lowestSize = writes ? std::numeric_limits<std::int32_t>::min() : 0;
    map.width = integer<std::int32_t>(width, "width", lowestSize);
    map.length = integer<std::int32_t>(length, "length", lowestSize);
    map.tiles = integer<std::int32_t>(tiles, "tiles");
    map.seed = integer<std::uint32_t>(seed, "seed");
    // Read as a signed 64-bit number from 0, whose upper end, 2^63 - 1, is exactly kMaxSkip. The
    // cast to unsigned therefore cannot change the value.
    map.skip = static_cast<std::uint64_t>(integer<std::int64_t>(skip, "skip", 0));
    if (!weights.is_none()) {
        // As with pairs, a str is a sequence and has to be ruled out by name; otherwise its
        // characters would be read as weights.
        if (py::isinstance<py::str>(weights) || !py::isinstance<py::sequence>(weights)) {
            throw py::type_error("weights must be a sequence of ints, one for each tile kind, "
                                 "not " +
                                 std::string(py::str(weights.get_type().attr("__name__"))));
        }
        for (const py::handle weight : weights) {
            map.weights.push_back(integer<std::uint32_t>(weight, "a weight"));
        }
        // An empty vector means the uniform draw in MapDescription, so weights=[] would pass
        // unnoticed as no weights at all. Only None may mean that.
        if (map.weights.empty()) {
            throw py::value_error("weights is empty: give one weight for each tile kind");
        }
    }
    // The bounds the description holds them to, so that a number far out
    // is told the range that takes it.
    map.regions = integer<std::uint32_t>(regions, "regions", 1, gridora::kMaxRegions);
    map.smooth = integer<std::uint32_t>(smooth, "smooth", 0, gridora::kMaxSmooth);
    describeOptions(map, options, writes);
    return map;
}

// The Python name of a description's field.
std::string pythonName(const std::string& argument)
{
    // Python takes both coordinates in one argument, so an error in either is reported under the
    // name the caller typed.
    if (argument == "world.x" || argument == "world.y") {
        return "at";
    }
    // Drops the six characters of "world.", so "world.threads" becomes "threads", the keyword's
    // own name.
    if (argument.starts_with("world.")) {
        return argument.substr(6);
    }
    return argument == "start-exit" ? "start_exit" : argument;
}

// Where a call's failure comes from: only a call that writes a file meets
// the file system.
enum class Writes { No, File };

// The library's failures as Python's: a bad argument is a ValueError that
// names it, a file that cannot be written an OSError; a map that cannot be
// made (a level with no floor for its start) is a ValueError too.
template <typename Work> auto translated(Work&& work, Writes writes = Writes::No)
{
    // ArgumentError derives from Error, so it has to be caught first; the other way round, a bad
    // argument to write() would come out as an OSError. Work that releases the GIL does so inside
    // its own scope, so the lock is held again by the time a handler runs.
    try {
        return work();
    } catch (const gridora::ArgumentError& error) {
        const std::string message = error.what();
        const std::string name = pythonName(error.argument());
        // The name is put in front only where the message does not begin with it already, which
        // avoids "width: width ...".
        throw py::value_error(message.starts_with(name) ? message : name + ": " + message);
    } catch (const gridora::Error& error) {
        if (writes == Writes::No) {
            throw py::value_error(error.what());
        }
        // pybind11 has no C++ exception class for OSError, so the error is set in Python first and
        // error_already_set then carries it out.
        PyErr_SetString(PyExc_OSError, error.what());
        throw py::error_already_set();
    }
}

// Makes the numpy array first and lets the library write straight into its memory, so the map is
// never held twice. Cell must be wide enough for the map's tile numbers, which generated() sees
// to.
template <typename Cell> py::array filledArray(const gridora::MapDescription& map)
{
    const auto rows = static_cast<py::ssize_t>(map.width);
    const auto length = static_cast<py::ssize_t>(map.length);
    // Optional so that only the allocation stands inside the try block while the array outlives
    // it.
    std::optional<py::array_t<Cell>> made;
    try {
        made.emplace(std::vector<py::ssize_t>{rows, length});
    } catch (const py::error_already_set& error) {
        // numpy reports a shape beyond its limits as a ValueError and a failed allocation as a
        // MemoryError. Both mean the map is too big for an array, so both become one MemoryError
        // that points to rows(); anything else goes on unchanged.
        if (!error.matches(PyExc_MemoryError) && !error.matches(PyExc_ValueError)) {
            throw;
        }
        PyErr_SetString(PyExc_MemoryError, ("width x length: no memory for an array of " +
                                            std::to_string(rows) + " x " + std::to_string(length) +
                                            " cells; gridora.rows() makes a map a "
                                            "row at a time")
                                               .c_str());
        throw py::error_already_set();
    }
    py::array_t<Cell>& cells = *made;
    // Pointer and size are taken while the GIL is held, since the fill below runs without it and
    // must not touch Python objects.
    const std::span<Cell> span(cells.mutable_data(), static_cast<std::size_t>(cells.size()));
    translated([&] {
        // Lets other Python threads run during the fill. It is destroyed when the lambda is left,
        // by return or by exception, so translated() can raise with the lock held.
        const py::gil_scoped_release released;
        gridora::fill(map, span);
    });
    // cells is a reference to the optional's content, so without the move the return would copy
    // the handle and count one more reference.
    return std::move(cells);
}

// A row of the map at a time, as a numpy array of its own.
class RowIterator {
public:
    // The generator is made here, so a description it refuses raises from rows() itself and not
    // from the first step of the loop. The cell type is settled once from the bound, which gives
    // every row the same dtype.
    explicit RowIterator(const gridora::MapDescription& map)
        : m_generator(translated([&] { return gridora::Generator(map); })),
          m_type(gridora::narrowestCellType(map.tiles))
    {
    }

    // Picks the array type at run time and leaves the work to row(). pybind11 turns stop_iteration
    // into Python's StopIteration, which ends a for loop.
    py::array next()
    {
        if (m_generator.rowsLeft() < 1) {
            throw py::stop_iteration();
        }
        switch (m_type) {
        case gridora::CellType::UInt8:
            return row<std::uint8_t>();
        case gridora::CellType::UInt16:
            return row<std::uint16_t>();
        case gridora::CellType::Int32:
            break;
        }
        return row<std::int32_t>();
    }

    // Counts down as rows are taken: with 5 rows, len() gives 5 before the first and 3 after the
    // second.
    [[nodiscard]] std::int32_t rowsLeft() const noexcept { return m_generator.rowsLeft(); }

private:
    template <typename Cell> py::array row()
    {
        // A new array for each row, so rows the caller has kept, as list() does, are not
        // overwritten by later ones.
        py::array_t<Cell> cells(static_cast<py::ssize_t>(m_generator.map().length));
        const std::span<Cell> span(cells.mutable_data(), static_cast<std::size_t>(cells.size()));
        // A row of no cells is still one row; fillRows would take them all.
        translated([&] {
            if (span.empty()) {
                static_cast<void>(m_generator.nextRow());
            } else {
                // The span has room for exactly one row, so one is filled and the returned count
                // tells nothing new.
                static_cast<void>(m_generator.fillRows(span));
            }
        });
        return cells;
    }

    gridora::Generator m_generator;
    gridora::CellType m_type;
};

constexpr const char* kMapArguments =
    "width lines (WIDTH) of length cells (LENGTH), tile numbers drawn below tiles (TILES), "
    "from seed after its first skip draws, drawn with the weights (one per kind), grown into "
    "regions about that many cells across (a power of two), smoothed that many times: the "
    "arguments and options of gridora-matrix. A level, by keyword: floor=K, border=K or "
    "border=(K, N), fill=N, connect=True, rooms=(MIN, MAX), start_exit=True. A window of the "
    "seed's world, by keyword: world=True, at=(X, Y) (its first cell's column and row), "
    "terrain=True, island=True, threads=N.";

// The cells into a new array of the narrowest type, or the map's start and exit.
py::array generated(const gridora::MapDescription& map)
{
    // The bound decides, not the tiles that turn up: 256 draws 0 to 255 and gives uint8, 257 gives
    // uint16, and -3 gives int32. Two maps with the same bound thus have the same dtype.
    switch (gridora::narrowestCellType(map.tiles)) {
    case gridora::CellType::UInt8:
        return filledArray<std::uint8_t>(map);
    case gridora::CellType::UInt16:
        return filledArray<std::uint16_t>(map);
    case gridora::CellType::Int32:
        break;
    }
    return filledArray<std::int32_t>(map);
}

py::tuple startAndExit(const gridora::MapDescription& map)
{
    // Checked before the generator is made, so a map that asks for no start is refused without the
    // cost of making its level.
    if (!map.startExit) {
        throw py::value_error("start_exit: the map has no start and exit: add start_exit=True, "
                              "with connect=True or rooms=(MIN, MAX)");
    }
    // level() returns a reference into a temporary Generator, but the lambda's deduced return type
    // is a plain value, so the result is copied before the generator is destroyed. Declaring the
    // lambda to return a reference would leave it dangling.
    const gridora::LevelResult level = translated([&] {
        const py::gil_scoped_release released;
        return gridora::Generator(map).level();
    });
    if (!level.start || !level.exit) {
        throw py::value_error("width x length: a map of " + std::to_string(map.width) + " x " +
                              std::to_string(map.length) + " has no cell for a start and an exit");
    }
    return py::make_tuple(py::make_tuple(level.start->row, level.start->column),
                          py::make_tuple(level.exit->row, level.exit->column));
}

} // namespace

PYBIND11_MODULE(gridora, module)
{
    module.doc() = "Gridora's tile maps as numpy arrays, the same as gridora-matrix makes.";
    module.attr("__version__") = std::string(gridora::version());
    module.attr("WORLD_RULE") = std::string(gridora::kWorldRule);
    py::list names;
    for (const gridora::FormatInfo& format : gridora::formats()) {
        names.append(std::string(format.name));
    }
    // A tuple, so that a caller cannot alter the list of names; it is built from a list because
    // that can grow while the formats are read.
    module.attr("FORMATS") = py::tuple(names);

    // Each call takes the map's arguments in the command's order, its options by keyword.
    const auto defineMapCall = [&](const char* name, auto call, const std::string& doc) {
        // The function object is captured by copy, because Python calls the lambda long after
        // defineMapCall has returned.
        module.def(
            name,
            [call](const py::object& width, const py::object& length, const py::object& tiles,
                   const py::object& seed, const py::object& skip, const py::object& weights,
                   const py::object& regions, const py::object& smooth, const py::kwargs& options) {
                // described() reads the Python objects under the GIL and hands on a plain C++
                // description. The false selects the rules for calls without a file: sizes from 0,
                // and no chunks.
                return call(described(width, length, tiles, seed, skip, weights, regions, smooth,
                                      options, false));
            },
            py::arg("width"), py::arg("length"), py::arg("tiles"), py::arg("seed") = 0,
            py::arg("skip") = 0, py::arg("weights") = py::none(), py::arg("regions") = 1,
            py::arg("smooth") = 0, (doc + kMapArguments).c_str());
    };
    defineMapCall("generate", generated,
                  "The map as a numpy array shaped (width, length), of the narrowest type that "
                  "holds its tile numbers (uint8, uint16, else int32): ");
    defineMapCall(
        "rows", [](const gridora::MapDescription& map) { return RowIterator(map); },
        "The map's rows one at a time, each a numpy array of length cells, for maps too big for "
        "memory: ");
    defineMapCall("start_exit", startAndExit,
                  "The start and the exit of a level with start_exit=True, as ((row, column), "
                  "(row, column)): the cells of gridora-matrix's NAME-start-exit.json. ");

    // __iter__ returns the object itself, so a second loop goes on with the rows that are left
    // instead of starting over; a fresh pass needs a new rows() call.
    py::class_<RowIterator>(module, "RowIterator")
        .def("__iter__", [](RowIterator& self) -> RowIterator& { return self; })
        .def("__next__", &RowIterator::next)
        .def("__len__", &RowIterator::rowsLeft);

    // Defined apart from the other calls because path comes first and format and scale are added.
    // Everything after tiles must be given by keyword.
    module.def(
        "write",
        [](const py::object& path, const py::object& width, const py::object& length,
           const py::object& tiles, const py::object& format, const py::object& scale,
           const py::object& seed, const py::object& skip, const py::object& weights,
           const py::object& regions, const py::object& smooth, const py::kwargs& options) {
            const gridora::MapDescription map = described(width, length, tiles, seed, skip, weights,
                                                          regions, smooth, options, true);
            gridora::WriteOptions write;
            if (!format.is_none()) {
                if (!py::isinstance<py::str>(format)) {
                    throw py::type_error("format must be a str, one of gridora.FORMATS");
                }
                write.format = format.cast<std::string>();
                // The library reads an empty format as "pick by extension", which None already
                // says here, so an empty string is refused rather than taken for the default.
                if (write.format.empty()) {
                    throw py::value_error("format is empty: give one of gridora.FORMATS, or None");
                }
            }
            write.scale = integer<std::uint32_t>(scale, "scale", 1, gridora::kMaxScale);
            // os.fspath lets pathlib paths through as well as str, and raises TypeError for an
            // object that is no path, such as an int. It has to run before the GIL is released
            // below.
            const std::string file =
                py::str(py::module_::import("os").attr("fspath")(path)).cast<std::string>();
            // Only C++ values are used from here on, so the whole write can run without the GIL.
            // Writes::File makes a plain library failure an OSError, while a bad argument stays a
            // ValueError.
            translated(
                [&] {
                    const py::gil_scoped_release released;
                    gridora::writeMap(map, file, write);
                },
                Writes::File);
        },
        py::arg("path"), py::arg("width"), py::arg("length"), py::arg("tiles"), py::kw_only(),
        py::arg("format") = py::none(), py::arg("scale") = 1, py::arg("seed") = 0,
        py::arg("skip") = 0, py::arg("weights") = py::none(), py::arg("regions") = 1,
        py::arg("smooth") = 0,
        (std::string("Writes the map to path as gridora-matrix -o path does: in format (one of "
                     "FORMATS; by default the one the path's extension picks), png scaled by "
                     "scale; a file replaced whole or not at all, '-' standard output; "
                     "chunks=N with world=True writes Tiled's infinite map. ") +
         kMapArguments)
            .c_str());
}
