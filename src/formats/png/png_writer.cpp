// SPDX-License-Identifier: MIT

#include "formats/png/png_writer.h"

#include "core/failures.h"
#include "formats/png/png_stream.h"

#include <png.h>
#include <string>
#include <utility>
#include <vector>
#include <zlib.h>

namespace gridora {
namespace {

png_structp pngOf(void* png)
{
    return static_cast<png_structp>(png);
}

// libpng's own errors come only from settings checked before, or from a
// lack of memory; they leave as the general failure.
[[noreturn]] void pngError(png_structp /*png*/, png_const_charp message)
{
    throw Failure(std::string("png: ") + message);
}

void pngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void noFlush(png_structp /*png*/) {}

} // namespace

struct PngCallbacks {
    static void writeData(png_structp png, png_bytep data, std::size_t length)
    {
        auto* self = static_cast<PngWriter*>(png_get_io_ptr(png));
        if (self->m_pending) {
            return;
        }
        try {
            self->m_out.append({reinterpret_cast<const char*>(data), length});
        } catch (...) {
            // Nothing may unwind through libpng: the failure waits until it returns.
            self->m_pending = std::current_exception();
        }
    }
};

PngWriter::PngWriter(WriteBuffer& out, std::uint32_t width, std::uint32_t height,
                     std::span<const Rgb> palette)
    : m_out(out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (png == nullptr) {
        throw Failure("png: out of memory");
    }
    m_handles.png = png;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        throw Failure("png: out of memory");
    }
    m_handles.info = info;
    png_set_write_fn(png, this, PngCallbacks::writeData, noFlush);
    png_set_user_limits(png, PngStream::kMaxSide, PngStream::kMaxSide);
    if (palette.empty()) {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    } else {
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        std::vector<png_color> colours;
        colours.reserve(palette.size());
        for (const Rgb& colour : palette) {
            colours.push_back({colour.red, colour.green, colour.blue});
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    }
    png_write_info(png, info);
    rethrowPending();
}

PngWriter::Handles::~Handles()
{
    if (png != nullptr) {
        auto* writeStruct = pngOf(png);
        auto* infoStruct = static_cast<png_infop>(info);
        png_destroy_write_struct(&writeStruct, infoStruct != nullptr ? &infoStruct : nullptr);
    }
}

void PngWriter::writeRow(std::span<const std::uint8_t> row)
{
    png_write_row(pngOf(m_handles.png), row.data());
    rethrowPending();
}

void PngWriter::finish()
{
    png_write_end(pngOf(m_handles.png), static_cast<png_infop>(m_handles.info));
    rethrowPending();
}

void PngWriter::rethrowPending()
{
    if (m_pending) {
        std::rethrow_exception(std::exchange(m_pending, nullptr));
    }
}

} // namespace gridora
