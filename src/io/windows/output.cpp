// SPDX-License-Identifier: MIT

#include "io/output.h"

#include "core/failures.h"
#include "io/windows/wide_name.h"

#include <string>
#include <utility>
#include <windows.h>

// The outputs on Windows: the output file (CreateFileW with no sharing, so
// that a file held open anywhere is a sharing violation, and WriteFile of
// whole blocks), standard output (WriteFile of raw bytes to its handle, so
// that no text-mode translation touches a map), and Windows error numbers
// (GetLastError) turned into the run-time codes.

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

namespace {

constexpr int kFirstDeviceError = 19;   // ERROR_WRITE_PROTECT
constexpr int kLastDeviceError = 31;    // ERROR_GEN_FAILURE
constexpr int kDeviceErrorOffset = 131; // 19 becomes 150, 21 (not ready) 152
constexpr int kSharingViolation = 32;
constexpr int kDirectoryNotEmpty = 145;
constexpr int kAlreadyExists = 183;

constexpr int runTimeCode(int error)
{
    if (error >= kFirstDeviceError && error <= kLastDeviceError) {
        return error + kDeviceErrorOffset;
    }
    if (error == kSharingViolation || error == kDirectoryNotEmpty || error == kAlreadyExists) {
        return kAccessDenied;
    }
    return error;
}

static_assert(runTimeCode(19) == 150 && runTimeCode(21) == 152 && runTimeCode(31) == 162);
static_assert(runTimeCode(18) == 18 && runTimeCode(32) == 5 && runTimeCode(112) == 112);

} // namespace

void throwOpenError(int error)
{
    throwRunTimeError(runTimeCode(error));
}

} // namespace gridora
