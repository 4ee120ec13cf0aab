// SPDX-License-Identifier: MIT

#pragma once

#include "io/output.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace gridora {

// The output file, open for writing only and held exclusively while it is
// open. It closes itself; a failed write leaves whole blocks on disk, releases
// the file and throws "Disk Full". Each platform has its own implementation
// (posix/output_file.cpp, windows/output_file.cpp); the rest of the program
// sees only this.
class OutputFile final : public Output {
public:
    // Opens name (UTF-8) relative to the current directory: created if
    // missing, truncated only after every check has passed. Throws the open
    // failures.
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
    // The platform's handle: a descriptor, or a Windows HANDLE; -1 is none,
    // as it is on both.
    using Handle = std::intptr_t;
    static constexpr Handle kNoHandle = -1;

    explicit OutputFile(Handle handle) noexcept : m_handle(handle) {}

    [[noreturn]] void failWrite();
    void release() noexcept;

    Handle m_handle = kNoHandle;
    std::int64_t m_written = 0;
};

} // namespace gridora
