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

std::uint64_t PngStream::maxFileSize(const Header& header)
{
    const std::uint64_t bitsPerPixel = header.palette.empty() ? 24 : header.bitDepth;
    const std::uint64_t rowBytes = 1 + (std::uint64_t{header.width} * bitsPerPixel + 7) / 8;
    const std::uint64_t raw = std::uint64_t{header.height} * rowBytes;
    const std::uint64_t blocks = raw / kStoredMax + 1;
    // zlib's header and checksum, and a dynamic block's code.
    constexpr std::uint64_t kStreamFrame = 2 + 4 + 128;
    const std::uint64_t data = raw + blocks * kStoredHeader + kStreamFrame;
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
    if (values.any() && !values.all()) {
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
    } else {
        storeBytes(bytes.data(), bytes.size());
    }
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
    if (!m_code) {
        closeStoredBlock();
    }
    chunk("IDAT", {m_chunk.data(), m_fill});
    m_fill = 0;
    if (!m_code) {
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
    if (m_code) {
        put(m_code->code(EvenCode::kEndOfBlock), m_code->lengths()[EvenCode::kEndOfBlock]);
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
