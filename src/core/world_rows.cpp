// SPDX-License-Identifier: MIT

#include "core/world_rows.h"

#include "core/failures.h"
#include "core/kind_rows.h"
#include "core/world_rule.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace gridora {
namespace {

// A band of rows holds at most this many cells, and at most kMaxBandRows
// rows; a piece of a row at most kPieceBytes.
constexpr std::size_t kBandCells = std::size_t{1} << 20;
constexpr std::size_t kMaxBandRows = 256;
constexpr std::size_t kPieceBytes = 2048;
// A block of chunks holds about this many cells.
constexpr std::uint64_t kChunkPieceCells = std::uint64_t{1} << 16;

// A length cut into pieces of size cells, the first first cells long.
struct Cuts {
    std::uint64_t length;
    std::uint64_t size;
    std::uint64_t first;

    [[nodiscard]] std::uint64_t count() const noexcept
    {
        return length <= first ? 1 : 1 + (length - first + size - 1) / size;
    }
    [[nodiscard]] std::uint64_t start(std::uint64_t k) const noexcept
    {
        return k == 0 ? 0 : first + (k - 1) * size;
    }
    [[nodiscard]] std::size_t width(std::uint64_t k) const noexcept
    {
        const std::uint64_t end = std::min(length, k == 0 ? first : start(k) + size);
        return static_cast<std::size_t>(end - start(k));
    }
};

// Pieces that begin at the world's multiples of size.
Cuts alignedCuts(std::int64_t origin, std::uint64_t length, std::uint64_t size)
{
    const auto into = static_cast<std::uint64_t>(
        ((origin % static_cast<std::int64_t>(size)) + static_cast<std::int64_t>(size)) %
        static_cast<std::int64_t>(size));
    return {length, size, size - into};
}

// The window's blocks ("units": a band's pieces left to right, repeats
// times over, band after band), made in order on the threads, each into a
// slot of its own, and handed to the one reader in order. A slot is taken
// again once the reader has released its unit and all before.
template <typename Cell> class WorldMaker {
public:
    WorldMaker(const WorldRule& rule, WorldCoordinate x, WorldCoordinate y, Cuts columns, Cuts rows,
               std::uint64_t repeats, std::size_t slots, std::uint32_t threads)
        : m_rule(rule), m_x(x), m_y(y), m_columns(columns), m_rows(rows), m_pieces(columns.count()),
          m_perBand(m_pieces * repeats), m_total(m_perBand * rows.count()),
          m_slotCells(columns.size * rows.size), m_slots(slots), m_cells(slots * m_slotCells),
          m_done(slots, std::numeric_limits<std::uint64_t>::max())
    {
        if (threads > 1) {
            for (std::uint32_t i = 0; i < threads; ++i) {
                m_workers.emplace_back([this] { work(); });
            }
        }
    }
    WorldMaker(const WorldMaker&) = delete;
    WorldMaker& operator=(const WorldMaker&) = delete;

    ~WorldMaker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_free.notify_all();
        m_workers.clear();
    }

    [[nodiscard]] std::uint64_t unitOf(std::uint64_t band, std::uint64_t repeat,
                                       std::uint64_t piece) const noexcept
    {
        return band * m_perBand + repeat * m_pieces + piece;
    }
    [[nodiscard]] std::uint64_t pieces() const noexcept { return m_pieces; }
    [[nodiscard]] std::size_t stride() const noexcept
    {
        return static_cast<std::size_t>(m_columns.size);
    }

    // The unit's cells, rows stride() apart: made here without threads,
    // else waited for.
    const Cell* cells(std::uint64_t unit)
    {
        const std::size_t slot = slotOf(unit);
        if (m_workers.empty()) {
            if (m_done[slot] != unit) {
                make(unit, m_scratch);
                m_done[slot] = unit;
            }
        } else {
            std::unique_lock lock(m_mutex);
            ++m_readerWaiting;
            m_ready.wait(lock, [&] { return m_failure || m_done[slot] == unit; });
            --m_readerWaiting;
            if (m_failure) {
                std::rethrow_exception(m_failure);
            }
        }
        return m_cells.data() + slot * m_slotCells;
    }

    // The reader is done with every unit up to this one.
    void release(std::uint64_t unit)
    {
        bool waiting = false;
        {
            const std::lock_guard lock(m_mutex);
            m_released = unit + 1;
            waiting = m_workersWaiting > 0;
        }
        // Small units come and go by the thousand: no wake-up where no one
        // waits.
        if (waiting) {
            m_free.notify_all();
        }
    }

private:
    [[nodiscard]] std::size_t slotOf(std::uint64_t unit) const noexcept
    {
        return static_cast<std::size_t>(unit % m_slots);
    }

    void make(std::uint64_t unit, WorldScratch<Cell>& scratch)
    {
        const std::uint64_t band = unit / m_perBand;
        const std::uint64_t piece = unit % m_perBand % m_pieces;
        m_rule.block(m_x + static_cast<WorldCoordinate>(m_columns.start(piece)),
                     m_y + static_cast<WorldCoordinate>(m_rows.start(band)), m_columns.width(piece),
                     m_rows.width(band), m_cells.data() + slotOf(unit) * m_slotCells,
                     static_cast<std::size_t>(m_columns.size), scratch);
    }

    void work()
    {
        WorldScratch<Cell> scratch;
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_workersWaiting;
            m_free.wait(lock, [&] {
                return m_stopped || m_next >= m_total || m_next < m_released + m_slots;
            });
            --m_workersWaiting;
            if (m_stopped || m_next >= m_total) {
                return;
            }
            const std::uint64_t unit = m_next++;
            lock.unlock();
            try {
                make(unit, scratch);
            } catch (...) {
                lock.lock();
                m_failure = std::current_exception();
                m_ready.notify_all();
                return;
            }
            lock.lock();
            m_done[slotOf(unit)] = unit;
            if (m_readerWaiting > 0) {
                m_ready.notify_all();
            }
        }
    }

    const WorldRule& m_rule;
    const WorldCoordinate m_x;
    const WorldCoordinate m_y;
    const Cuts m_columns;
    const Cuts m_rows;
    const std::uint64_t m_pieces;
    const std::uint64_t m_perBand;
    const std::uint64_t m_total;
    const std::size_t m_slotCells;
    const std::size_t m_slots;
    std::vector<Cell> m_cells;
    std::vector<std::uint64_t> m_done; // the unit each slot holds
    WorldScratch<Cell> m_scratch;      // without threads
    std::mutex m_mutex;
    std::condition_variable m_ready; // a unit made, or a failure
    std::condition_variable m_free;  // a slot released, or the end
    int m_readerWaiting = 0;
    int m_workersWaiting = 0;
    std::uint64_t m_next = 0;
    std::uint64_t m_released = 0;
    bool m_stopped = false;
    std::exception_ptr m_failure;
    std::vector<std::jthread> m_workers; // last, so that they end first
};

template <typename Cell>
void rowsOf(RowFormat& format, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
            const MapShape& shape, ProgressMeter* progress)
{
    const WorldOptions& world = *shape.world;
    const WorldRule rule(shape, tiles, rows, columns);
    const auto length = static_cast<std::uint64_t>(columns);
    const std::uint64_t pieceWidth = std::min<std::uint64_t>(length, kPieceBytes / sizeof(Cell));
    const std::uint64_t bandRows = std::clamp<std::uint64_t>(kBandCells / length, 1, kMaxBandRows);
    const std::uint32_t threads = worldThreads(world);
    const std::uint32_t repeats = format.repeats();
    const Cuts columnCuts{length, pieceWidth, pieceWidth};
    const Cuts rowCuts{static_cast<std::uint64_t>(rows), bandRows, bandRows};
    const std::uint64_t pieces = columnCuts.count();
    // A band of one row goes out a piece at a time, made again for each of
    // its copies; a taller one is held whole and its rows handed on again.
    const bool held = bandRows > 1;
    const std::size_t slots =
        held ? static_cast<std::size_t>(2 * pieces) + threads : std::size_t{2} * threads + 2;
    WorldMaker<Cell> maker(rule, world.x, world.y, columnCuts, rowCuts, held ? 1 : repeats, slots,
                           threads);
    const std::int32_t lowest = rule.kinds().lowest;
    format.begin();
    for (std::uint64_t band = 0; band < rowCuts.count(); ++band) {
        const std::size_t bandHeight = rowCuts.width(band);
        for (std::size_t row = 0; row < bandHeight; ++row) {
            for (std::uint32_t again = 0; again < repeats; ++again) {
                for (std::uint64_t piece = 0; piece < pieces; ++piece) {
                    const std::uint64_t unit = maker.unitOf(band, held ? 0 : again, piece);
                    format.kinds({std::span<const Cell>(maker.cells(unit) + row * maker.stride(),
                                                        columnCuts.width(piece)),
                                  lowest});
                    if (!held) {
                        maker.release(unit);
                    }
                }
                format.endRow();
            }
            if (progress != nullptr) {
                progress->advance(length);
            }
        }
        if (held) {
            maker.release(maker.unitOf(band, 0, pieces - 1));
        }
    }
    format.end();
}

template <typename Cell>
void chunksOf(ChunkFormat& format, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
              const MapShape& shape, ProgressMeter* progress)
{
    const WorldOptions& world = *shape.world;
    const WorldRule rule(shape, tiles, rows, columns);
    const std::uint64_t size = world.chunkSize;
    const std::uint32_t threads = worldThreads(world);
    // Several chunks of a row a block, so that small chunks do not come one
    // hand-over each.
    const std::uint64_t perPiece = std::max<std::uint64_t>(1, kChunkPieceCells / (size * size));
    const Cuts columnCuts =
        alignedCuts(world.x, static_cast<std::uint64_t>(columns), size * perPiece);
    const Cuts rowCuts = alignedCuts(world.y, static_cast<std::uint64_t>(rows), size);
    WorldMaker<Cell> maker(rule, world.x, world.y, columnCuts, rowCuts, 1,
                           std::size_t{2} * threads + 2, threads);
    std::vector<Cell> chunk(static_cast<std::size_t>(size * size));
    const auto into = [size](std::int64_t at) {
        const auto n = static_cast<std::int64_t>(size);
        return static_cast<std::size_t>(((at % n) + n) % n);
    };
    format.begin();
    for (std::uint64_t band = 0; band < rowCuts.count(); ++band) {
        const std::size_t height = rowCuts.width(band);
        const std::int64_t y = world.y + static_cast<std::int64_t>(rowCuts.start(band));
        for (std::uint64_t piece = 0; piece < maker.pieces(); ++piece) {
            const std::uint64_t unit = maker.unitOf(band, 0, piece);
            const Cell* cells = maker.cells(unit);
            const std::int64_t pieceX =
                world.x + static_cast<std::int64_t>(columnCuts.start(piece));
            const std::size_t pieceWidth = columnCuts.width(piece);
            for (std::size_t left = 0; left < pieceWidth;) {
                const std::int64_t x = pieceX + static_cast<std::int64_t>(left);
                const std::size_t width =
                    std::min(pieceWidth - left, static_cast<std::size_t>(size) - into(x));
                for (std::size_t row = 0; row < height; ++row) {
                    std::copy_n(cells + row * maker.stride() + left, width,
                                chunk.data() + row * width);
                }
                format.chunk(
                    x, y, width, height,
                    {std::span<const Cell>(chunk.data(), width * height), rule.kinds().lowest});
                left += width;
            }
            maker.release(unit);
        }
        if (progress != nullptr) {
            progress->advance(height * static_cast<std::uint64_t>(columns));
        }
    }
    format.end();
}

// Runs the window's cells in bytes where the kinds fit, else in words; a
// failure to find the room says what to make smaller.
template <typename Run> void withCells(std::int32_t tiles, Run run)
{
    try {
        if (tileKindsOf(tiles).count < kPad<std::uint8_t>) {
            run(std::uint8_t{});
        } else {
            run(std::uint32_t{});
        }
    } catch (const std::bad_alloc&) {
        throw Failure("not enough memory for the world's blocks: use fewer --threads, or fewer "
                      "--smooth passes");
    }
}

} // namespace

std::uint32_t worldThreads(const WorldOptions& world)
{
    if (world.threads > 0) {
        return std::min(world.threads, kMaxWorldThreads);
    }
    return std::clamp(std::thread::hardware_concurrency(), 1U, kMaxWorldThreads);
}

void streamWorldRows(RowFormat& format, std::int32_t rows, std::int32_t columns, std::int32_t tiles,
                     const MapShape& shape, ProgressMeter* progress)
{
    if (rows < 1 || columns < 1) {
        format.begin();
        for (std::int32_t row = 0; row < rows; ++row) {
            format.endRow();
        }
        format.end();
        return;
    }
    withCells(tiles, [&]<typename Cell>(Cell) {
        rowsOf<Cell>(format, rows, columns, tiles, shape, progress);
    });
}

void streamWorldChunks(ChunkFormat& format, std::int32_t rows, std::int32_t columns,
                       std::int32_t tiles, const MapShape& shape, ProgressMeter* progress)
{
    if (rows < 1 || columns < 1) {
        format.begin();
        format.end();
        return;
    }
    withCells(tiles, [&]<typename Cell>(Cell) {
        chunksOf<Cell>(format, rows, columns, tiles, shape, progress);
    });
}

} // namespace gridora
