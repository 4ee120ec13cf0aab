// SPDX-License-Identifier: MIT

// Standard output on Windows: WriteFile of raw bytes to the standard output
// handle, so that no text-mode translation touches a map.

#include "io/standard_output.h"

#include "core/failures.h"

#include <windows.h>

namespace gridora {
namespace {

// The status a POSIX shell reports for a writer that a broken pipe ended, so
// that scripts see the same on both.
constexpr UINT kBrokenPipeExitCode = 141;

HANDLE standardOutputHandle()
{
    return ::GetStdHandle(STD_OUTPUT_HANDLE);
}

} // namespace

StandardOutput::StandardOutput()
{
    const HANDLE handle = standardOutputHandle();
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        throwRunTimeError(kInvalidFileHandle);
    }
}

void StandardOutput::writeBlock(std::span<const char> block)
{
    // A pipe may take a block in parts.
    while (!block.empty()) {
        DWORD written = 0;
        if (::WriteFile(standardOutputHandle(), block.data(), static_cast<DWORD>(block.size()),
                        &written, nullptr) == 0) {
            const DWORD error = ::GetLastError();
            // The reader went away: Windows says "no data" or "broken", Wine
            // "not connected".
            if (error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ||
                error == ERROR_PIPE_NOT_CONNECTED) {
                ::ExitProcess(kBrokenPipeExitCode);
            }
            throwRunTimeError(error == ERROR_INVALID_HANDLE ? kInvalidFileHandle : kDiskFull);
        }
        if (written == 0) {
            throwRunTimeError(kDiskFull);
        }
        block = block.subspan(written);
    }
}

} // namespace gridora
