// SPDX-License-Identifier: MIT

#include "app/caught_failure.h"
#include "app/generation.h"
#include "core/failures.h"
#include "io/output.h"
#include "support/child_process.h"
#include "support/failure_description.h"
#include "support/scratch_dir.h"
#include "support/tmpfs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace gridora {
namespace {

namespace fs = std::filesystem;
using test::FileHolder;
using test::readFile;
using test::runInChild;
using test::ScratchDir;
using test::writeFile;

// The name is relative, so the map writer, readFile and the file-system calls meet at one file
// only through the current folder. A test that changes folder also changes which file it writes
// and checks.
const std::string kName(kMatrixFileName);

// Unlike clickFailure, this text also tells the kind of the failure and, for a FileError, its
// code, as in "FileError 5 Access denied".
const auto describe = test::describeFailure;

// A click's failure as the error dialog is handed it: its message alone.
std::string clickFailure(Sequence& sequence, std::string_view w, std::string_view l,
                         std::string_view t)
{
    const std::optional<CaughtFailure> failure = catchFailure([&] {
        generateMatrix({w, l, t}, sequence);
    });
    return failure ? failure->message : "no failure";
}

std::string generateFailure(std::string_view w = "2", std::string_view l = "3",
                            std::string_view t = "10")
{
    // Each call starts a new Sequence, so the default arguments give the same 2 rows of 3 cells,
    // 557 and 868, whatever ran before.
    Sequence sequence;
    return clickFailure(sequence, w, l, t);
}

const std::string kAccessDenied = "Access denied";
const std::string kInvalidFilename = "Invalid filename";

// GoogleTest builds a new fixture for each test, so files left under kName do not reach the next
// one.
class OutputFileFaults : public testing::Test {
protected:
    ScratchDir m_dir;
};

TEST_F(OutputFileFaults, ReadOnlyFileIsRefusedAndLeftUnchangedEvenForRoot)
{
    for (const mode_t mode : {0444, 0400, 0000}) {
        // The trace prints the mode in decimal: 0444 shows as 292 and 0400 as 256.
        SCOPED_TRACE(mode);
        fs::remove(kName);
        writeFile(kName, "original");
        ASSERT_EQ(::chmod(kName.c_str(), mode), 0);
        // Root passes the kernel's permission check whatever the mode bits say, so for root the
        // refusal cannot come from open(2) checking them.
        EXPECT_EQ(generateFailure(), kAccessDenied);
        // Without read permission for the owner, readFile could not open the file unless run by
        // root.
        ASSERT_EQ(::chmod(kName.c_str(), 0644), 0);
        EXPECT_EQ(readFile(kName), "original");
    }
}

TEST_F(OutputFileFaults, AnythingButARegularFileIsAccessDeniedWithoutBlocking)
{
    const auto makeFolder = [] { fs::create_directory(kName); };
    // Nothing reads this FIFO, so an ordinary blocking open for writing would hang the test
    // instead of failing it.
    const auto makeFifo = [] { ASSERT_EQ(::mkfifo(kName.c_str(), 0666), 0); };
    const auto makeSocket = [] {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, kName.c_str(), sizeof address.sun_path - 1);
        // bind(2) is what creates the socket's name in the folder, and the name outlives the
        // descriptor closed next.
        ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(s);
    };
    const auto makeDeviceLink = [] { fs::create_symlink("/dev/null", kName); };
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {{"folder", makeFolder},
                 {"fifo", makeFifo},
                 {"socket", makeSocket},
                 {"link to a device", makeDeviceLink}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For the device case this removes the link itself, not /dev/null.
        fs::remove_all(kName);
        c.make();
        EXPECT_EQ(generateFailure(), kAccessDenied);
    }
}

TEST_F(OutputFileFaults, FileHeldOpenByAnotherProcessIsRefusedAndKept)
{
    // With None there is no lock to conflict with: the other process merely having the file open
    // must be enough for a refusal.
    for (const auto lock : {FileHolder::Lock::None, FileHolder::Lock::Exclusive}) {
        SCOPED_TRACE(lock == FileHolder::Lock::None ? "open" : "flocked");
        writeFile(kName, "held");
        {
            // The inner block ends the holder's life before the write that has to succeed.
            const FileHolder holder(kName, lock);
            EXPECT_EQ(generateFailure(), kAccessDenied);
            EXPECT_EQ(readFile(kName), "held");
        }
        // Once the other process lets go, the file is written.
        EXPECT_EQ(generateFailure(), "no failure");
        EXPECT_EQ(readFile(kName), "557\r\n868\r\n");
    }
}

TEST_F(OutputFileFaults, SecondOpenWhileTheFirstIsWritingIsRefused)
{
    OutputFile first = OutputFile::create(kName);
    EXPECT_EQ(describe([] { static_cast<void>(OutputFile::create(kName)); }),
              "FileError 5 " + kAccessDenied);
    // The first file must be closed before the last check, which expects the same name to open
    // again.
    first.close();
    EXPECT_EQ(describe([] { OutputFile::create(kName).close(); }), "no failure");
}

TEST_F(OutputFileFaults, MissingFolderAndDanglingLinksAreInvalidFilename)
{
    fs::create_symlink("missing-folder/matrix.txt", kName);
    EXPECT_EQ(generateFailure(), kInvalidFilename);
    fs::remove(kName);
    // Here the folder exists and only the target is missing. An open with O_CREAT would follow the
    // link and create nowhere.txt, hence the check that it does not exist.
    fs::create_symlink("nowhere.txt", kName);
    EXPECT_EQ(generateFailure(), kInvalidFilename);
    EXPECT_FALSE(fs::exists("nowhere.txt"));
    fs::remove(kName);
    // A link to itself never resolves, so the lookup ends in a loop error rather than a missing
    // file.
    fs::create_symlink(kName, kName);
    EXPECT_EQ(generateFailure(), kInvalidFilename);
}

TEST_F(OutputFileFaults, DeletedCurrentFolderIsInvalidFilename)
{
    const fs::path gone = m_dir.path() / "gone";
    fs::create_directory(gone);
    fs::current_path(gone);
    // Linux lets an empty folder be removed while it is the current one; after that a relative
    // name has no folder to be created in.
    fs::remove(gone);
    EXPECT_EQ(generateFailure(), kInvalidFilename);
    fs::current_path(m_dir.path());
}

// The sanitizers' type checks need free descriptors themselves: the plain
// build runs this test.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(OutputFileFaults, TooManyOpenFiles)
{
    // The lowered limit and the spent descriptors stay in the child, so the test process keeps its
    // own.
    const std::string result = runInChild([] {
        const rlimit limit{16, 16};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            return std::string("setrlimit failed");
        }
        std::vector<int> spent;
        // dup(2) takes the lowest free number, so with a limit of 16 this fills 0 to 15 and stops
        // at the first failure.
        for (int descriptor = ::dup(0); descriptor >= 0; descriptor = ::dup(0)) {
            spent.push_back(descriptor);
        }
        // The failure is recorded while no descriptor is free; they are given back only
        // afterwards.
        std::string seen = generateFailure();
        for (const int descriptor : spent) {
            ::close(descriptor);
        }
        return seen;
    });
    EXPECT_EQ(result, "Too many open files");
    EXPECT_FALSE(fs::exists(kName));
}
#endif

TEST_F(OutputFileFaults, DiskFullLeavesWholeBlocksAndReleasesTheFile)
{
    const test::Tmpfs small(m_dir.path() / "small", "size=64k");
    if (!small.mounted()) {
        GTEST_SKIP() << small.whyNotMounted();
    }
    fs::current_path(m_dir.path() / "small");

    Sequence sequence;
    EXPECT_EQ(clickFailure(sequence, "1000", "1000", "10"), "Disk Full");
    const std::string partial = readFile(kName);
    EXPECT_GT(partial.size(), 0U);
    // The whole map would be 1000 rows of 1000 digits and a two-byte line end, 1000 x 1002 =
    // 1002000 bytes, far over the 65536 of the tmpfs.
    EXPECT_LT(partial.size(), 1002000U);
    EXPECT_EQ(partial.size() % 256, 0U);

    // A new Sequence repeats the cells of the failed run, which makes the two files comparable.
    Sequence fresh;
    // This moves the current folder off the small tmpfs, so the whole map has room and the partial
    // file is not overwritten.
    ScratchDir elsewhere;
    generateMatrix({"1000", "1000", "10"}, fresh);
    EXPECT_EQ(partial, readFile(kName).substr(0, partial.size()))
        << "the partial file is the start of the whole one";

    // The file was let go: the next click opens it again at once.
    fs::current_path(m_dir.path() / "small");
    Sequence again;
    EXPECT_EQ(clickFailure(again, "3", "4", "10"), "no failure");
    EXPECT_EQ(readFile(kName), "5578\r\n6858\r\n4663\r\n");
    // A mount that holds the current folder is busy, so the test steps out before small is
    // destroyed.
    fs::current_path(m_dir.path());
}

TEST_F(OutputFileFaults, WriteProtectedMediumIsCode150)
{
    test::Tmpfs medium(m_dir.path() / "medium", "size=64k");
    if (!medium.mounted()) {
        GTEST_SKIP() << medium.whyNotMounted();
    }
    // The old file and the empty folder must be made before the remount, which then refuses both
    // overwriting and creating.
    writeFile(m_dir.path() / "medium" / kName, "old");
    fs::create_directory(m_dir.path() / "medium" / "empty");
    medium.remountReadOnly();

    fs::current_path(m_dir.path() / "medium");
    EXPECT_EQ(generateFailure(), "Unknown Run-Time error : 150");
    EXPECT_EQ(readFile(kName), "old");
    fs::current_path(m_dir.path() / "medium" / "empty");
    EXPECT_EQ(generateFailure(), "Unknown Run-Time error : 150");
    fs::current_path(m_dir.path());
}

TEST(OpenError, ErrnoNumbersMapToTheirRunTimeCodes)
{
    // ESRCH is 3 on Linux, while run-time code 3 is "Invalid filename"; the table expects a plain
    // Failure ending in 003, not a FileError 3.
    const struct {
        int error;
        const char* expected;
    } cases[] = {
        {EACCES, "FileError 5 Access denied"},
        {EPERM, "FileError 5 Access denied"},
        {ETXTBSY, "FileError 5 Access denied"},
        {ENAMETOOLONG, "FileError 3 Invalid filename"},
        {ENFILE, "FileError 4 Too many open files"},
        {ENOMEDIUM, "Failure Unknown Run-Time error : 152"},
        {ENXIO, "Failure Unknown Run-Time error : 152"},
        {ENOSPC, "Failure Unknown Run-Time error : 112"},
        {EDQUOT, "Failure Unknown Run-Time error : 112"},
        {EIO, "Failure Unknown Run-Time error : 162"},
        // Other errno numbers keep their own number and never borrow the
        // message of a code that happens to share it.
        {ESRCH, "Failure Unknown Run-Time error : 003"},
        {ENETUNREACH, "Failure Unknown Run-Time error : 101"},
        {EOVERFLOW, "Failure Unknown Run-Time error : 075"},
        {ECONNABORTED, "Failure Unknown Run-Time error : 103"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(describe([&] { throwOpenError(c.error); }), c.expected);
    }
}

TEST(InOutError, CodesWithoutAMessageOfTheirOwnUseTheGeneralOneZeroFilled)
{
    // The number is padded to at least three digits, so 7 becomes 007, while 1234 is not cut.
    EXPECT_EQ(describe([] { throwRunTimeError(7); }), "Failure Unknown Run-Time error : 007");
    EXPECT_EQ(describe([] { throwRunTimeError(1234); }), "Failure Unknown Run-Time error : 1234");
    EXPECT_EQ(describe([] { throwRunTimeError(106); }), "FileError 106 Invalid input");
    EXPECT_EQ(describe([] { throwRunTimeError(2); }), "FileError 2 File not found");
}

} // namespace
} // namespace gridora
