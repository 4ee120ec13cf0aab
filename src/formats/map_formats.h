// SPDX-License-Identifier: MIT

#pragma once

#include "formats/map_format.h"

#include <span>
#include <string_view>

namespace gridora {

// Every map format, the text first.
[[nodiscard]] std::span<const MapFormat* const> mapFormats();

// The format of that name, or nullptr.
[[nodiscard]] const MapFormat* findMapFormat(std::string_view name);

// Writes the request's map in format, once its size has been found to fit
// the free space where it goes ("Disk Full (needs ..., ... free)" if not).
void writeMap(const MapFormat& format, const MapRequest& request, TileDraw& draw,
              ProgressMeter* progress);

// The format whose default file's extension the file name ends in, in any
// case ("level.PNG" is a png), else the text.
[[nodiscard]] const MapFormat& mapFormatForFile(std::string_view file);

} // namespace gridora
