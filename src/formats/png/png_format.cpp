// SPDX-License-Identifier: MIT

#include "core/failures.h"
#include "core/tile_kinds.h"
#include "formats/kind_palette.h"
#include "formats/map_format.h"
#include "formats/png/png_stream.h"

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
// as the kinds allow. Rows go out as they come, so only one row is held.
class PngFormat final : public RowFormat {
public:
    PngFormat(WriteBuffer& out, const MapRequest& request)
        : m_kinds(tileKindsOf(request.tiles)), m_scale(request.scale),
          m_palette(kindPalette(m_kinds.count)),
          m_depth(m_palette.empty() ? std::uint8_t{8} : bitDepthFor(m_kinds.count)),
          m_width(static_cast<std::uint32_t>(request.columns) * m_scale),
          m_pixels(std::size_t{m_width} * (m_palette.empty() ? 3 : 1)),
          m_packed(m_depth < 8 ? (std::size_t{m_width} * m_depth + 7) / 8 : 0),
          m_picture(
              out,
              {m_width, static_cast<std::uint32_t>(request.rows) * m_scale, m_depth, m_palette},
              m_palette.empty() ? std::bitset<256>{} : bytesOf(m_kinds.count, m_depth))
    {
    }

    void cells(std::span<const std::int32_t> values) override
    {
        std::uint8_t* p = m_pixels.data() + m_filled;
        if (!m_palette.empty() && m_scale == 1) {
            for (const std::int32_t value : values) {
                *p++ = static_cast<std::uint8_t>(m_kinds.indexOf(value));
            }
        } else if (m_scale == 1) {
            // True colour, one pixel a cell: the colour worked out in line.
            for (const std::int32_t value : values) {
                const Rgb colour = permutedColour(m_kinds.indexOf(value));
                *p++ = colour.red;
                *p++ = colour.green;
                *p++ = colour.blue;
            }
        } else {
            for (const std::int32_t value : values) {
                p = paintKind(p, m_kinds.indexOf(value), m_kinds.count, !m_palette.empty(),
                              m_scale);
            }
        }
        m_filled = static_cast<std::size_t>(p - m_pixels.data());
    }

    void endRow() override
    {
        std::span<const std::uint8_t> row = m_pixels;
        if (m_depth < 8) {
            pack();
            row = m_packed;
        }
        for (std::uint32_t y = 0; y < m_scale; ++y) {
            m_picture.writeRow(row);
        }
        m_filled = 0;
    }

    void end() override { m_picture.finish(); }

private:
    // The indices, 8 / depth to a byte, the leftmost in the high bits; the
    // last byte's unused bits 0.
    void pack()
    {
        switch (m_depth) {
        case 1:
            packAt<1>();
            break;
        case 2:
            packAt<2>();
            break;
        default:
            packAt<4>();
            break;
        }
    }

    // With the depth known to the compiler, the loop over whole bytes
    // vectorises.
    template <std::uint32_t Depth> void packAt()
    {
        constexpr std::uint32_t kPerByte = 8U / Depth;
        const std::uint8_t* in = m_pixels.data();
        std::uint8_t* out = m_packed.data();
        const std::size_t whole = m_width / kPerByte;
        for (std::size_t i = 0; i < whole; ++i) {
            std::uint32_t byte = 0;
            for (std::uint32_t k = 0; k < kPerByte; ++k) {
                byte = (byte << Depth) | in[i * kPerByte + k];
            }
            out[i] = static_cast<std::uint8_t>(byte);
        }
        if (whole < m_packed.size()) {
            std::uint32_t byte = 0;
            for (std::uint32_t k = 0; k < kPerByte; ++k) {
                const std::size_t at = whole * kPerByte + k;
                byte = (byte << Depth) | (at < m_width ? in[at] : 0U);
            }
            out[whole] = static_cast<std::uint8_t>(byte);
        }
    }

    TileKinds m_kinds;
    std::uint32_t m_scale;
    std::vector<Rgb> m_palette;
    std::uint8_t m_depth;
    std::uint32_t m_width;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::uint8_t> m_packed;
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
         palette.empty() ? std::uint8_t{8} : bitDepthFor(kinds.count), palette});
}

} // namespace

extern const MapFormat kPngFormat;
const MapFormat kPngFormat{
    "png", "matrix.png", true, true, refusePng, pngSize, writeRowFormat<PngFormat>};

} // namespace gridora
