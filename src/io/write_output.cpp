// SPDX-License-Identifier: MIT

#include "io/write_output.h"

#include "core/failures.h"
#include "io/background_writer.h"
#include "io/map_output.h"
#include "io/pending_removal.h"

namespace gridora {

// Runs a fill into a write buffer, directly over the output or through a background writer, then
// closes the output; for a map it also opens the output by name and puts that name on failures.
void writeThrough(Output& output, const Buffering& buffering, const Fill& fill)
{
    if (!buffering.writerThread) {
        WriteBuffer out(output, buffering.flushSize, buffering.writesPerBuffer);
        fill(out);
        out.finish();
    } else {
        // Declared before the buffer that points to it and confined to this branch, so it is
        // destroyed before the output closes.
        BackgroundWriter background(output, buffering);
        WriteBuffer out(background);
        fill(out);
        out.finish();
    }
    output.close();
}

void writeMapOutput(std::string_view name, const Buffering& buffering, const Fill& fill)
{
    // A tileset written inside fill goes in with its map.
    const RenamesTogether together;
    try {
        writeThrough(*openMapOutput(name), buffering, fill);
    } catch (const NamedFileFailure&) {
        // Already names its file, perhaps another one written inside fill, so it must not be
        // renamed after the map.
        throw;
    } catch (const Failure& failure) {
        throw NamedFileFailure(name == kStandardOutputName ? kStandardOutputTitle : name,
                               failure.message());
    }
}

} // namespace gridora
