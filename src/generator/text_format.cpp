// SPDX-License-Identifier: MIT

#include "generator/map_format.h"
#include "generator/matrix_generator.h"

namespace gridora {
namespace {

// The window's file: the fast kernel into 256-byte blocks.
void writeText(const MapRequest& request, TileDraw& draw, ProgressMeter* progress)
{
    writeMatrixFile(request.output, request.rows, request.columns, request.tiles, draw, progress);
}

} // namespace

extern const MapFormat kTextFormat;
const MapFormat kTextFormat{"text", "matrix.txt", true, false, refuseNothing, writeText};

} // namespace gridora
