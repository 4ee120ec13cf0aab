// SPDX-License-Identifier: MIT

// gridora-matrix's outputs on Windows: devices (NUL, CON) and pipes straight
// through, files replaced by MoveFileExW from a temporary file beside them.

#include "io/map_output.h"

#include "core/failures.h"
#include "io/output.h"
#include "io/pending_removal.h"
#include "io/windows/wide_name.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <windows.h>

namespace gridora {
namespace {

// Chooses how a map is written from what its name already refers to, and returns one Output for
// it. openMapOutput sends the standard output name to StandardOutput and a character device or
// pipe to DeviceOutput. For the rest, unsuitable existing files are refused and replace() makes a
// temporary file beside the target, or writes in place when the folder denies one. Blocks go to
// the temporary file until Replacement::close() renames it over the target, so an unfinished map
// leaves the old file alone. Errors come from GetLastError, which has to be read before another
// Windows call overwrites it.
[[noreturn]] void throwLastError()
{
    throwOpenError(static_cast<int>(::GetLastError()));
}

// The folder part of a name as it was given.
std::string folderOf(std::string_view name)
{
    const std::size_t slash = name.find_last_of("\\/");
    if (slash == std::string_view::npos) {
        return ".";
    }
    // A slash at index 0 is kept, so "/a.map" gives "/" and not an empty name, while "maps/a.map"
    // gives "maps".
    return std::string(name.substr(0, slash == 0 ? 1 : slash));
}

// The open failure of an error number, explained where the number says more
// than its run-time message; name is the file that was to be made.
[[noreturn]] void throwOpenFailure(DWORD error, std::string_view name)
{
    const int value = static_cast<int>(error);
    // This lookup may overwrite the thread's last error, so the functions here work from the
    // number passed in.
    const auto attributesOf = [](const std::string& path) {
        return ::GetFileAttributesW(wideName(path).c_str());
    };
    // Looks at the folder to tell a missing one from a plain file used as a folder. If it is a
    // real folder, neither cause fits and the unexplained error at the end is thrown.
    if (error == ERROR_PATH_NOT_FOUND) {
        const std::string folder = folderOf(name);
        const DWORD attributes = attributesOf(folder);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            throwExplained(throwOpenError, value, OpenCause::MissingFolder, folder);
        }
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            throwExplained(throwOpenError, value, OpenCause::FileInPath);
        }
    }
    if (error == ERROR_ACCESS_DENIED) {
        // A folder is not opened without backup semantics.
        const DWORD attributes = attributesOf(std::string(name));
        // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a failed lookup
        // would pass for a folder.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            throwExplained(throwOpenError, value, OpenCause::Folder);
        }
    }
    if (error == ERROR_FILENAME_EXCED_RANGE) {
        throwExplained(throwOpenError, value, OpenCause::NameTooLong);
    }
    if (error == ERROR_WRITE_PROTECT) {
        throwExplained(throwOpenError, value, OpenCause::ReadOnlyMedium);
    }
    throwOpenError(value);
}

constexpr DWORD kRefusedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

void writeAll(HANDLE handle, std::span<const char> block)
{
    while (!block.empty()) {
        DWORD written = 0;
        // WriteFile may take only part of the block, and the loop goes on with the rest. A success
        // that wrote nothing counts as a failure, as the loop would otherwise never end.
        if (::WriteFile(handle, block.data(), static_cast<DWORD>(block.size()), &written,
                        nullptr) == 0 ||
            written == 0) {
            throwRunTimeError(kDiskFull);
        }
        block = block.subspan(written);
    }
}

// What is there under a name, looked at without opening it for anything.
struct Existing {
    DWORD type = FILE_TYPE_UNKNOWN;
    // Stays 0 for devices and pipes, which have no file attributes to read.
    DWORD attributes = 0;
};

std::optional<Existing> existing(std::string_view name, const std::wstring& path)
{
    // Asks for no access and shares everything, so a file that another program has open can still
    // be looked at.
    const HANDLE handle =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Only a missing file gives an empty result. A missing folder is a different error and
        // throws.
        if (error == ERROR_FILE_NOT_FOUND) {
            return std::nullopt;
        }
        throwOpenFailure(error, name);
    }
    Existing found;
    found.type = ::GetFileType(handle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (found.type == FILE_TYPE_DISK && ::GetFileInformationByHandle(handle, &info) != 0) {
        found.attributes = info.dwFileAttributes;
    }
    ::CloseHandle(handle);
    return found;
}

bool isDevice(const Existing& found)
{
    return found.type == FILE_TYPE_CHAR || found.type == FILE_TYPE_PIPE;
}

// The room left on the volume of the folder that path's file is in; nothing
// where that cannot be told, and the open says why.
std::optional<std::uint64_t> freeSpaceBeside(const std::wstring& path)
{
    std::wstring full(MAX_PATH, L'\0');
    wchar_t* file = nullptr;
    const DWORD length =
        ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), &file);
    // A buffer that is too small makes the call return the size it needs, which the second test
    // catches. file is null when the path ends in a separator and so names no file.
    if (length == 0 || length >= full.size() || file == nullptr) {
        return std::nullopt;
    }
    // Cuts the file name off but keeps the separator: "C:\maps\a.map" becomes "C:\maps\".
    full.resize(static_cast<std::size_t>(file - full.data()));
    // Receives the bytes available to the calling user, which a quota can make fewer than the
    // volume has free.
    ULARGE_INTEGER free{};
    if (::GetDiskFreeSpaceExW(full.c_str(), &free, nullptr, nullptr) == 0) {
        return std::nullopt;
    }
    return free.QuadPart;
}

class DeviceOutput final : public Output {
public:
    explicit DeviceOutput(const std::wstring& path)
        : m_handle(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr))
    {
        if (m_handle == INVALID_HANDLE_VALUE) {
            throwLastError();
        }
    }
    DeviceOutput(const DeviceOutput&) = delete;
    DeviceOutput& operator=(const DeviceOutput&) = delete;
    ~DeviceOutput() override
    {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
        }
    }

    void writeBlock(std::span<const char> block) override { writeAll(m_handle, block); }

    void close() override
    {
        // The member is cleared before the result is known, so the destructor does not close the
        // handle again when this throws.
        if (::CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE)) == 0) {
            throwRunTimeError(kDiskFull);
        }
    }

private:
    HANDLE m_handle;
};

class Replacement final : public Output {
public:
    // Takes over the open handle and the temporary file. If m_pending throws, the destructor does
    // not run, and replace() still has to clean up both.
    Replacement(std::wstring target, std::wstring temporary, HANDLE handle,
                std::string_view temporaryName)
        : m_target(std::move(target)), m_temporary(std::move(temporary)), m_handle(handle),
          m_pending(temporaryName)
    {
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() override
    {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
        }
        // Reached with the flag unset when close() was never called or failed; the temporary file
        // is then of no use.
        if (!m_renamed) {
            ::DeleteFileW(m_temporary.c_str());
        }
    }

    void writeBlock(std::span<const char> block) override { writeAll(m_handle, block); }

    void close() override
    {
        // Closing comes before the rename, so a failure here is reported while the target is still
        // untouched.
        if (::CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE)) == 0) {
            throwRunTimeError(kDiskFull);
        }
        DWORD error = 0;
        if (!withRemovalHeld([&] {
                const bool replaced = replaceTarget();
                // Read inside the step, because withRemovalHeld may make calls of its own before
                // it returns.
                error = replaced ? 0 : ::GetLastError();
                return replaced;
            })) {
            throwOpenError(static_cast<int>(error));
        }
        m_renamed = true;
    }

private:
    // A rename over a file that another program has open fails even where
    // that program shares deletion; such a file can still be moved aside,
    // and deleted once it is no longer in the way (it goes when the other
    // program lets go of it). One held without FILE_SHARE_DELETE cannot be
    // moved, and stays as it was.
    [[nodiscard]] bool replaceTarget() const
    {
        constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
        if (::MoveFileExW(m_temporary.c_str(), m_target.c_str(), kReplace) != 0) {
            return true;
        }
        // Other errors are not cured by moving the target aside. The last error is left as it is
        // for close() to read.
        if (::GetLastError() != ERROR_ACCESS_DENIED) {
            return false;
        }
        // The name stays in the target's folder, such as "a.map.gridora-1234-0-old", so moving
        // aside is a plain rename.
        const std::wstring aside = m_temporary + L"-old";
        if (::MoveFileExW(m_target.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
            return false;
        }
        // No file has the target's name at this point. If this move fails, the old file is moved
        // back, and the error is saved around that call so that close() reports this failure.
        if (::MoveFileExW(m_temporary.c_str(), m_target.c_str(), kReplace) == 0) {
            const DWORD error = ::GetLastError();
            ::MoveFileExW(aside.c_str(), m_target.c_str(), MOVEFILE_WRITE_THROUGH);
            ::SetLastError(error);
            return false;
        }
        ::DeleteFileW(aside.c_str());
        return true;
    }

    std::wstring m_target;
    std::wstring m_temporary;
    HANDLE m_handle;
    bool m_renamed = false;
    // Members are destroyed after the destructor's body, so the name stays pending until the
    // temporary file has been deleted.
    PendingRemoval m_pending;
};

std::unique_ptr<Output> replace(std::string_view name, const std::wstring& target)
{
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Process 1234 tries "a.map.gridora-1234-0", then "-1" and so on. CREATE_NEW refuses a
        // name already in use, so a leftover file is passed over and never overwritten.
        const std::string suffix =
            ".gridora-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(attempt);
        const std::wstring temporary = target + wideName(suffix);
        // Sharing deletion lets the file be deleted by name while this handle is open; other
        // programs can neither read nor write it.
        const HANDLE handle =
            ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            try {
                return std::make_unique<Replacement>(target, temporary, handle,
                                                     std::string(name) + suffix);
            } catch (...) {
                ::CloseHandle(handle);
                ::DeleteFileW(temporary.c_str());
                throw;
            }
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_ACCESS_DENIED) {
            // A folder that takes no new file: in place, as the window writes.
            return std::make_unique<OutputFile>(OutputFile::create(name));
        }
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            throwOpenFailure(error, name);
        }
    }
    throwRunTimeError(kAccessDenied);
}

} // namespace

std::unique_ptr<Output> openMapOutput(std::string_view name, std::optional<std::uint64_t> bytes)
{
    if (name == kStandardOutputName) {
        return std::make_unique<StandardOutput>();
    }
    const std::wstring path = wideName(name);
    const std::optional<Existing> found = existing(name, path);
    if (found && isDevice(*found)) {
        return std::make_unique<DeviceOutput>(path);
    }
    // Comes after the device test, as a device has no volume to fill. The old file keeps its space
    // until the rename, so its size is not part of the free room.
    if (bytes) {
        requireRoom(name, *bytes, freeSpaceBeside(path));
    }
    if (found && (found->attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        throwExplained(throwRunTimeError, kAccessDenied, OpenCause::Folder);
    }
    if (found && (found->attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        throwExplained(throwRunTimeError, kAccessDenied, OpenCause::ReadOnlyFile);
    }
    // The read-only bit has its own explained error above, which leaves hidden and system files
    // for this test.
    if (found && (found->attributes & kRefusedAttributes) != 0) {
        throwRunTimeError(kAccessDenied);
    }
    return replace(name, path);
}

bool writtenStraightThrough(std::string_view name)
{
    if (name == kStandardOutputName) {
        return true;
    }
    try {
        // The same lookup and test as in openMapOutput, so both agree on a name. A file yet to be
        // made gives false.
        const std::optional<Existing> found = existing(name, wideName(name));
        return found && isDevice(*found);
    } catch (const Failure&) {
        // The answer is only a guess at no device; openMapOutput repeats the lookup and reports
        // the error.
        return false;
    }
}

} // namespace gridora
