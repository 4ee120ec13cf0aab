// SPDX-License-Identifier: MIT

#include "formats/map_format.h"
#include "formats/map_size.h"
#include "io/write_output.h"
#include "matrix/matrix_text.h"

namespace gridora {
namespace {

// The window's text, in the same 256-byte writes and through the same file
// layer as a click, on the same one thread: the writes far outweigh the work.
// They go out 256 at a time, back to back, so that the work runs between
// system calls in long stretches rather than one write's worth at a time.
constexpr std::size_t kTextWritesPerBuffer = 256;

void writeText(const MapRequest& request, TileDraw& draw, ProgressMeter* progress)
{
    const Buffering buffering{MatrixText::kFlushSize, kTextWritesPerBuffer};
    writeRequestOutput(request, buffering, [&](WriteBuffer& out) {
        writeMatrix(out, request.rows, request.columns, request.tiles, draw, progress,
                    request.shape);
    });
}

// Cells back to back, CR LF after each line.
std::uint64_t textSize(const MapRequest& request)
{
    return gridBytes(request.rows, request.columns, widestCell(tileKindsOf(request.tiles), 0), 0,
                     2);
}

} // namespace

extern const MapFormat kTextFormat;
const MapFormat kTextFormat{"text", "matrix.txt", true, false, refuseNothing, textSize, writeText};

} // namespace gridora
