// SPDX-License-Identifier: MIT

// The output file on Windows: CreateFileW with no sharing, so that a file
// held open anywhere is a sharing violation, and WriteFile of whole blocks.

#include "io/output_file.h"

#include "core/failures.h"
#include "io/open_error.h"
#include "io/windows/wide_name.h"

#include <string>
#include <utility>
#include <windows.h>

namespace gridora {
namespace {

// The header keeps the handle as an integer, as it does a descriptor.
HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle); // NOLINT(performance-no-int-to-ptr)
}

[[noreturn]] void throwLastError()
{
    throwOpenError(static_cast<int>(::GetLastError()));
}

// Closes the handle on every way out of create() until it is handed over.
class HandleGuard {
public:
    explicit HandleGuard(HANDLE handle) noexcept : m_handle(handle) {}
    HandleGuard(const HandleGuard&) = delete;
    HandleGuard& operator=(const HandleGuard&) = delete;
    ~HandleGuard()
    {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
        }
    }
    [[nodiscard]] HANDLE get() const noexcept { return m_handle; }
    [[nodiscard]] HANDLE release() noexcept
    {
        return std::exchange(m_handle, INVALID_HANDLE_VALUE);
    }

private:
    HANDLE m_handle;
};

// Read-only, hidden and system files are refused, as a rewrite would refuse
// them; a file that this very open created is none of these.
constexpr DWORD kRefusedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

} // namespace

OutputFile OutputFile::create(std::string_view name)
{
    const std::wstring path = wideName(name);
    // No sharing: the open fails while anybody holds the file, and nobody can
    // open it while it is written. OPEN_ALWAYS truncates nothing; that waits
    // until every check has passed.
    HandleGuard guard(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (guard.get() == INVALID_HANDLE_VALUE) {
        throwLastError();
    }
    // A successful open of an existing file also says "already exists"; that
    // is no failure, only the news that the file was not made here.
    const bool created = ::GetLastError() != ERROR_ALREADY_EXISTS;

    // Devices (CON, NUL, a pipe) are not files to write a map into.
    if (::GetFileType(guard.get()) != FILE_TYPE_DISK) {
        throwRunTimeError(kAccessDenied);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileInformationByHandle(guard.get(), &info) == 0) {
        throwLastError();
    }
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        (!created && (info.dwFileAttributes & kRefusedAttributes) != 0)) {
        throwRunTimeError(kAccessDenied);
    }
    if (::SetEndOfFile(guard.get()) == 0) {
        throwLastError();
    }
    return OutputFile(reinterpret_cast<Handle>(guard.release()));
}

void OutputFile::writeBlock(std::span<const char> block)
{
    if (m_handle == kNoHandle) {
        throwRunTimeError(kFileNotOpen);
    }
    DWORD written = 0;
    const BOOL ok = ::WriteFile(handleOf(m_handle), block.data(), static_cast<DWORD>(block.size()),
                                &written, nullptr);
    if (ok == 0 || written != block.size()) {
        failWrite();
    }
    m_written += written;
}

void OutputFile::close()
{
    if (m_handle == kNoHandle) {
        return;
    }
    if (::CloseHandle(handleOf(std::exchange(m_handle, kNoHandle))) == 0) {
        throwRunTimeError(kDiskFull);
    }
}

void OutputFile::failWrite()
{
    // Drop any part of the failed block, so the file ends on a whole block,
    // and let go of the file so that the next attempt can open it again.
    LARGE_INTEGER end{};
    end.QuadPart = m_written;
    if (::SetFilePointerEx(handleOf(m_handle), end, nullptr, FILE_BEGIN) != 0) {
        ::SetEndOfFile(handleOf(m_handle));
    }
    release();
    throwRunTimeError(kDiskFull);
}

void OutputFile::release() noexcept
{
    if (m_handle != kNoHandle) {
        ::CloseHandle(handleOf(std::exchange(m_handle, kNoHandle)));
    }
}

} // namespace gridora
