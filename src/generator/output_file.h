// SPDX-License-Identifier: MIT

#pragma once

#include "generator/output.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace gridora {

// The output file, open for writing only and held exclusively while it is
// open. It closes itself; a failed write leaves whole blocks on disk, releases
// the file and throws "Disk Full".
class OutputFile final : public Output {
public:
    // Opens name relative to the current directory: created if missing,
    // truncated only after every check has passed. Throws the open failures.
    [[nodiscard]] static OutputFile create(std::string_view name);

    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() override;

    void writeBlock(std::span<const char> block) override;

    // Closes the file; a failure to get the data to disk is "Disk Full".
    void close() override;

private:
    explicit OutputFile(int descriptor) noexcept : m_descriptor(descriptor) {}

    [[noreturn]] void failWrite();
    void release() noexcept;

    int m_descriptor = -1;
    std::int64_t m_written = 0;
};

} // namespace gridora
