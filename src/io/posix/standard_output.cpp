// SPDX-License-Identifier: MIT

#include "io/standard_output.h"

#include "core/failures.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace gridora {
namespace {

constexpr int kDescriptor = STDOUT_FILENO;

// What a broken pipe does to a program that leaves the signal alone.
[[noreturn]] void endAsBrokenPipe()
{
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    ::_exit(128 + SIGPIPE);
}

} // namespace

StandardOutput::StandardOutput()
{
    const int flags = ::fcntl(kDescriptor, F_GETFL);
    if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) {
        throwRunTimeError(kInvalidFileHandle);
    }
}

void StandardOutput::writeBlock(std::span<const char> block)
{
    // A pipe may take a block in parts.
    while (!block.empty()) {
        const ssize_t written = ::write(kDescriptor, block.data(), block.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno == EPIPE) {
            endAsBrokenPipe();
        }
        if (written <= 0) {
            throwRunTimeError(kDiskFull);
        }
        block = block.subspan(static_cast<std::size_t>(written));
    }
}

} // namespace gridora
