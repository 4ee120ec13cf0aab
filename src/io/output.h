// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace gridora {

// Where whole blocks go: the output file, standard output, or a recorder in
// tests and benchmarks.
class BlockSink {
public:
    virtual void writeBlock(std::span<const char> block) = 0;

protected:
    BlockSink() = default;
    BlockSink(const BlockSink&) = default;
    BlockSink& operator=(const BlockSink&) = default;
    ~BlockSink() = default;
};

// Where a map's bytes go: a file, or standard output. Every write is a
// whole block; close() reports what the last writes left unsaid.
class Output : public BlockSink {
public:
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    virtual ~Output() = default;

    virtual void close() = 0;

protected:
    Output(Output&&) = default;
    Output& operator=(Output&&) = default;
};

// The name that stands for standard output, and what its messages call it.
inline constexpr std::string_view kStandardOutputName = "-";
inline constexpr std::string_view kStandardOutputTitle = "standard output";

// Opens name for a map: "-" is standard output, anything else the file of
// that name, created or truncated as the output file is. Throws the open
// failures.
[[nodiscard]] std::unique_ptr<Output> openOutput(std::string_view name);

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

// Throws the failure for the platform's error number (errno, or GetLastError
// on Windows) left by opening or preparing the output file: the run-time code
// the situation stands for, or the general message for a number with no
// message of its own. Each platform maps its numbers in its own file.
[[noreturn]] void throwOpenError(int error);

} // namespace gridora
