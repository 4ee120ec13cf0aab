// SPDX-License-Identifier: MIT

#pragma once

#include "io/output.h"

namespace gridora {

// Standard output as an output: whole blocks, unchanged, to the process's
// standard output. A closed one is "Invalid file handle"; a failed write is
// "Disk Full"; a reader that went away (a broken pipe) ends the process
// quietly, as the signal would. Each platform has its own implementation.
class StandardOutput final : public Output {
public:
    // Throws "Invalid file handle" when standard output is not open for writing.
    StandardOutput();

    void writeBlock(std::span<const char> block) override;
    void close() override {}
};

} // namespace gridora
