// SPDX-License-Identifier: MIT

#include "formats/png/png_stream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <zlib.h>

namespace gridora {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// An IDAT chunk holds one stored block at most: its header and 65535 bytes.
constexpr std::size_t kStoredMax = 65535;
constexpr std::size_t kStoredHeader = 5;
constexpr std::size_t kChunkData = kStoredHeader + kStoredMax;
// The order in which a dynamic block gives its code-length code's lengths.
constexpr std::array<int, 19> kCodeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

// Deflate's window, the farthest a match reaches back.
constexpr std::uint64_t kWindow = 32768;
constexpr std::uint32_t kMinMatch = 3;
constexpr std::uint32_t kMaxMatch = 258;
// The first length and distance of each length and distance symbol, and its
// extra bits.
constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                    15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra{0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                      4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                      9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// Most bits a literal (9) and a match (length code, its extra bits, the
// distance code and its extra bits) take in the fixed code.
constexpr std::uint64_t kMaxLiteralBits = 9;
constexpr std::uint64_t kMaxMatchBits = 8 + 5 + 5 + 13;

// Deflate's fixed code for a literal/length symbol: its bits, and their
// count above bit 16.
constexpr std::uint32_t fixedCode(std::uint32_t symbol)
{
    std::uint32_t code = 0;
    std::uint32_t length = 0;
    if (symbol < 144) {
        code = 0x30 + symbol;
        length = 8;
    } else if (symbol < 256) {
        code = 0x190 + symbol - 144;
        length = 9;
    } else if (symbol < 280) {
        code = symbol - 256;
        length = 7;
    } else {
        code = 0xC0 + symbol - 280;
        length = 8;
    }
    return reversed(code, static_cast<int>(length)) | length << 16;
}

constexpr std::uint32_t kSymbols = 286;

constexpr std::array<std::uint32_t, kSymbols> fixedCodes()
{
    std::array<std::uint32_t, kSymbols> codes{};
    for (std::uint32_t symbol = 0; symbol != kSymbols; ++symbol) {
        codes[symbol] = fixedCode(symbol);
    }
    return codes;
}

constexpr std::array<std::uint32_t, kSymbols> kFixedCodes = fixedCodes();
constexpr std::uint32_t kEndOfBlock = 256;
constexpr std::uint32_t kFirstLength = 257;

// A row's bytes with its filter byte.
std::uint64_t rowLength(const PngStream::Header& header)
{
    const std::uint64_t bitsPerPixel = header.palette.empty() ? 24 : header.bitDepth;
    return 1 + (std::uint64_t{header.width} * bitsPerPixel + 7) / 8;
}

void bigEndian(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

// zlib's checksums over any count of bytes; none leave the sum as it is (a
// null pointer would start it afresh).
std::uint32_t adler(std::uint32_t sum, const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const auto part = static_cast<uInt>(std::min<std::size_t>(count, 1U << 30));
        sum = static_cast<std::uint32_t>(adler32(sum, bytes, part));
        bytes += part;
        count -= part;
    }
    return sum;
}

} // namespace

bool PngStream::copiesRows(const Header& header)
{
    return header.rowCopies > 1 && rowLength(header) <= kWindow;
}

std::uint64_t PngStream::maxFileSize(const Header& header)
{
    const std::uint64_t rowBytes = rowLength(header);
    // zlib's header and checksum, and a dynamic block's code.
    constexpr std::uint64_t kStreamFrame = 2 + 4 + 128;
    std::uint64_t data = 0;
    if (copiesRows(header)) {
        // Each row in literals, then its copies in matches of at most
        // kMaxMatch bytes (one more where the last would be too short).
        const std::uint64_t rows = header.height / header.rowCopies;
        const std::uint64_t copied = rowBytes * (header.rowCopies - 1);
        const std::uint64_t matches = (copied + kMaxMatch - 1) / kMaxMatch + 1;
        const std::uint64_t bits =
            3 + rows * (rowBytes * kMaxLiteralBits + matches * kMaxMatchBits) + 7;
        data = (bits + 7) / 8 + kStreamFrame;
    } else {
        const std::uint64_t raw = std::uint64_t{header.height} * rowBytes;
        const std::uint64_t blocks = raw / kStoredMax + 1;
        data = raw + blocks * kStoredHeader + kStreamFrame;
    }
    constexpr std::uint64_t kChunkFrame = 12; // length, type, CRC
    const std::uint64_t chunks = data / kStoredMax + 2;
    constexpr std::uint64_t kHeaderChunk = kChunkFrame + 13;
    const std::uint64_t palette = kChunkFrame + 3 * std::uint64_t{header.palette.size()};
    return kSignature.size() + kHeaderChunk + palette + data + chunks * kChunkFrame +
           kChunkFrame; // IEND
}

PngStream::PngStream(WriteBuffer& out, const Header& header, const std::bitset<256>& values)
    : m_out(out)
{
    m_out.append({reinterpret_cast<const char*>(kSignature.data()), kSignature.size()});
    std::array<std::uint8_t, 13> ihdr{};
    bigEndian(ihdr.data(), header.width);
    bigEndian(ihdr.data() + 4, header.height);
    ihdr[8] = header.bitDepth;
    ihdr[9] = header.palette.empty() ? 2 : 3; // truecolour or indexed
    chunk("IHDR", ihdr);
    if (!header.palette.empty()) {
        std::vector<std::uint8_t> plte;
        for (const Rgb& colour : header.palette) {
            plte.insert(plte.end(), {colour.red, colour.green, colour.blue});
        }
        chunk("PLTE", plte);
    }

    // Room for a full chunk and what may follow it: a stored block's end and
    // the checksum, or the four bytes that pass the mark.
    m_chunk.resize(kChunkData + 16);
    // zlib's header: deflate with a 32 KiB window, no dictionary, checked.
    byte(0x78);
    byte(0x01);
    if (copiesRows(header)) {
        // One fixed-code block for the whole picture, final.
        m_fixed = true;
        put(1, 1);
        put(1, 2);
    } else if (values.any() && !values.all()) {
        m_code = std::make_unique<EvenCode>(values);
        // One dynamic block for the whole picture: final, literals only.
        put(1, 1);
        put(2, 2);
        put(0, 5);  // 257 literal/length codes
        put(0, 5);  // one distance code, unused
        put(15, 4); // all 19 code-length codes
        // The lengths go out in a code of four 2-bit codes: 0 and the
        // lengths the code uses, filled up with lengths it does not.
        std::array<int, 19> clLengths{};
        std::vector<int> used{0};
        for (const std::uint8_t length : m_code->lengths()) {
            if (std::find(used.begin(), used.end(), length) == used.end()) {
                used.push_back(length);
            }
        }
        for (int spare = 1; used.size() < 4; ++spare) {
            if (std::find(used.begin(), used.end(), spare) == used.end()) {
                used.push_back(spare);
            }
        }
        std::sort(used.begin(), used.end());
        std::array<std::uint32_t, 19> clCodes{};
        for (std::size_t i = 0; i < used.size(); ++i) {
            clLengths[static_cast<std::size_t>(used[i])] = 2;
            // Canonical 2-bit codes in symbol order, bit-reversed.
            clCodes[static_cast<std::size_t>(used[i])] = ((i & 1U) << 1) | (i >> 1);
        }
        for (const int symbol : kCodeLengthOrder) {
            put(static_cast<std::uint32_t>(clLengths[static_cast<std::size_t>(symbol)]), 3);
        }
        for (const std::uint8_t length : m_code->lengths()) {
            put(clCodes[length], 2);
        }
        put(clCodes[0], 2); // the distance code's length
    } else {
        m_stored = m_fill;
        m_fill += kStoredHeader;
    }
}

void PngStream::writeBytes(std::span<const std::uint8_t> bytes)
{
    if (m_rowStart) {
        static constexpr std::uint8_t kNoFilter = 0;
        m_rowStart = false;
        writeBytes({&kNoFilter, 1});
    }
    m_adler = adler(m_adler, bytes.data(), bytes.size());
    if (m_code) {
        encode(bytes.data(), bytes.size());
    } else if (m_fixed) {
        encodeFixed(bytes.data(), bytes.size());
    } else {
        storeBytes(bytes.data(), bytes.size());
    }
}

void PngStream::writeRow(std::span<const std::uint8_t> row, std::uint32_t copies)
{
    for (std::uint32_t copy = 0; copy < (m_fixed ? 1 : copies); ++copy) {
        writeBytes(row);
        endRow();
    }
    if (m_fixed && copies > 1) {
        repeatRow(row, copies - 1);
    }
}

void PngStream::writeSquares(std::span<const std::uint8_t> row, std::uint32_t pixelBytes,
                             std::uint32_t side)
{
    const std::size_t squareBytes = std::size_t{pixelBytes} * side;
    const std::size_t rest = squareBytes - pixelBytes;
    // One match of four bytes or more (31 bits at most) is never longer
    // than the literals that maxFileSize counts for it.
    if (!m_fixed || rest < kMinMatch + 1 || rest > kMaxMatch) {
        writeRow(row, side);
        return;
    }
    for (std::size_t at = 0; at < row.size(); at += squareBytes) {
        writeBytes(row.subspan(at, pixelBytes));
        m_adler = adler(m_adler, row.data() + at + pixelBytes, rest);
        match(static_cast<std::uint32_t>(rest), pixelBytes);
    }
    endRow();
    repeatRow(row, side - 1);
}

// The row just ended comes copies times more.
void PngStream::repeatRow(std::span<const std::uint8_t> row, std::uint32_t copies)
{
    static constexpr std::uint8_t kNoFilter = 0;
    for (std::uint32_t copy = 0; copy < copies; ++copy) {
        m_adler = adler(m_adler, &kNoFilter, 1);
        m_adler = adler(m_adler, row.data(), row.size());
    }
    const std::uint64_t distance = row.size() + 1;
    std::uint64_t left = distance * copies;
    if (left < kMinMatch) {
        // A row of one byte, once more: too short for a match.
        encodeFixed(&kNoFilter, 1);
        encodeFixed(row.data(), row.size());
        return;
    }
    // Each copy reaches back to the one before, so one run of matches at
    // the row's distance makes them all; none is left shorter than kMinMatch.
    while (left > 0) {
        std::uint64_t length = kMaxMatch;
        if (left <= kMaxMatch) {
            length = left;
        } else if (left - kMaxMatch < kMinMatch) {
            length = left - kMinMatch;
        }
        match(static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(distance));
        left -= length;
    }
}

void PngStream::encodeFixed(const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t code = kFixedCodes[bytes[i]];
        put(code & 0xFFFFU, code >> 16);
    }
}

void PngStream::match(std::uint32_t length, std::uint32_t distance)
{
    const auto lengthIndex = static_cast<std::size_t>(
        std::upper_bound(kLengthBase.begin(), kLengthBase.end(), length) - kLengthBase.begin() - 1);
    const std::uint32_t code = kFixedCodes[kFirstLength + lengthIndex];
    put(code & 0xFFFFU, code >> 16);
    put(length - kLengthBase[lengthIndex], kLengthExtra[lengthIndex]);
    const auto distanceIndex = static_cast<std::size_t>(
        std::upper_bound(kDistanceBase.begin(), kDistanceBase.end(), distance) -
        kDistanceBase.begin() - 1);
    put(reversed(static_cast<std::uint32_t>(distanceIndex), 5), 5);
    put(distance - kDistanceBase[distanceIndex], kDistanceExtra[distanceIndex]);
}

// Two bytes a lookup; the bits are kept in registers and go out four bytes
// at a time, least significant first, as deflate packs them.
void PngStream::encode(const std::uint8_t* bytes, std::size_t count)
{
    const EvenCode& code = *m_code;
    std::uint64_t bits = m_bits;
    std::uint32_t bitCount = m_bitCount;
    std::uint8_t* out = m_chunk.data();
    std::size_t fill = m_fill;
    std::size_t i = 0;
    while (i + 2 <= count) {
        // As many pairs as fit before the chunk is full, at most 4 bytes each.
        const std::size_t pairs = std::min((count - i) / 2, (kChunkData - fill) / 4 + 1);
        for (const std::size_t end = i + 2 * pairs; i < end; i += 2) {
            const std::uint32_t pair = code.pair(bytes[i] | std::uint32_t{bytes[i + 1]} << 8);
            bits |= std::uint64_t{pair & 0xFFFFU} << bitCount;
            bitCount += pair >> 16;
            if (bitCount >= 32) {
                const auto low = static_cast<std::uint32_t>(bits);
                std::memcpy(out + fill, &low, 4);
                fill += 4;
                bits >>= 32;
                bitCount -= 32;
            }
        }
        if (fill >= kChunkData) {
            m_fill = fill;
            emitChunk();
            fill = m_fill;
        }
    }
    m_bits = bits;
    m_bitCount = bitCount;
    m_fill = fill;
    if (i < count) {
        put(code.code(bytes[i]), code.lengths()[bytes[i]]);
    }
}

void PngStream::put(std::uint32_t bits, std::uint32_t count)
{
    m_bits |= std::uint64_t{bits} << m_bitCount;
    m_bitCount += count;
    if (m_bitCount >= 32) {
        const auto low = static_cast<std::uint32_t>(m_bits);
        std::memcpy(m_chunk.data() + m_fill, &low, 4);
        m_fill += 4;
        m_bits >>= 32;
        m_bitCount -= 32;
        if (m_fill >= kChunkData) {
            emitChunk();
        }
    }
}

void PngStream::byte(std::uint8_t value)
{
    m_chunk[m_fill++] = value;
}

void PngStream::storeBytes(const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        const std::size_t room = m_stored + kStoredHeader + kStoredMax - m_fill;
        const std::size_t part = std::min(room, count);
        std::memcpy(m_chunk.data() + m_fill, bytes, part);
        m_fill += part;
        bytes += part;
        count -= part;
        if (m_fill == m_stored + kStoredHeader + kStoredMax) {
            emitChunk();
        }
    }
}

// A full chunk goes out; in stored mode its block is closed first and the
// next one opened in the next chunk.
void PngStream::emitChunk()
{
    if (storing()) {
        closeStoredBlock();
    }
    chunk("IDAT", {m_chunk.data(), m_fill});
    m_fill = 0;
    if (storing()) {
        m_stored = 0;
        m_fill = kStoredHeader;
    }
}

// The open stored block's header, now that its length is known; it is not
// the final block: an empty one ends the stream.
void PngStream::closeStoredBlock()
{
    const std::size_t length = m_fill - m_stored - kStoredHeader;
    std::uint8_t* header = m_chunk.data() + m_stored;
    header[0] = 0;
    header[1] = static_cast<std::uint8_t>(length);
    header[2] = static_cast<std::uint8_t>(length >> 8);
    header[3] = static_cast<std::uint8_t>(~length);
    header[4] = static_cast<std::uint8_t>(~length >> 8);
}

void PngStream::finish()
{
    if (!storing()) {
        if (m_code) {
            put(m_code->code(EvenCode::kEndOfBlock), m_code->lengths()[EvenCode::kEndOfBlock]);
        } else {
            put(kFixedCodes[kEndOfBlock] & 0xFFFFU, kFixedCodes[kEndOfBlock] >> 16);
        }
        // The last bits, up to a whole byte.
        while (m_bitCount > 0) {
            byte(static_cast<std::uint8_t>(m_bits));
            m_bits >>= 8;
            m_bitCount = m_bitCount >= 8 ? m_bitCount - 8 : 0;
        }
    } else {
        closeStoredBlock();
        for (const std::uint8_t value : {0x01, 0x00, 0x00, 0xFF, 0xFF}) {
            byte(value);
        }
    }
    std::uint8_t sum[4];
    bigEndian(sum, m_adler);
    for (const std::uint8_t value : sum) {
        byte(value);
    }
    chunk("IDAT", {m_chunk.data(), m_fill});
    m_fill = 0;
    chunk("IEND", {});
}

void PngStream::chunk(const char* type, std::span<const std::uint8_t> data)
{
    std::uint8_t head[8];
    bigEndian(head, static_cast<std::uint32_t>(data.size()));
    std::memcpy(head + 4, type, 4);
    m_out.append({reinterpret_cast<const char*>(head), sizeof head});
    uLong crc = crc32(0L, head + 4, 4);
    // An empty chunk's data may be a null pointer: zlib would take it for
    // "start afresh", and memcpy may not be given it at all.
    if (!data.empty()) {
        m_out.append({reinterpret_cast<const char*>(data.data()), data.size()});
        crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
    }
    std::uint8_t tail[4];
    bigEndian(tail, static_cast<std::uint32_t>(crc));
    m_out.append({reinterpret_cast<const char*>(tail), sizeof tail});
}

} // namespace gridora
