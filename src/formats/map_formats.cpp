// SPDX-License-Identifier: MIT

#include "formats/map_formats.h"

#include "core/failures.h"
#include "io/map_output.h"

#include <array>
#include <string>

namespace gridora {

// Each format lives in a file of its own; a new one adds its line here.
extern const MapFormat kTextFormat;
extern const MapFormat kCsvFormat;
extern const MapFormat kTmxFormat;
extern const MapFormat kTmjFormat;
extern const MapFormat kPngFormat;

namespace {

const std::array<const MapFormat*, 5> kFormats{
    &kTextFormat, &kCsvFormat, &kTmxFormat, &kTmjFormat, &kPngFormat,
};

} // namespace

std::span<const MapFormat* const> mapFormats()
{
    return kFormats;
}

const MapFormat* findMapFormat(std::string_view name)
{
    for (const MapFormat* format : kFormats) {
        if (format->name == name) {
            return format;
        }
    }
    return nullptr;
}

void writeMap(const MapFormat& format, const MapRequest& request, TileDraw& draw,
              ProgressMeter* progress)
{
    requireRoom(request.output, format.size(request));
    format.write(request, draw, progress);
}

void refuseEmptyMap(std::string_view format, const MapRequest& request)
{
    if (request.rows < 1 || request.columns < 1) {
        throw Failure(std::string(format) + " needs a map of at least 1 x 1 cells, not " +
                      std::to_string(request.rows) + " x " + std::to_string(request.columns));
    }
}

} // namespace gridora
