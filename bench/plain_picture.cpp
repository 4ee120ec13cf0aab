// SPDX-License-Identifier: MIT

#include "plain_picture.h"

#include "core/tile_kinds.h"
#include "formats/kind_palette.h"
#include "formats/map_formats.h"

#include <array>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

using gridora::MapRequest;
using gridora::WriteBuffer;

// libpng's write callback: the I/O pointer is the WriteBuffer the constructor hands to
// png_set_write_fn, so compressed bytes go straight into the caller's buffer.
void writeData(png_structp png, png_bytep data, std::size_t length)
{
    static_cast<WriteBuffer*>(png_get_io_ptr(png))
        ->append({reinterpret_cast<const char*>(data), length});
}

// Given instead of null, for which libpng would install its default flush, which treats the I/O
// pointer as a FILE.
void noFlush(png_structp /*png*/) {}

// A benchmark has no failure to report: libpng's own handler aborts.
template <int Level, int Strategy> class LibpngPicture final : public gridora::RowFormat {
public:
    LibpngPicture(WriteBuffer& out, const MapRequest& request)
        : m_kinds(gridora::tileKindsOf(request.tiles)),
          m_palette(gridora::kindPalette(m_kinds.count)),
          m_png(png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
          m_info(png_create_info_struct(m_png))
    {
        png_set_write_fn(m_png, &out, writeData, noFlush);
        // libpng refuses a width or height above one million by default; this raises both limits
        // to the most PNG can hold.
        png_set_user_limits(m_png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        png_set_filter(m_png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(m_png, Level);
        png_set_compression_strategy(m_png, Strategy);
        const auto width = static_cast<std::uint32_t>(request.columns);
        const auto height = static_cast<std::uint32_t>(request.rows);
        if (m_palette.empty()) {
            png_set_IHDR(m_png, m_info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        } else {
            // The smallest PNG depth whose indices cover the kinds: 10 kinds go 1, 2, 4 and stop,
            // since 16 >= 10.
            int depth = 1;
            while (depth < 8 && (1U << depth) < m_kinds.count) {
                depth *= 2;
            }
            png_set_IHDR(m_png, m_info, width, height, depth, PNG_COLOR_TYPE_PALETTE,
                         PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
            std::vector<png_color> colours;
            for (const gridora::Rgb& colour : m_palette) {
                colours.push_back({colour.red, colour.green, colour.blue});
            }
            png_set_PLTE(m_png, m_info, colours.data(), static_cast<int>(colours.size()));
        }
        png_write_info(m_png, m_info);
        // Must follow png_write_info: libpng turns packing on only once it knows the depth is
        // below 8, and the rows hold one byte an index.
        png_set_packing(m_png);
        // Widened before multiplying, as three bytes a pixel can pass 32 bits.
        m_row.reserve(std::size_t{width} * (m_palette.empty() ? 3 : 1));
    }
    ~LibpngPicture() override { png_destroy_write_struct(&m_png, &m_info); }

    // Turns the run back into tile numbers for cells(), which looks up each index again; a run
    // must fit kMaxRun.
    void kinds(gridora::KindRun run) override
    {
        std::array<std::int32_t, gridora::RowFormat::kMaxRun> values{};
        run.copyTileNumbers(values.data());
        cells({values.data(), run.size()});
    }

    // Appends to the row under way, so a row may come in several runs.
    void cells(std::span<const std::int32_t> values)
    {
        if (!m_palette.empty()) {
            for (const std::int32_t value : values) {
                m_row.push_back(static_cast<std::uint8_t>(m_kinds.indexOf(value)));
            }
            return;
        }
        for (const std::int32_t value : values) {
            const gridora::Rgb colour = gridora::permutedColour(m_kinds.indexOf(value));
            m_row.insert(m_row.end(), {colour.red, colour.green, colour.blue});
        }
    }

    void endRow() override
    {
        // libpng reads a full width of pixels from here, so the row's runs must add up to the
        // request's columns.
        png_write_row(m_png, m_row.data());
        m_row.clear();
    }

    void end() override { png_write_end(m_png, m_info); }

private:
    // The order matters: m_palette is initialised from m_kinds, and m_info from m_png.
    gridora::TileKinds m_kinds;
    std::vector<gridora::Rgb> m_palette;
    png_structp m_png;
    png_infop m_info;
    std::vector<std::uint8_t> m_row;
};

// Borrows the png format's output, refusal and size, so that the name and the writer set the
// pictures apart.
template <int Level, int Strategy>
gridora::MapFormat plainPicture(std::string_view name, const gridora::MapFormat& png)
{
    return {name,
            png.defaultOutput,
            png.takesStandardOutput,
            false,
            png.refuse,
            png.size,
            gridora::writeRowFormat<LibpngPicture<Level, Strategy>>};
}

} // namespace

std::span<const gridora::MapFormat> plainPictures()
{
    const gridora::MapFormat& png = *gridora::findMapFormat("png");
    // Static, so the returned span stays valid after the call.
    static const std::array<gridora::MapFormat, 3> kPictures{
        plainPicture<1, Z_HUFFMAN_ONLY>("png/libpng-huffman", png),
        plainPicture<1, Z_RLE>("png/libpng-rle", png),
        plainPicture<0, Z_DEFAULT_STRATEGY>("png/libpng-stored", png),
    };
    return kPictures;
}
