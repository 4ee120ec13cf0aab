// SPDX-License-Identifier: MIT

// The map formats against the cost of writing their own bytes.
//
// For each format and shape: "floor" writes the format's bytes, generated
// beforehand into memory, in the same 64 KiB blocks into a new file beside
// the old map and renames it over it, as gridora-matrix does; "gridora" is
// the real format writing the same file. The text format runs too, against
// its own floor of 256-byte writes, and so does the picture, whose speed is
// given in cells per second. Each figure is the median of several runs
// taken in turns, each over the last one's map after a sync, in one process.
// pieces_bench.cpp weighs the writer thread and the other speed pieces.

#include "core/row_format.h"
#include "core/shaped_rows.h"
#include "core/tile_draw.h"
#include "formats/digits.h"
#include "formats/map_formats.h"
#include "formats/text_format.h"
#include "io/map_output.h"
#include "io/write_buffer.h"
#include "map_bytes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using gridora::MapFormat;
using gridora::MapRequest;

using bench::formatBytes;
using bench::medianSecondsInTurns;
using bench::Seconds;
using bench::writeInBlocks;

// The separated formats' cells the plain way, to weigh their kernels
// against: each tile number (plus offset) by std::to_chars straight into the
// write buffer, a comma before all but a row's first, rowEnd after each row.
// Only the cells: a Tiled map's head and tail (a few hundred bytes) are left out.
// A comma and "-2147483648".
constexpr std::size_t kCellRoom = 12;

class PlainCells final : public gridora::RowFormat {
public:
    PlainCells(gridora::WriteBuffer& out, std::int32_t offset, std::string_view rowEnd,
               gridora::TileKinds /*kinds*/)
        : m_out(out), m_offset(offset), m_rowEnd(rowEnd)
    {
    }

    // Through a local pointer, committed once a run: the buffer's count is
    // not reloaded after every store.
    void kinds(gridora::KindRun run) override
    {
        std::array<std::int32_t, gridora::RowFormat::kMaxRun> values{};
        run.copyTileNumbers(values.data());
        cells({values.data(), run.size()});
    }

    void cells(std::span<const std::int32_t> values)
    {
        bool rowStart = m_rowStart;
        const std::int32_t offset = m_offset;
        const auto put = [&](char* p, char* end, std::int32_t value) {
            if (!rowStart) {
                *p++ = ',';
            }
            rowStart = false;
            return std::to_chars(p, end, value + offset).ptr;
        };
        std::span<char> room = m_out.room();
        char* start = room.data();
        char* p = start;
        char* end = start + room.size();
        for (const std::int32_t value : values) {
            if (end - p < static_cast<std::ptrdiff_t>(kCellRoom)) {
                m_out.commit(static_cast<std::size_t>(p - start));
                std::array<char, kCellRoom> text{};
                char* const textEnd = put(text.data(), text.data() + text.size(), value);
                m_out.append({text.data(), static_cast<std::size_t>(textEnd - text.data())});
                room = m_out.room();
                start = p = room.data();
                end = start + room.size();
                continue;
            }
            p = put(p, end, value);
        }
        m_out.commit(static_cast<std::size_t>(p - start));
        m_rowStart = rowStart;
    }

    void endRow() override
    {
        m_out.append(m_rowEnd);
        m_rowStart = true;
    }

private:
    gridora::WriteBuffer& m_out;
    std::int32_t m_offset;
    std::string_view m_rowEnd;
    bool m_rowStart = true;
};

// The same cells by one looked-up text each into the write buffer: no
// sixteen-cell steps.
class LookedUpCells final : public gridora::RowFormat {
public:
    LookedUpCells(gridora::WriteBuffer& out, std::int32_t offset, std::string_view rowEnd,
                  gridora::TileKinds kinds)
        : m_out(out), m_kinds(kinds), m_texts(kinds, offset), m_rowEnd(rowEnd)
    {
    }

    // Through a local pointer, as the plain cells; a text that does not fit
    // is split across the buffer's end.
    void kinds(gridora::KindRun run) override
    {
        std::array<std::int32_t, gridora::RowFormat::kMaxRun> values{};
        run.copyTileNumbers(values.data());
        cells({values.data(), run.size()});
    }

    void cells(std::span<const std::int32_t> values)
    {
        const gridora::CellTexts::Lookup texts = m_texts.lookup();
        const gridora::TileKinds kinds = m_kinds;
        bool rowStart = m_rowStart;
        std::span<char> room = m_out.room();
        char* start = room.data();
        char* p = start;
        char* end = start + room.size();
        for (const std::int32_t value : values) {
            const std::uint32_t kind = kinds.indexOf(value);
            if (end - p <= static_cast<std::ptrdiff_t>(gridora::CellTexts::kRoom)) {
                m_out.commit(static_cast<std::size_t>(p - start));
                if (!rowStart) {
                    m_out.append(",");
                }
                m_out.append(texts.text(kind));
                room = m_out.room();
                start = p = room.data();
                end = start + room.size();
            } else {
                if (!rowStart) {
                    *p++ = ',';
                }
                p = texts.copy(p, kind);
            }
            rowStart = false;
        }
        m_out.commit(static_cast<std::size_t>(p - start));
        m_rowStart = rowStart;
    }

    void endRow() override
    {
        m_out.append(m_rowEnd);
        m_rowStart = true;
    }

private:
    gridora::WriteBuffer& m_out;
    gridora::TileKinds m_kinds;
    gridora::CellTexts m_texts;
    std::string_view m_rowEnd;
    bool m_rowStart = true;
};

// A peer of a separated format: its cells written by Cells.
template <typename Cells> void writePeer(const MapRequest& request, bool tiled)
{
    const gridora::TileKinds kinds = gridora::tileKindsOf(request.tiles);
    const std::int32_t offset = tiled ? 1 - kinds.lowest : 0;
    const std::string_view rowEnd = request.output == "matrix.tmx"   ? ",\n"
                                    : request.output == "matrix.tmj" ? ","
                                                                     : "\r\n";
    gridora::TileDraw draw;
    gridora::writeMapOutput(request.output, gridora::kMapBuffering, [&](gridora::WriteBuffer& out) {
        Cells cells(out, offset, rowEnd, kinds);
        gridora::streamShapedRows(cells, request.rows, request.columns, request.tiles,
                                  request.shape, draw);
    });
}

// The peers of the separated formats, each as a ratio to the floor.
constexpr const char* kPeers[] = {"plain", "looked-up"};

struct Row {
    std::string what;
    double floor;
    double gridora;
    double bytes;
    double cells;
    double floorCpu;
    double gridoraCpu;
    // The peers' seconds, where the format has them.
    std::vector<Seconds> peers;
};

} // namespace

int main(int argc, char** argv)
try {
    // formats_bench [RUNS [FORMAT]]: eleven runs of every format by default, so
    // that a slow spell of the machine rarely takes the median.
    const int runs = argc > 1 ? std::stoi(argv[1]) : 11;
    const std::string only = argc > 2 ? argv[2] : "";
    // formats_bench RUNS FORMAT peers: the separated formats' peers too.
    const bool peers = argc > 3 && std::string(argv[3]) == "peers";
    // ... and a side other than 10 000, for a run under callgrind.
    const std::int32_t side = argc > 4 ? std::stoi(argv[4]) : 10000;
    std::vector<Row> rows;
    // ... and one bound alone.
    const std::vector<std::int32_t> bounds = argc > 5
                                                 ? std::vector<std::int32_t>{std::stoi(argv[5])}
                                                 : std::vector<std::int32_t>{10, 1000};
    for (const std::int32_t tiles : bounds) {
        for (const char* name : {"text", "csv", "tmx", "tmj", "png"}) {
            if (!only.empty() && only != name) {
                continue;
            }
            const MapFormat& format = *gridora::findMapFormat(name);
            MapRequest request{side, side, tiles, std::string(format.defaultOutput), 1};
            const std::vector<char> bytes = formatBytes(format, request);
            const std::size_t block =
                format.name == "text" ? gridora::MatrixText::kFlushSize : gridora::kMapFlushSize;
            std::vector<std::function<void()>> bodies{
                [&] { writeInBlocks(bytes, request.output, block); },
                [&] {
                    gridora::TileDraw draw;
                    gridora::writeMap(format, request, draw, nullptr);
                }};
            const bool separated =
                format.name == "csv" || format.name == "tmx" || format.name == "tmj";
            if (separated && peers) {
                const bool tiled = format.name != "csv";
                bodies.emplace_back([&] { writePeer<PlainCells>(request, tiled); });
                bodies.emplace_back([&] { writePeer<LookedUpCells>(request, tiled); });
            }
            const std::vector<Seconds> seconds = medianSecondsInTurns(runs, request.output, bodies);
            rows.push_back({std::string(name) + " T=" + std::to_string(tiles), seconds[0].wall,
                            seconds[1].wall, static_cast<double>(bytes.size()), double(side) * side,
                            seconds[0].cpu, seconds[1].cpu,
                            std::vector<Seconds>(seconds.begin() + 2, seconds.end())});
            ::unlink((std::string("matrix-tiles.png")).c_str());
        }
    }
    const std::string shape = std::to_string(side) + "x" + std::to_string(side);
    std::printf("%-14s %12s %10s %10s %8s %14s %10s\n", shape.c_str(), "bytes", "floor s",
                "gridora s", "ratio", "M cells/s", "cpu ratio");
    for (const Row& row : rows) {
        std::printf("%-14s %12.0f %10.3f %10.3f %8.2f %14.1f %10.2f\n", row.what.c_str(), row.bytes,
                    row.floor, row.gridora, row.gridora / row.floor, row.cells / row.gridora / 1e6,
                    row.gridoraCpu / row.floorCpu);
    }
    // The separated formats' peers, wall and processor time each against the
    // floor's and gridora's.
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.peers.size(); ++i) {
            const Seconds peer = row.peers[i];
            std::printf("%-14s %-10s %7.3f s %6.2f x floor %6.2f x gridora; cpu %7.3f s %6.2f x "
                        "floor %6.2f x gridora\n",
                        row.what.c_str(), kPeers[i], peer.wall, peer.wall / row.floor,
                        peer.wall / row.gridora, peer.cpu, peer.cpu / row.floorCpu,
                        peer.cpu / row.gridoraCpu);
        }
    }
    // The picture against the plainest format of the same map.
    const auto find = [&](const std::string& what) -> const Row* {
        for (const Row& row : rows) {
            if (row.what == what) {
                return &row;
            }
        }
        return nullptr;
    };
    for (const char* tiles : {"10", "1000"}) {
        const Row* png = find(std::string("png T=") + tiles);
        const Row* csv = find(std::string("csv T=") + tiles);
        if (png != nullptr && csv != nullptr) {
            std::printf("png against csv, T=%s: %.3f s / %.3f s = %.2f x\n", tiles, png->gridora,
                        csv->gridora, png->gridora / csv->gridora);
        }
    }
    return 0;
} catch (const std::exception& failure) {
    std::fprintf(stderr, "formats_bench: %s\n", failure.what());
    return 1;
}
