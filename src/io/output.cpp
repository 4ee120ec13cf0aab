// SPDX-License-Identifier: MIT

#include "io/output.h"

#include <utility>

namespace gridora {

std::unique_ptr<Output> openOutput(std::string_view name)
{
    if (name == kStandardOutputName) {
        return std::make_unique<StandardOutput>();
    }
    return std::make_unique<OutputFile>(OutputFile::create(name));
}

// What every platform's output file shares: it moves, and it lets go of the
// file when it goes.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : m_handle(std::exchange(other.m_handle, kNoHandle)), m_written(other.m_written)
{
}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept
{
    if (this != &other) {
        release();
        m_handle = std::exchange(other.m_handle, kNoHandle);
        m_written = other.m_written;
    }
    return *this;
}

OutputFile::~OutputFile()
{
    release();
}

} // namespace gridora
