// SPDX-License-Identifier: MIT

#pragma once

#include "io/background_writer.h"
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

// The one way a map is written: opens name (as openOutput() does), lets
// fill() write into the buffer, writes what is left, and closes.
template <typename Fill> void writeOutput(std::string_view name, Buffering buffering, Fill&& fill)
{
    const std::unique_ptr<Output> output = openOutput(name);
    if (buffering.writesPerHandOver == 0) {
        WriteBuffer out(*output, buffering.flushSize);
        fill(out);
        out.finish();
    } else {
        BackgroundWriter background(*output, buffering.flushSize, buffering.writesPerHandOver);
        WriteBuffer out(background);
        fill(out);
        out.finish();
    }
    output->close();
}

} // namespace gridora
