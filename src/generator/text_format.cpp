#include "generator/block_writer.h"
#include "generator/map_format.h"
#include "generator/matrix_writer.h"

namespace gridora {
namespace {

// The window's file: the fast kernel into 256-byte blocks.
void writeText(const MapRequest& request, TileDraw& draw, ProgressMeter* progress)
{
    const std::unique_ptr<Output> output = openOutput(request.output);
    BlockWriter out(*output);
    writeMatrix(out, request.rows, request.columns, request.tiles, draw, progress);
    out.finish();
    output->close();
}

} // namespace

extern const MapFormat kTextFormat;
const MapFormat kTextFormat{"text", "matrix.txt", true, false, refuseNothing, writeText};

} // namespace gridora
