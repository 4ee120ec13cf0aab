// SPDX-License-Identifier: MIT

#include "formats/map_formats.h"

#include "core/failures.h"
#include "io/map_output.h"

#include <algorithm>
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

// From the last dot of the file name on: "" where there is none, or where
// the dot begins the name (".png" is a hidden file, not a picture). Both
// separators count, as on Windows; a Linux name with a backslash in its
// extension has none that a format takes anyway.
std::string_view extensionOf(std::string_view file)
{
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || file[dot - 1] == '/' ||
        file[dot - 1] == '\\') {
        return {};
    }
    const std::string_view extension = file.substr(dot);
    return extension.find_first_of("/\\") == std::string_view::npos ? extension
                                                                    : std::string_view{};
}

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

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
    if (request.destination != nullptr) {
        format.write(request, draw, progress);
        return;
    }
    MapRequest sized = request;
    sized.bytes = format.size(request);
    format.write(sized, draw, progress);
}

const MapFormat& mapFormatForFile(std::string_view file)
{
    const std::string_view extension = extensionOf(file);
    for (const MapFormat* format : kFormats) {
        if (!extension.empty() && sameIgnoringCase(extension, extensionOf(format->defaultOutput))) {
            return *format;
        }
    }
    return *kFormats.front();
}

void refuseEmptyMap(std::string_view format, const MapRequest& request)
{
    if (request.rows < 1 || request.columns < 1) {
        throw Failure(std::string(format) + " needs a map of at least 1 x 1 cells, not " +
                      std::to_string(request.rows) + " x " + std::to_string(request.columns));
    }
}

} // namespace gridora
