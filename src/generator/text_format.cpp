// SPDX-License-Identifier: MIT

#include "generator/background_writer.h"
#include "generator/block_writer.h"
#include "generator/large_block_writer.h"
#include "generator/map_format.h"
#include "generator/matrix_writer.h"
#include "generator/output.h"

namespace gridora {
namespace {

// Gathers the text's 256-byte blocks into the background writer's buffers,
// which writes them out again one 256-byte block at a time.
class GatheredBlocks final : public BlockSink {
public:
    explicit GatheredBlocks(LargeBlockWriter& buffers) : m_buffers(buffers) {}

    void writeBlock(std::span<const char> block) override
    {
        m_buffers.append({block.data(), block.size()});
    }

private:
    LargeBlockWriter& m_buffers;
};

// The window's file: the fast kernel into 256-byte blocks, the same blocks
// and the same file layer as a click. The window writes them itself; here
// they are written on a thread of their own while the next are made.
void writeText(const MapRequest& request, TileDraw& draw, ProgressMeter* progress)
{
    // 32 KiB a hand-over keeps this run within the memory the window's file
    // has always taken.
    constexpr std::size_t kBlocksPerHandOver = 128;
    const std::unique_ptr<Output> output = openOutput(request.output);
    BackgroundWriter background(*output, BlockWriter::kBlockSize, kBlocksPerHandOver);
    LargeBlockWriter buffers(background);
    GatheredBlocks gathered(buffers);
    BlockWriter out(gathered);
    writeMatrix(out, request.rows, request.columns, request.tiles, draw, progress);
    out.finish();
    buffers.finish();
    output->close();
}

} // namespace

extern const MapFormat kTextFormat;
const MapFormat kTextFormat{"text", "matrix.txt", true, false, refuseNothing, writeText};

} // namespace gridora
