// SPDX-License-Identifier: MIT

#include "support/child_process.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gridora::test {
namespace {

// Runs work in forked processes and brings the results back over pipes. runProcess turns the child
// into another program and gathers both its output streams; runInChild runs a function in a copy
// of the test process and returns its text; FileHolder keeps a child waiting on a pipe until the
// destructor closes it. The parent closes its own copies of the ends a child writes to, since a
// reader sees the end of data only once the last write end is gone. waitExitCode then reaps the
// child.
struct Pipe {
    std::array<int, 2> ends{-1, -1};
    Pipe()
    {
        // Close-on-exec keeps the pipe's own descriptors out of an executed program; the copies
        // dup2 makes on 0, 1 and 2 lose the flag and stay open.
        if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    [[nodiscard]] int read() const { return ends[0]; }
    [[nodiscard]] int write() const { return ends[1]; }
    void closeRead()
    {
        if (ends[0] >= 0) {
            ::close(ends[0]);
            // The -1 makes a second close, or the destructor's, do nothing, so a reused descriptor
            // number is not closed by mistake.
            ends[0] = -1;
        }
    }
    void closeWrite()
    {
        if (ends[1] >= 0) {
            ::close(ends[1]);
            ends[1] = -1;
        }
    }
};

void writeAll(int descriptor, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text: if 4 of 10 bytes go out, the next turn starts at
        // offset 4.
        const ssize_t n = ::write(descriptor, text.data() + done, text.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

std::string readAll(int descriptor)
{
    std::string text;
    std::array<char, 4096> chunk{};
    for (;;) {
        const ssize_t n = ::read(descriptor, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return text;
        }
        text.append(chunk.data(), static_cast<std::size_t>(n));
    }
}

int waitExitCode(int pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProcessResult runProcess(const std::vector<std::string>& argv, const std::filesystem::path& dir)
{
    Pipe out;
    Pipe err;
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, 0);
        ::dup2(out.write(), 1);
        ::dup2(err.write(), 2);
        // The change of folder comes before execv, so a relative program path is resolved from
        // dir. Exit code 126 means dir could not be entered, 127 that the program could not be
        // started.
        if (::chdir(dir.c_str()) != 0) {
            ::_exit(126);
        }
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const auto& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    out.closeWrite();
    err.closeWrite();

    ProcessResult result;
    // Both streams are polled together: reading one to its end first could leave the child blocked
    // on a full pipe for the other.
    std::array<pollfd, 2> fds{pollfd{out.read(), POLLIN, 0}, pollfd{err.read(), POLLIN, 0}};
    std::array<std::string*, 2> sinks{&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // A hang-up also sets revents, though only POLLIN was asked for; the read below then
            // returns 0 and retires the stream.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            std::array<char, 4096> chunk{};
            const ssize_t n = ::read(fds[i].fd, chunk.data(), chunk.size());
            if (n > 0) {
                sinks[i]->append(chunk.data(), static_cast<std::size_t>(n));
            } else {
                // poll ignores a negative descriptor, so a finished stream no longer wakes the
                // loop while the other goes on.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    result.exitCode = waitExitCode(pid);
    return result;
}

std::string runInChild(const std::function<std::string()>& body)
{
    Pipe channel;
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        channel.closeRead();
        std::string text;
        // A standard exception becomes the returned text instead of unwinding into the child's
        // copy of the test runner.
        try {
            text = body();
        } catch (const std::exception& failure) {
            text = std::string("unexpected exception: ") + failure.what();
        }
        writeAll(channel.write(), text);
        ::_exit(0);
    }
    channel.closeWrite();
    // Read before waiting: a child with more text than the pipe holds exits only once the parent
    // has drained it.
    std::string text = readAll(channel.read());
    if (waitExitCode(pid) != 0) {
        return "child failed: " + text;
    }
    return text;
}

FileHolder::FileHolder(const std::filesystem::path& file, Lock lock)
{
    Pipe ready;
    Pipe release;
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid == 0) {
        ready.closeRead();
        // While the child held its own copy of this write end, its read below would never see the
        // parent's close.
        release.closeWrite();
        const int descriptor = ::open(file.c_str(), O_RDONLY);
        if (descriptor < 0 || (lock == Lock::Exclusive && ::flock(descriptor, LOCK_EX) != 0)) {
            ::_exit(1);
        }
        // Sent only after the open and any lock, so when the constructor returns the file is
        // already held.
        writeAll(ready.write(), "1");
        // Holds on until the test closes its end of the pipe.
        std::array<char, 1> byte{};
        while (::read(release.read(), byte.data(), 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ready.closeWrite();
    release.closeRead();
    std::array<char, 1> byte{};
    ssize_t n = 0;
    while ((n = ::read(ready.read(), byte.data(), 1)) < 0 && errno == EINTR) {
    }
    // A child that exits early closes the pipe unwritten, so the read gives 0 instead of 1.
    if (n != 1) {
        waitExitCode(pid);
        throw std::runtime_error("the holder could not open " + file.string());
    }
    m_pid = pid;
    m_release = release.ends[1];
    // Ownership moves to m_release; without the -1, Pipe's destructor would close the end and let
    // the child go at once.
    release.ends[1] = -1;
}

FileHolder::~FileHolder()
{
    ::close(m_release);
    // Waiting here means the child's open file and lock are gone before the destructor returns.
    waitExitCode(m_pid);
}

} // namespace gridora::test
