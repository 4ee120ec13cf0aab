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
                std::int64_t lowest = std::numeric_limits<Integer>::min())
{
    // numpy's integers are ints by __index__; a bool is not a size.
    if (!PyIndex_Check(value.ptr()) || PyBool_Check(value.ptr())) {
        throw py::type_error(std::string(name) + " must be an int, not " +
                             std::string(py::str(value.get_type().attr("__name__"))));
    }
    const auto whole = py::reinterpret_steal<py::object>(PyNumber_Index(value.ptr()));
    if (!whole) {
        throw py::error_already_set();
    }
    int overflow = 0;
    const long long number = PyLong_AsLongLongAndOverflow(whole.ptr(), &overflow);
    const auto highest = static_cast<std::uint64_t>(std::numeric_limits<Integer>::max());
    // Above a signed 64-bit number only an unsigned one can go.
    if (overflow > 0 &&
        highest > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
        const unsigned long long big = PyLong_AsUnsignedLongLong(whole.ptr());
        if (!PyErr_Occurred() && big <= highest) {
            return static_cast<Integer>(big);
        }
        PyErr_Clear();
    }
    if (overflow != 0 || number < lowest ||
        (number > 0 && static_cast<std::uint64_t>(number) > highest)) {
        throw py::value_error(std::string(name) + " is " + std::string(py::str(value)) +
                              ": it must be from " + std::to_string(lowest) + " to " +
                              std::to_string(highest));
    }
    return static_cast<Integer>(number);
}

// The keyword arguments of every call, with the command's names.
gridora::MapDescription described(const py::handle& width, const py::handle& length,
                                  const py::handle& tiles, const py::handle& seed,
                                  const py::handle& skip, const py::handle& weights,
                                  const py::handle& regions, const py::handle& smooth,
                                  bool sizesFromZero)
{
    gridora::MapDescription map;
    const std::int64_t lowestSize = sizesFromZero ? 0 : std::numeric_limits<std::int32_t>::min();
    map.width = integer<std::int32_t>(width, "width", lowestSize);
    map.length = integer<std::int32_t>(length, "length", lowestSize);
    map.tiles = integer<std::int32_t>(tiles, "tiles");
    map.seed = integer<std::uint32_t>(seed, "seed");
    map.skip = static_cast<std::uint64_t>(integer<std::int64_t>(skip, "skip", 0));
    if (!weights.is_none()) {
        if (py::isinstance<py::str>(weights) || !py::isinstance<py::sequence>(weights)) {
            throw py::type_error("weights must be a sequence of ints, one for each tile kind, "
                                 "not " +
                                 std::string(py::str(weights.get_type().attr("__name__"))));
        }
        for (const py::handle weight : weights) {
            map.weights.push_back(integer<std::uint32_t>(weight, "a weight"));
        }
        if (map.weights.empty()) {
            throw py::value_error("weights is empty: give one weight for each tile kind");
        }
    }
    map.regions = integer<std::uint32_t>(regions, "regions");
    map.smooth = integer<std::uint32_t>(smooth, "smooth");
    return map;
}

// The library's failures as Python's: a bad argument is a ValueError that
// names it, a file that cannot be written an OSError.
template <typename Work> auto translated(Work&& work)
{
    try {
        return work();
    } catch (const gridora::ArgumentError& error) {
        const std::string message = error.what();
        throw py::value_error(
            message.starts_with(error.argument()) ? message : error.argument() + ": " + message);
    } catch (const gridora::Error& error) {
        PyErr_SetString(PyExc_OSError, error.what());
        throw py::error_already_set();
    }
}

template <typename Cell> py::array filledArray(const gridora::MapDescription& map)
{
    const auto rows = static_cast<py::ssize_t>(map.width);
    const auto length = static_cast<py::ssize_t>(map.length);
    std::optional<py::array_t<Cell>> made;
    try {
        made.emplace(std::vector<py::ssize_t>{rows, length});
    } catch (const py::error_already_set& error) {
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
    const std::span<Cell> span(cells.mutable_data(), static_cast<std::size_t>(cells.size()));
    translated([&] {
        const py::gil_scoped_release released;
        gridora::fill(map, span);
    });
    return std::move(cells);
}

// A row of the map at a time, as a numpy array of its own.
class RowIterator {
public:
    explicit RowIterator(const gridora::MapDescription& map)
        : m_generator(translated([&] { return gridora::Generator(map); })),
          m_type(gridora::narrowestCellType(map.tiles))
    {
    }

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

    [[nodiscard]] std::int32_t rowsLeft() const noexcept { return m_generator.rowsLeft(); }

private:
    template <typename Cell> py::array row()
    {
        py::array_t<Cell> cells(static_cast<py::ssize_t>(m_generator.map().length));
        const std::span<Cell> span(cells.mutable_data(), static_cast<std::size_t>(cells.size()));
        translated([&] { return m_generator.fillRows(span); });
        return cells;
    }

    gridora::Generator m_generator;
    gridora::CellType m_type;
};

constexpr const char* kMapArguments =
    "width lines (WIDTH) of length cells (LENGTH), tile numbers drawn below tiles (TILES), "
    "from seed after its first skip draws, drawn with the weights (one per kind), grown into "
    "regions about that many cells across (a power of two), smoothed that many times: the "
    "arguments and options of gridora-matrix.";

} // namespace

PYBIND11_MODULE(gridora, module)
{
    module.doc() = "Gridora's tile maps as numpy arrays, the same as gridora-matrix makes.";
    module.attr("__version__") = std::string(gridora::version());
    py::list names;
    for (const gridora::FormatInfo& format : gridora::formats()) {
        names.append(std::string(format.name));
    }
    module.attr("FORMATS") = py::tuple(names);

    module.def(
        "generate",
        [](const py::object& width, const py::object& length, const py::object& tiles,
           const py::object& seed, const py::object& skip, const py::object& weights,
           const py::object& regions, const py::object& smooth) -> py::array {
            const gridora::MapDescription map =
                described(width, length, tiles, seed, skip, weights, regions, smooth, true);
            switch (gridora::narrowestCellType(map.tiles)) {
            case gridora::CellType::UInt8:
                return filledArray<std::uint8_t>(map);
            case gridora::CellType::UInt16:
                return filledArray<std::uint16_t>(map);
            case gridora::CellType::Int32:
                break;
            }
            return filledArray<std::int32_t>(map);
        },
        py::arg("width"), py::arg("length"), py::arg("tiles"), py::arg("seed") = 0,
        py::arg("skip") = 0, py::arg("weights") = py::none(), py::arg("regions") = 1,
        py::arg("smooth") = 0,
        (std::string("The map as a numpy array shaped (width, length), of the narrowest type "
                     "that holds its tile numbers (uint8, uint16, else int32): ") +
         kMapArguments)
            .c_str());

    py::class_<RowIterator>(module, "RowIterator")
        .def("__iter__", [](RowIterator& self) -> RowIterator& { return self; })
        .def("__next__", &RowIterator::next)
        .def("__len__", &RowIterator::rowsLeft);
    module.def(
        "rows",
        [](const py::object& width, const py::object& length, const py::object& tiles,
           const py::object& seed, const py::object& skip, const py::object& weights,
           const py::object& regions, const py::object& smooth) {
            return RowIterator(
                described(width, length, tiles, seed, skip, weights, regions, smooth, true));
        },
        py::arg("width"), py::arg("length"), py::arg("tiles"), py::arg("seed") = 0,
        py::arg("skip") = 0, py::arg("weights") = py::none(), py::arg("regions") = 1,
        py::arg("smooth") = 0,
        (std::string("The map's rows one at a time, each a numpy array of length cells, for maps "
                     "too big for memory: ") +
         kMapArguments)
            .c_str());

    module.def(
        "write",
        [](const py::object& path, const py::object& width, const py::object& length,
           const py::object& tiles, const py::object& format, const py::object& scale,
           const py::object& seed, const py::object& skip, const py::object& weights,
           const py::object& regions, const py::object& smooth) {
            const gridora::MapDescription map =
                described(width, length, tiles, seed, skip, weights, regions, smooth, false);
            gridora::WriteOptions options;
            if (!format.is_none()) {
                if (!py::isinstance<py::str>(format)) {
                    throw py::type_error("format must be a str, one of gridora.FORMATS");
                }
                options.format = format.cast<std::string>();
                if (options.format.empty()) {
                    throw py::value_error("format is empty: give one of gridora.FORMATS, or None");
                }
            }
            options.scale = integer<std::uint32_t>(scale, "scale");
            const std::string file =
                py::str(py::module_::import("os").attr("fspath")(path)).cast<std::string>();
            translated([&] {
                const py::gil_scoped_release released;
                gridora::writeMap(map, file, options);
            });
        },
        py::arg("path"), py::arg("width"), py::arg("length"), py::arg("tiles"), py::kw_only(),
        py::arg("format") = py::none(), py::arg("scale") = 1, py::arg("seed") = 0,
        py::arg("skip") = 0, py::arg("weights") = py::none(), py::arg("regions") = 1,
        py::arg("smooth") = 0,
        (std::string("Writes the map to path as gridora-matrix -o path does: in format (one of "
                     "FORMATS; by default the one the path's extension picks), png scaled by "
                     "scale; a file replaced whole or not at all, '-' standard output. ") +
         kMapArguments)
            .c_str());
}
