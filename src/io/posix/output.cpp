// SPDX-License-Identifier: MIT

#include "io/output.h"

#include "core/failures.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// The outputs on POSIX systems: the output file (an exclusive flock and a
// lease probe for other openers), standard output, and errno turned into
// the run-time codes.

namespace gridora {

namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr int kOpenFlags = O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// Closes a descriptor on every way out of create() until it is handed over.
class DescriptorGuard {
public:
    explicit DescriptorGuard(int descriptor) noexcept : m_handle(descriptor) {}
    DescriptorGuard(const DescriptorGuard&) = delete;
    DescriptorGuard& operator=(const DescriptorGuard&) = delete;
    ~DescriptorGuard()
    {
        if (m_handle >= 0) {
            ::close(m_handle);
        }
    }
    [[nodiscard]] int get() const noexcept { return m_handle; }
    [[nodiscard]] int release() noexcept { return std::exchange(m_handle, -1); }

private:
    int m_handle;
};

int descriptorOf(std::intptr_t handle)
{
    return static_cast<int>(handle);
}

[[noreturn]] void accessDenied()
{
    throwRunTimeError(kAccessDenied);
}

template <typename Call> auto retryInterrupted(Call call)
{
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) {
            return result;
        }
    }
}

// Anything but a regular file (a folder, FIFO, socket or device) is refused
// before it is opened, so that opening cannot block or touch a device.
void refuseIfNotRegular(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        accessDenied();
    }
}

struct Opened {
    int descriptor;
    bool created;
};

Opened openOrCreate(const std::string& path)
{
    // Tries the existing file first, so that only a file made here escapes
    // the read-only check; a name that vanishes or appears meanwhile is tried again.
    constexpr int kAttempts = 4;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int descriptor = retryInterrupted([&] { return ::open(path.c_str(), kOpenFlags); });
        if (descriptor >= 0) {
            return {descriptor, false};
        }
        if (errno != ENOENT) {
            throwOpenError(errno);
        }
        descriptor = retryInterrupted(
            [&] { return ::open(path.c_str(), kOpenFlags | O_CREAT | O_EXCL, kNewFileMode); });
        if (descriptor >= 0) {
            return {descriptor, true};
        }
        if (errno != EEXIST) {
            throwOpenError(errno);
        }
    }
    // Still there and not openable: a link that points nowhere.
    throwOpenError(ENOENT);
}

// A write lease is granted only while nobody else has the file open, so asking
// for one (and dropping it at once) tells whether another process holds it.
// Where leases are not available the probe says nothing.
bool heldOpenElsewhere(int descriptor)
{
    if (::fcntl(descriptor, F_SETLEASE, F_WRLCK) == 0) {
        ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
        return false;
    }
    return errno == EAGAIN || errno == EBUSY;
}

} // namespace

OutputFile OutputFile::create(std::string_view name)
{
    const std::string path(name);
    refuseIfNotRegular(path);
    const Opened opened = openOrCreate(path);
    DescriptorGuard guard(opened.descriptor);

    struct stat info {};
    if (::fstat(guard.get(), &info) != 0) {
        throwOpenError(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        accessDenied();
    }
    // Root may write through a read-only file; the program does not.
    if (!opened.created && (info.st_mode & kAnyWriteBit) == 0) {
        accessDenied();
    }
    if (retryInterrupted([&] { return ::flock(guard.get(), LOCK_EX | LOCK_NB); }) != 0) {
        if (errno == EWOULDBLOCK) {
            accessDenied();
        }
        throwOpenError(errno);
    }
    if (heldOpenElsewhere(guard.get())) {
        accessDenied();
    }
    // An empty file needs no truncating, and on ext4 a truncation to zero
    // also makes the close wait for the whole file to be flushed. The size is
    // read again now that the file is held, as it may have grown meanwhile.
    if (::fstat(guard.get(), &info) != 0) {
        throwOpenError(errno);
    }
    if (info.st_size > 0 && retryInterrupted([&] { return ::ftruncate(guard.get(), 0); }) != 0) {
        throwOpenError(errno);
    }
    return OutputFile(guard.release());
}

void OutputFile::writeBlock(std::span<const char> block)
{
    if (m_handle == kNoHandle) {
        throwRunTimeError(kFileNotOpen);
    }
    const int descriptor = descriptorOf(m_handle);
    const auto written =
        retryInterrupted([&] { return ::write(descriptor, block.data(), block.size()); });
    if (written < 0 || static_cast<std::size_t>(written) != block.size()) {
        failWrite();
    }
    m_written += written;
}

void OutputFile::close()
{
    if (m_handle == kNoHandle) {
        return;
    }
    const int descriptor = descriptorOf(std::exchange(m_handle, kNoHandle));
    // Data that never reaches the disk must not pass for a finished file.
    if (::close(descriptor) != 0 && errno != EINTR) {
        throwRunTimeError(kDiskFull);
    }
}

void OutputFile::failWrite()
{
    // Drop any part of the failed block, so the file ends on a whole block,
    // and let go of the file so that the next attempt can open it again.
    const int descriptor = descriptorOf(m_handle);
    static_cast<void>(retryInterrupted([&] { return ::ftruncate(descriptor, m_written); }));
    release();
    throwRunTimeError(kDiskFull);
}

void OutputFile::release() noexcept
{
    if (m_handle != kNoHandle) {
        ::close(descriptorOf(std::exchange(m_handle, kNoHandle)));
    }
}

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

namespace {

constexpr int kDiskFullOnCreate = 112;
constexpr int kWriteProtected = 150;
constexpr int kDriveNotReady = 152;
constexpr int kGeneralFailure = 162;

constexpr int kUnmapped = -1;

constexpr int runTimeCode(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
        return kAccessDenied;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return kInvalidFilename;
    case EMFILE:
    case ENFILE:
        return kTooManyOpenFiles;
    case EROFS:
        return kWriteProtected;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return kDriveNotReady;
    case ENOSPC:
    case EDQUOT:
        return kDiskFullOnCreate;
    case EIO:
        return kGeneralFailure;
    default:
        return kUnmapped;
    }
}

} // namespace

void throwOpenError(int error)
{
    const int code = runTimeCode(error);
    if (code == kUnmapped) {
        // Straight to the general message: an errno that happens to equal a
        // code with its own message (ESRCH is 3) must not borrow that message.
        throw Failure(unknownRunTimeErrorMessage(error));
    }
    throwRunTimeError(code);
}

} // namespace gridora
