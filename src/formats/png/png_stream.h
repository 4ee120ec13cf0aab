// SPDX-License-Identifier: MIT

#pragma once

#include "formats/kind_palette.h"
#include "formats/png/even_code.h"
#include "io/write_buffer.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace gridora {

// A PNG picture of a map, written row by row, a piece at a time, without a
// general compressor.
// A map's pixels are drawn evenly from its kinds, so within a row nothing
// repeats that a match could take: where the rows' bytes take fewer values
// than all 256, they go through one Huffman code made for exactly those
// values (EvenCode); otherwise nothing is shorter than the bytes themselves,
// and they go in stored blocks. A scaled map's rows come several times each:
// where a row fits deflate's window, its copies are each a few matches of
// the row before it, in deflate's fixed code, which also takes the rows
// themselves. Either way the file is a plain zlib stream in IDAT chunks that
// every decoder reads.
class PngStream {
public:
    // The widest and tallest picture: PNG's own limit.
    static constexpr std::uint32_t kMaxSide = 0x7FFFFFFFU;

    struct Header {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint8_t bitDepth = 8;
        std::span<const Rgb> palette; // empty: 8-bit RGB
        std::uint32_t rowCopies = 1;  // how many times each row comes
    };

    // Whether each row's copies go as matches (writeRow): rows that come
    // more than once and fit deflate's window with their filter byte.
    [[nodiscard]] static bool copiesRows(const Header& header);

    // The most bytes a picture takes: its rows stored, which no code of
    // ours makes longer (every byte's code is 8 bits at most), in full
    // chunks, with everything around them.
    [[nodiscard]] static std::uint64_t maxFileSize(const Header& header);

    // values: the bytes a row can hold (none: stored blocks).
    PngStream(WriteBuffer& out, const Header& header, const std::bitset<256>& values);

    // The next bytes of the current row, without the filter byte: a row may
    // come in any number of pieces, so that none is held whole.
    void writeBytes(std::span<const std::uint8_t> bytes);

    // Ends the current row; the next bytes begin the next.
    void endRow() noexcept { m_rowStart = true; }

    // A whole row, given at once, that comes copies times: where
    // copiesRows, each copy after the first is a match of the one before.
    void writeRow(std::span<const std::uint8_t> row, std::uint32_t copies);

    // A whole row of squares, each side pixels of pixelBytes bytes, all of
    // one colour, that comes side times: as writeRow, where copiesRows each
    // square is its first pixel and a match of it.
    void writeSquares(std::span<const std::uint8_t> row, std::uint32_t pixelBytes,
                      std::uint32_t side);

    // Ends the zlib stream and the picture.
    void finish();

private:
    void repeatRow(std::span<const std::uint8_t> row, std::uint32_t copies);
    void put(std::uint32_t bits, std::uint32_t count);
    void encode(const std::uint8_t* bytes, std::size_t count);
    void encodeFixed(const std::uint8_t* bytes, std::size_t count);
    void match(std::uint32_t length, std::uint32_t distance);
    void storeBytes(const std::uint8_t* bytes, std::size_t count);
    void byte(std::uint8_t value);
    void emitChunk();
    void closeStoredBlock();
    void chunk(const char* type, std::span<const std::uint8_t> data);

    [[nodiscard]] bool storing() const noexcept { return !m_code && !m_fixed; }

    WriteBuffer& m_out;
    std::unique_ptr<EvenCode> m_code;  // null: stored blocks or the fixed code
    bool m_fixed = false;              // the fixed code, for rows that repeat
    std::vector<std::uint8_t> m_chunk; // an IDAT chunk's data as it fills, to m_fill
    std::size_t m_fill = 0;
    std::size_t m_stored = 0; // where the open stored block's header sits
    std::uint64_t m_bits = 0;
    std::uint32_t m_bitCount = 0;
    std::uint32_t m_adler = 1;
    bool m_rowStart = true;
};

} // namespace gridora
