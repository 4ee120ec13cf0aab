// SPDX-License-Identifier: MIT

#pragma once

#include "io/map_output.h"
#include "io/output.h"
#include "io/write_buffer.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace gridora {

// Lets fill() write into a buffer over output, in writes of flushSize
// bytes, writes what is left, and closes the output.
template <typename Fill> void writeThrough(Output& output, std::size_t flushSize, Fill&& fill)
{
    WriteBuffer out(output, flushSize);
    fill(out);
    out.finish();
    output.close();
}

// The window's way: opens name as openOutput() does.
template <typename Fill> void writeOutput(std::string_view name, std::size_t flushSize, Fill&& fill)
{
    writeThrough(*openOutput(name), flushSize, fill);
}

// gridora-matrix's way: opens name as openMapOutput() does, and a failure of
// the file names it. Standard output has no name to give.
template <typename Fill>
void writeMapOutput(std::string_view name, std::size_t flushSize, Fill&& fill)
{
    try {
        writeThrough(*openMapOutput(name), flushSize, fill);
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
