// SPDX-License-Identifier: MIT

// gridora-matrix's outputs on POSIX systems: devices and FIFOs straight
// through, files replaced by rename(2) from a temporary file beside them.

#include "io/map_output.h"

#include "core/failures.h"
#include "io/output.h"
#include "io/pending_removal.h"
#include "io/posix/block_reservation.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace gridora {
namespace {

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kNewFileMode = 0666;
constexpr int kMaxLinks = 40; // as the kernel follows them

template <typename Call> auto retryInterrupted(Call call)
{
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

// Writes every byte, as a pipe or a terminal may take them in parts.
void writeAll(int descriptor, std::span<const char> block)
{
    while (!block.empty()) {
        const ssize_t written =
            retryInterrupted([&] { return ::write(descriptor, block.data(), block.size()); });
        if (written <= 0) {
            throwRunTimeError(kDiskFull);
        }
        block = block.subspan(static_cast<std::size_t>(written));
    }
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The open failure of an error number, explained where the number says more
// than its run-time message; path is the file that was to be made.
[[noreturn]] void throwOpenFailure(int error, const std::string& path)
{
    const std::string folder = folderOf(path);
    struct stat info {};
    // A folder that is there but makes no files (/proc) says no more.
    if (error == ENOENT && ::stat(folder.c_str(), &info) != 0) {
        throwExplained(throwOpenError, error, OpenCause::MissingFolder, folder);
    }
    constexpr std::array<std::pair<int, OpenCause>, 4> kCauses{{
        {ENOTDIR, OpenCause::FileInPath},
        {ELOOP, OpenCause::LinkLoop},
        {ENAMETOOLONG, OpenCause::NameTooLong},
        {EROFS, OpenCause::ReadOnlyMedium},
    }};
    for (const auto& [number, cause] : kCauses) {
        if (error == number) {
            throwExplained(throwOpenError, error, cause);
        }
    }
    throwOpenError(error);
}

// Where a name's links lead, whether or not a file is there yet: the file to
// replace, so that a symlink stays one.
std::string linkTarget(std::string path)
{
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            throwOpenError(errno);
        }
        target.resize(static_cast<std::size_t>(length));
        if (target.starts_with('/')) {
            path = std::move(target);
        } else {
            path = folderOf(path);
            path += '/';
            path += target;
        }
    }
    throwOpenFailure(ELOOP, path);
}

// A character device or a FIFO: opened as it is, written as it takes it.
class DeviceOutput final : public Output {
public:
    explicit DeviceOutput(const std::string& path)
        : m_descriptor(retryInterrupted(
              [&] { return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY); }))
    {
        if (m_descriptor < 0) {
            throwOpenError(errno);
        }
    }
    DeviceOutput(const DeviceOutput&) = delete;
    DeviceOutput& operator=(const DeviceOutput&) = delete;
    ~DeviceOutput() override
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }

    void writeBlock(std::span<const char> block) override { writeAll(m_descriptor, block); }

    void close() override
    {
        if (::close(std::exchange(m_descriptor, -1)) != 0 && errno != EINTR) {
            throwRunTimeError(kDiskFull);
        }
    }

private:
    int m_descriptor;
};

// The map in a temporary file beside its target, renamed over it once it is
// complete and closed; until then the target is untouched.
class Replacement final : public Output {
public:
    Replacement(std::string target, std::string temporary, int descriptor, std::uint64_t reserved)
        : m_target(std::move(target)), m_temporary(std::move(temporary)), m_descriptor(descriptor),
          m_reserved(reserved), m_pending(m_temporary)
    {
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() override
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
        if (!m_renamed) {
            ::unlink(m_temporary.c_str());
        }
    }

    void writeBlock(std::span<const char> block) override
    {
        writeAll(m_descriptor, block);
        m_written += block.size();
    }

    void close() override
    {
        // Blocks reserved past the end (the bytes were an upper bound) go
        // back; the size is the bytes written either way.
        if (m_reserved > m_written) {
            static_cast<void>(retryInterrupted(
                [&] { return ::ftruncate(m_descriptor, static_cast<off_t>(m_written)); }));
        }
        // No fsync: a map can be made again, and a power cut is not covered.
        if (::close(std::exchange(m_descriptor, -1)) != 0 && errno != EINTR) {
            throwRunTimeError(kDiskFull);
        }
        int error = EINTR; // unless the rename is tried
        if (!withRemovalHeld([&] {
                const bool renamed = ::rename(m_temporary.c_str(), m_target.c_str()) == 0;
                error = renamed ? 0 : errno;
                return renamed;
            })) {
            throwOpenError(error);
        }
        m_renamed = true;
    }

private:
    std::string m_target;
    std::string m_temporary;
    int m_descriptor;
    std::uint64_t m_reserved;
    std::uint64_t m_written = 0;
    bool m_renamed = false;
    PendingRemoval m_pending;
};

mode_t creationMask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The old file's permissions and, where the process may set it, its owner;
// a new file's as open(2) would give it.
void takeOver(int descriptor, const std::optional<struct stat>& old)
{
    if (!old) {
        static_cast<void>(::fchmod(descriptor, kNewFileMode & ~creationMask()));
        return;
    }
    if (::fchown(descriptor, old->st_uid, old->st_gid) != 0 &&
        ::fchown(descriptor, static_cast<uid_t>(-1), old->st_gid) != 0) {
        // Another owner is not the process's to give: the file is its own.
    }
    // After the owner: a change of owner clears the set-id bits.
    static_cast<void>(::fchmod(descriptor, old->st_mode & 07777));
}

std::unique_ptr<Output> replace(const std::string& target, const std::optional<struct stat>& old,
                                std::optional<std::uint64_t> bytes)
{
    if (old) {
        // Root may write through a read-only file; the program does not.
        if ((old->st_mode & kAnyWriteBit) == 0 ||
            (::access(target.c_str(), W_OK) != 0 && errno == EACCES)) {
            throwExplained(throwRunTimeError, kAccessDenied, OpenCause::ReadOnlyFile);
        }
    }
    std::string temporary = target + ".gridora-XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == EACCES || errno == EPERM || errno == ENAMETOOLONG) {
            // A folder that takes no new file, holding a file that may be
            // written: in place, as the window writes.
            return std::make_unique<OutputFile>(OutputFile::create(target));
        }
        throwOpenFailure(errno, target);
    }
    std::unique_ptr<Replacement> replacement;
    try {
        replacement =
            std::make_unique<Replacement>(target, temporary, descriptor, bytes.value_or(0));
    } catch (...) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        throw;
    }
    takeOver(descriptor, old);
    if (bytes) {
        reserveBlocks(descriptor, *bytes);
    }
    return replacement;
}

// The room left in a folder's file system. One of no blocks (/proc, /sys)
// holds no files of ours and says nothing of room, and a folder that cannot
// be looked at fails the open, which says why.
std::optional<std::uint64_t> freeSpaceIn(const std::string& folder)
{
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) != 0 || space.f_blocks == 0) {
        return std::nullopt;
    }
    return std::uint64_t{space.f_bavail} * space.f_frsize;
}

// A character device or a FIFO: written straight through.
bool isDevice(const struct stat& info)
{
    return S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode);
}

} // namespace

std::unique_ptr<Output> openMapOutput(std::string_view name, std::optional<std::uint64_t> bytes)
{
    if (name == kStandardOutputName) {
        return std::make_unique<StandardOutput>();
    }
    const std::string path(name);
    std::optional<struct stat> old;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (isDevice(info)) {
            return std::make_unique<DeviceOutput>(path);
        }
        if (S_ISDIR(info.st_mode)) {
            throwExplained(throwRunTimeError, kAccessDenied, OpenCause::Folder);
        }
        if (!S_ISREG(info.st_mode)) {
            throwRunTimeError(kAccessDenied);
        }
        old = info;
    } else if (errno != ENOENT) {
        throwOpenFailure(errno, path);
    }
    const std::string target = linkTarget(path);
    if (bytes) {
        requireRoom(name, *bytes, freeSpaceIn(folderOf(target)));
    }
    return replace(target, old, bytes);
}

bool writtenStraightThrough(std::string_view name)
{
    if (name == kStandardOutputName) {
        return true;
    }
    const std::string path(name);
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && isDevice(info);
}

} // namespace gridora
