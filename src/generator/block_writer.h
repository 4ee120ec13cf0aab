// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace gridora {

// Where whole blocks go: the output file, or a recorder in tests and benchmarks.
class BlockSink {
public:
    virtual void writeBlock(std::span<const char> block) = 0;

protected:
    BlockSink() = default;
    BlockSink(const BlockSink&) = default;
    BlockSink& operator=(const BlockSink&) = default;
    ~BlockSink() = default;
};

// The 256-byte write buffer. A full block goes out only when more bytes need
// its room, so every write but the last is exactly 256 bytes, and the last
// (at finish) is the remaining 1 to 256.
class BlockWriter {
public:
    static constexpr std::size_t kBlockSize = 256;

    explicit BlockWriter(BlockSink& sink) : m_sink(sink) {}

    // Appends bytes, splitting them across blocks where they do not fit.
    void append(std::string_view bytes);

    // The free bytes of the current block, never empty: a full block is written
    // out first. Fill a prefix of it, then commit() what was filled.
    [[nodiscard]] std::span<char> room()
    {
        if (m_used == kBlockSize) {
            writeFullBlock();
        }
        return {m_block.data() + m_used, kBlockSize - m_used};
    }

    void commit(std::size_t filled) noexcept { m_used += filled; }

    // Writes whatever is still buffered.
    void finish();

private:
    void writeFullBlock();

    BlockSink& m_sink;
    std::array<char, kBlockSize> m_block{};
    std::size_t m_used = 0;
};

} // namespace gridora
