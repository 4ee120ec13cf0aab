// SPDX-License-Identifier: MIT

#pragma once

#include "formats/map_format.h"

#include <span>

// The plain ways to the same picture as the png format, for formats_bench
// to measure it against: libpng takes each row whole, one index (or RGB
// triple) a pixel, packs the indices to the same depth itself
// (png_set_packing), and zlib codes them with no filter, at level 1 with
// the Huffman-only or the run-length strategy, or stored (level 0).
[[nodiscard]] std::span<const gridora::MapFormat> plainPictures();
