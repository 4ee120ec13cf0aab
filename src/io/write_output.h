// SPDX-License-Identifier: MIT

#pragma once

#include "io/background_writer.h"
#include "io/map_output.h"
#include "io/output.h"
#include "io/write_buffer.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace gridora {

// How an output's bytes are written: flushSize bytes a write, and, where
// writesPerHandOver is not 0, on a thread of their own while the next bytes
// are made, that many writes to a hand-over.
struct Buffering {
    std::size_t flushSize;
    std::size_t writesPerHandOver = 0;
};

// Lets fill() write into a buffer over output, writes what is left, and
// closes the output.
template <typename Fill> void writeThrough(Output& output, Buffering buffering, Fill&& fill)
{
    if (buffering.writesPerHandOver == 0) {
        WriteBuffer out(output, buffering.flushSize);
        fill(out);
        out.finish();
    } else {
        BackgroundWriter background(output, buffering.flushSize, buffering.writesPerHandOver);
        WriteBuffer out(background);
        fill(out);
        out.finish();
    }
    output.close();
}

// The window's way: opens name as openOutput() does.
template <typename Fill> void writeOutput(std::string_view name, Buffering buffering, Fill&& fill)
{
    writeThrough(*openOutput(name), buffering, fill);
}

// gridora-matrix's way: opens name as openMapOutput() does, and a failure of
// the file names it. Standard output has no name to give.
template <typename Fill>
void writeMapOutput(std::string_view name, Buffering buffering, Fill&& fill)
{
    try {
        writeThrough(*openMapOutput(name), buffering, fill);
    } catch (const NamedFileFailure&) {
        throw;
    } catch (const Failure& failure) {
        if (name == kStandardOutputName) {
            throw;
        }
        throw NamedFileFailure(name, failure.message());
    }
}

} // namespace gridora
