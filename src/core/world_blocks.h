// SPDX-License-Identifier: MIT

#pragma once

#include "core/world_rule.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace gridora {

// A window's cells for a caller who asks for them, as a game asks for a
// chunk: columns x rows cells from the world's (x, y) on, made in blocks of
// at most kWorldBlockColumns x kWorldBlockRows cells, each handed to
// take(column, row, columns, rows, cells) with its place in the window and
// its kinds, row after row. Blocks go to up to threads threads where the
// window has cells enough to pay for them (take is then called on those
// threads, for different blocks at once); else they are made here, with
// scratch and cells kept from one call to the next, so that a small window
// starts no thread and takes no new memory. The kinds are the same however
// they are cut.
inline constexpr std::size_t kWorldBlockColumns = 512;
inline constexpr std::size_t kWorldBlockRows = 128;
inline constexpr std::size_t kWorldThreadedCells = std::size_t{1} << 16;

template <typename Cell> struct WorldBlockRoom {
    WorldScratch<Cell> scratch;
    std::vector<Cell> cells;
};

template <typename Cell, typename Take>
void makeWorldBlocks(const WorldRule& rule, WorldCoordinate x, WorldCoordinate y,
                     std::size_t columns, std::size_t rows, std::uint32_t threads,
                     WorldBlockRoom<Cell>& room, Take&& take)
{
    if (columns == 0 || rows == 0) {
        return;
    }
    const std::size_t blockColumns = std::min(columns, kWorldBlockColumns);
    const std::size_t blockRows = std::min(rows, kWorldBlockRows);
    const std::size_t across = (columns + blockColumns - 1) / blockColumns;
    const std::size_t blocks = across * ((rows + blockRows - 1) / blockRows);
    const auto makeBlock = [&](std::size_t block, WorldBlockRoom<Cell>& own) {
        const std::size_t column = block % across * blockColumns;
        const std::size_t row = block / across * blockRows;
        const std::size_t width = std::min(blockColumns, columns - column);
        const std::size_t height = std::min(blockRows, rows - row);
        own.cells.resize(width * height);
        rule.block(x + static_cast<WorldCoordinate>(column), y + static_cast<WorldCoordinate>(row),
                   width, height, own.cells.data(), width, own.scratch);
        take(column, row, width, height, static_cast<const Cell*>(own.cells.data()));
    };
    const std::size_t workers = columns * rows < kWorldThreadedCells
                                    ? 1
                                    : std::min<std::size_t>(std::max(threads, 1U), blocks);
    if (workers == 1) {
        for (std::size_t block = 0; block < blocks; ++block) {
            makeBlock(block, room);
        }
        return;
    }
    std::atomic<std::size_t> next{0};
    std::mutex failed;
    std::exception_ptr failure;
    {
        std::vector<std::jthread> pool;
        pool.reserve(workers);
        for (std::size_t worker = 0; worker < workers; ++worker) {
            pool.emplace_back([&] {
                WorldBlockRoom<Cell> own;
                try {
                    for (std::size_t block = next++; block < blocks; block = next++) {
                        makeBlock(block, own);
                    }
                } catch (...) {
                    const std::lock_guard lock(failed);
                    failure = failure ? failure : std::current_exception();
                    next = blocks;
                }
            });
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace gridora
