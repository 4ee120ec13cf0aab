// SPDX-License-Identifier: MIT

#pragma once

#include "io/output.h"
#include "io/write_buffer.h"

#include <functional>
#include <string_view>

namespace gridora {

// What writes an output's bytes into the buffer it is given.
using Fill = std::function<void(WriteBuffer&)>;

// Lets fill() write into a buffer over output, buffered as asked, writes
// what is left, and closes the output.
void writeThrough(Output& output, const Buffering& buffering, const Fill& fill);

// gridora-matrix's way: opens name as openMapOutput() does, and a failure of
// the file names it, or "standard output". The files that
// fill() writes the same way go in with this one (RenamesTogether).
void writeMapOutput(std::string_view name, const Buffering& buffering, const Fill& fill);

} // namespace gridora
