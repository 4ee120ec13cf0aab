// SPDX-License-Identifier: MIT

#include "formats/png/png_writer.h"

#include "core/failures.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>
#include <string>
#include <vector>

namespace gridora {
namespace {

png_structp pngOf(void* png)
{
    return static_cast<png_structp>(png);
}

void pngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void noFlush(png_structp /*png*/) {}

// The one frame that libpng jumps back to: no C++ exception may cross
// libpng's C frames, so a failure leaves them by its own longjmp. Neither
// this frame nor any the jump skips (libpng's, step's, the callbacks') holds
// anything with a destructor.
template <typename Step> [[nodiscard]] bool returned(png_structp png, const Step& step) noexcept
{
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    step();
    return true;
}

} // namespace

struct PngCallbacks {
    // libpng's own errors come only from settings checked before, or from a
    // lack of memory; they leave as the general failure.
    [[noreturn]] static void error(png_structp png, png_const_charp message)
    {
        auto* self = static_cast<PngWriter*>(png_get_error_ptr(png));
        std::snprintf(self->m_message.data(), self->m_message.size(), "png: %s", message);
        png_longjmp(png, 1);
    }

    static void writeData(png_structp png, png_bytep data, std::size_t length)
    {
        auto* self = static_cast<PngWriter*>(png_get_io_ptr(png));
        try {
            self->m_out.append({reinterpret_cast<const char*>(data), length});
            return;
        } catch (...) {
            self->m_writeFailure = std::current_exception();
        }
        // Outside the handler, so that the jump leaves no exception behind.
        png_longjmp(png, 1);
    }
};

template <typename Step> void PngWriter::run(const Step& step)
{
    if (returned(pngOf(m_handles.png), step)) {
        return;
    }
    if (m_writeFailure) {
        std::rethrow_exception(m_writeFailure);
    }
    throw Failure(m_message.data());
}

PngWriter::PngWriter(WriteBuffer& out, std::uint32_t width, std::uint32_t height,
                     std::span<const Rgb> palette)
    : m_out(out)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, this, PngCallbacks::error, pngWarning);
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
    // PNG's own limit on a side, far above libpng's default of a million.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    std::vector<png_color> colours;
    colours.reserve(palette.size());
    for (const Rgb& colour : palette) {
        colours.push_back({colour.red, colour.green, colour.blue});
    }
    run([png, info, width, height, &colours] {
        png_set_IHDR(png, info, width, height, 8,
                     colours.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        if (!colours.empty()) {
            png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
        }
        png_write_info(png, info);
    });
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
    png_structp png = pngOf(m_handles.png);
    run([png, row] { png_write_row(png, row.data()); });
}

void PngWriter::finish()
{
    png_structp png = pngOf(m_handles.png);
    auto* info = static_cast<png_infop>(m_handles.info);
    run([png, info] { png_write_end(png, info); });
}

} // namespace gridora
