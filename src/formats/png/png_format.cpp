// SPDX-License-Identifier: MIT

#include "core/failures.h"
#include "core/tile_kinds.h"
#include "formats/kind_palette.h"
#include "formats/map_format.h"
#include "formats/png/png_writer.h"

#include <string>
#include <vector>

namespace gridora {
namespace {

// A picture of the map: the map's rows are the picture's, each cell a square
// of scale x scale pixels in its kind's colour. Rows go out as they come, so
// only one row is ever held.
class PngFormat final : public RowFormat {
public:
    PngFormat(WriteBuffer& out, const MapRequest& request)
        : m_kinds(tileKindsOf(request.tiles)), m_scale(request.scale),
          m_palette(kindPalette(m_kinds.count)), m_pixelBytes(m_palette.empty() ? 3 : 1),
          m_row(std::size_t{static_cast<std::uint32_t>(request.columns)} * m_scale * m_pixelBytes),
          m_picture(out, static_cast<std::uint32_t>(request.columns) * m_scale,
                    static_cast<std::uint32_t>(request.rows) * m_scale, m_palette,
                    PngWriter::Compression::Fast)
    {
    }

    void cells(std::span<const std::int32_t> values) override
    {
        std::uint8_t* p = m_row.data() + m_filled;
        if (!m_palette.empty() && m_scale == 1) {
            for (const std::int32_t value : values) {
                *p++ = static_cast<std::uint8_t>(m_kinds.indexOf(value));
            }
        } else {
            for (const std::int32_t value : values) {
                p = paintKind(p, m_kinds.indexOf(value), m_kinds.count, !m_palette.empty(),
                              m_scale);
            }
        }
        m_filled = static_cast<std::size_t>(p - m_row.data());
    }

    void endRow() override
    {
        for (std::uint32_t y = 0; y < m_scale; ++y) {
            m_picture.writeRow(m_row);
        }
        m_filled = 0;
    }

    void end() override { m_picture.finish(); }

private:
    TileKinds m_kinds;
    std::uint32_t m_scale;
    std::vector<Rgb> m_palette;
    std::size_t m_pixelBytes;
    std::vector<std::uint8_t> m_row;
    std::size_t m_filled = 0;
    PngWriter m_picture;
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
    if (width > PngWriter::kMaxSide || height > PngWriter::kMaxSide) {
        throw Failure("png is at most " + std::to_string(PngWriter::kMaxSide) +
                      " pixels wide and high, not " + std::to_string(width) + " x " +
                      std::to_string(height));
    }
}

} // namespace

extern const MapFormat kPngFormat;
const MapFormat kPngFormat{"png", "matrix.png", true, true, refusePng, writeRowFormat<PngFormat>};

} // namespace gridora
