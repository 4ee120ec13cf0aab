// SPDX-License-Identifier: MIT

#include "core/failures.h"
#include "core/tile_kinds.h"
#include "formats/kind_palette.h"
#include "formats/map_format.h"
#include "formats/png/png_stream.h"

#include <algorithm>
#include <bitset>
#include <string>
#include <vector>

namespace gridora {
namespace {

// The fewest bits per palette index that hold every kind: 1, 2, 4 or 8.
std::uint8_t bitDepthFor(std::uint32_t kinds)
{
    std::uint8_t depth = 1;
    while (depth < 8 && (std::uint32_t{1} << depth) < kinds) {
        depth = static_cast<std::uint8_t>(depth * 2);
    }
    return depth;
}

// The bytes that rows of indices below kinds, depth bits each, can hold:
// every field of the byte an index, the padding at a row's end being 0.
std::bitset<256> bytesOf(std::uint32_t kinds, std::uint8_t depth)
{
    std::bitset<256> values;
    const std::uint32_t mask = (std::uint32_t{1} << depth) - 1;
    for (std::uint32_t value = 0; value < 256; ++value) {
        bool fits = true;
        for (std::uint32_t shift = 0; shift < 8; shift += depth) {
            fits = fits && ((value >> shift) & mask) < kinds;
        }
        values.set(value, fits);
    }
    return values;
}

// A picture of the map: the map's rows are the picture's, each cell a square
// of scale x scale pixels in its kind's colour, the indices packed as tight
// as the kinds allow. A row's bytes are kept to be written scale times where
// they fit in kHeldRowBytes; a wider row goes out in pieces as its cells
// come, and the stream brings it scale times, so that it is never held.
class PngFormat final : public RowFormat {
public:
    PngFormat(WriteBuffer& out, const MapRequest& request)
        : m_kinds(tileKindsOf(request.tiles)), m_scale(request.scale),
          m_palette(kindPalette(m_kinds.count)),
          m_depth(m_palette.empty() ? std::uint8_t{8} : bitDepthFor(m_kinds.count)),
          m_cellBytes(std::size_t{m_scale} * (m_palette.empty() ? 3 : 1)),
          m_cellsPerPiece(std::max<std::size_t>(1, kPieceBytes / m_cellBytes)),
          m_pixels(kMaxLeftOver + m_cellsPerPiece * m_cellBytes),
          m_packed(m_depth < 8 ? m_pixels.size() * m_depth / 8 + 1 : 0),
          m_holdsRows(m_scale > 1 && rowBytes(request.columns) <= kHeldRowBytes),
          m_picture(out,
                    {static_cast<std::uint32_t>(request.columns) * m_scale,
                     static_cast<std::uint32_t>(request.rows) * m_scale, m_depth, m_palette,
                     m_holdsRows ? m_scale : 1},
                    m_palette.empty() ? std::bitset<256>{} : bytesOf(m_kinds.count, m_depth))
    {
    }

    void kinds(KindRun run) override
    {
        std::visit([this](auto kinds) { paintAll(kinds); }, run.kinds);
    }

    void endRow() override
    {
        flush(true);
        if (m_holdsRows) {
            m_picture.writeRow(m_row, m_scale);
            m_row.clear();
        } else {
            m_picture.endRow();
        }
    }

    void end() override { m_picture.finish(); }

    [[nodiscard]] std::uint32_t repeats() const override { return m_holdsRows ? 1 : m_scale; }

private:
    // Drawing a row again for each of its copies costs a little; holding it
    // costs its bytes, which this bounds.
    static constexpr std::uint64_t kHeldRowBytes = std::uint64_t{8} << 20;
    [[nodiscard]] std::uint64_t rowBytes(std::int32_t columns) const
    {
        const std::uint64_t pixels = std::uint64_t{static_cast<std::uint32_t>(columns)} * m_scale;
        return m_palette.empty() ? pixels * 3 : (pixels * m_depth + 7) / 8;
    }

    // The bytes of the row, to the picture or to the row held.
    void sendBytes(std::span<const std::uint8_t> bytes)
    {
        if (m_holdsRows) {
            m_row.insert(m_row.end(), bytes.begin(), bytes.end());
        } else {
            m_picture.writeBytes(bytes);
        }
    }

    // A piece's pixels at most, in bytes; a cell wider than that is a piece
    // of its own.
    static constexpr std::size_t kPieceBytes = std::size_t{64} * 1024;
    // Pixels short of a whole packed byte wait for the next piece.
    static constexpr std::size_t kMaxLeftOver = 7;

    template <typename Cell> void paintAll(std::span<const Cell> cells)
    {
        while (!cells.empty()) {
            const std::size_t count = std::min(cells.size(), m_cellsPerPiece);
            paint(cells.first(count));
            cells = cells.subspan(count);
        }
    }

    // Tile numbers, or kinds where they come as bytes.
    template <typename Cell> void paint(std::span<const Cell> cells)
    {
        std::uint8_t* p = m_pixels.data() + m_filled;
        if (!m_palette.empty() && m_scale == 1) {
            for (const Cell cell : cells) {
                *p++ = static_cast<std::uint8_t>(std::uint32_t{cell});
            }
        } else if (m_scale == 1) {
            // True colour, one pixel a cell: the colour worked out in line.
            for (const Cell cell : cells) {
                const Rgb colour = permutedColour(std::uint32_t{cell});
                *p++ = colour.red;
                *p++ = colour.green;
                *p++ = colour.blue;
            }
        } else {
            for (const Cell cell : cells) {
                p = paintKind(p, std::uint32_t{cell}, m_kinds.count, !m_palette.empty(), m_scale);
            }
        }
        m_filled = static_cast<std::size_t>(p - m_pixels.data());
        flush(false);
    }

    // Hands the pixels on; packed, all but those short of a whole byte,
    // which at the row's end fill its last byte, the unused bits 0.
    void flush(bool rowEnd)
    {
        if (m_depth == 8) {
            sendBytes({m_pixels.data(), m_filled});
            m_filled = 0;
            return;
        }
        const std::size_t perByte = 8U / m_depth;
        const std::size_t whole = m_filled / perByte;
        const std::size_t left = m_filled - whole * perByte;
        std::size_t bytes = whole;
        switch (m_depth) {
        case 1:
            packAt<1>(whole);
            break;
        case 2:
            packAt<2>(whole);
            break;
        default:
            packAt<4>(whole);
            break;
        }
        if (rowEnd && left > 0) {
            std::uint32_t byte = 0;
            for (std::size_t k = 0; k < perByte; ++k) {
                byte = (byte << m_depth) | (k < left ? m_pixels[whole * perByte + k] : 0U);
            }
            m_packed[bytes++] = static_cast<std::uint8_t>(byte);
        }
        sendBytes({m_packed.data(), bytes});
        if (rowEnd) {
            m_filled = 0;
        } else {
            std::copy_n(m_pixels.begin() + static_cast<std::ptrdiff_t>(whole * perByte), left,
                        m_pixels.begin());
            m_filled = left;
        }
    }

    // The first whole * 8 / Depth indices, 8 / Depth to a byte, the leftmost
    // in the high bits. With the depth known to the compiler, the loop
    // vectorises.
    template <std::uint32_t Depth> void packAt(std::size_t whole)
    {
        constexpr std::uint32_t kPerByte = 8U / Depth;
        const std::uint8_t* in = m_pixels.data();
        std::uint8_t* out = m_packed.data();
        for (std::size_t i = 0; i < whole; ++i) {
            std::uint32_t byte = 0;
            for (std::uint32_t k = 0; k < kPerByte; ++k) {
                byte = (byte << Depth) | in[i * kPerByte + k];
            }
            out[i] = static_cast<std::uint8_t>(byte);
        }
    }

    TileKinds m_kinds;
    std::uint32_t m_scale;
    std::vector<Rgb> m_palette;
    std::uint8_t m_depth;
    std::size_t m_cellBytes;
    std::size_t m_cellsPerPiece;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::uint8_t> m_packed;
    bool m_holdsRows;
    std::vector<std::uint8_t> m_row;
    std::size_t m_filled = 0;
    PngStream m_picture;
};

void refusePng(const MapRequest& request)
{
    refuseEmptyMap("png", request);
    const TileKinds kinds = tileKindsOf(request.tiles);
    if (kinds.count > kMaxColouredKinds) {
        throw Failure("png gives at most " + std::to_string(kMaxColouredKinds) +
                      " tile kinds a colour each, not " + std::to_string(kinds.count));
    }
    const std::uint64_t width =
        std::uint64_t{static_cast<std::uint32_t>(request.columns)} * request.scale;
    const std::uint64_t height =
        std::uint64_t{static_cast<std::uint32_t>(request.rows)} * request.scale;
    if (width > PngStream::kMaxSide || height > PngStream::kMaxSide) {
        throw Failure("png is at most " + std::to_string(PngStream::kMaxSide) +
                      " pixels wide and high, not " + std::to_string(width) + " x " +
                      std::to_string(height));
    }
}

std::uint64_t pngSize(const MapRequest& request)
{
    const TileKinds kinds = tileKindsOf(request.tiles);
    const std::vector<Rgb> palette = kindPalette(kinds.count);
    const std::uint64_t scale = request.scale;
    return PngStream::maxFileSize(
        {static_cast<std::uint32_t>(static_cast<std::uint32_t>(request.columns) * scale),
         static_cast<std::uint32_t>(static_cast<std::uint32_t>(request.rows) * scale),
         palette.empty() ? std::uint8_t{8} : bitDepthFor(kinds.count), palette, request.scale});
}

} // namespace

extern const MapFormat kPngFormat;
const MapFormat kPngFormat{
    "png", "matrix.png", true, true, refusePng, pngSize, writeRowFormat<PngFormat>};

} // namespace gridora
