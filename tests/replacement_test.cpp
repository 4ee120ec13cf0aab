// SPDX-License-Identifier: MIT

// gridora-matrix replaces a file whole or not at all, and writes devices and
// FIFOs straight through: real processes, real signals, real mounts.

#include "io/map_output.h"
#include "io/pending_removal.h"
#include "support/child_process.h"
#include "support/matrix_run.h"
#include "support/scratch_dir.h"
#include "support/tmpfs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace gridora {
namespace {

namespace fs = std::filesystem;
using test::ProcessResult;
using test::readFile;
using test::runProcess;
using test::writeFile;

// A gridora-matrix of its own, with the default signal dispositions.
class Running {
public:
    explicit Running(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), GRIDORA_MATRIX_BINARY);
        std::vector<char*> argv;
        argv.reserve(arguments.size() + 1);
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t all;
        sigfillset(&all);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        EXPECT_EQ(::posix_spawn(&m_pid, argv[0], &actions, &attributes, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            static_cast<void>(wait());
        }
    }

    void signal(int number) const { ::kill(m_pid, number); }

    // The raw wait status.
    int wait()
    {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        return status;
    }

    [[nodiscard]] bool running() const
    {
        return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0;
    }

private:
    pid_t m_pid = -1;
};

// The temporary files beside name.
std::vector<fs::path> temporaryFiles(const fs::path& name)
{
    std::vector<fs::path> found;
    const fs::path folder = name.has_parent_path() ? name.parent_path() : fs::path(".");
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(name.filename().string() + ".gridora-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Waits until a temporary file beside name has grown past bytes: the run is
// in the middle of writing it.
bool waitForTemporary(const fs::path& name, std::uintmax_t bytes, const Running& run)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline && run.running()) {
        for (const fs::path& file : temporaryFiles(name)) {
            std::error_code error;
            if (fs::file_size(file, error) > bytes && !error) {
                return true;
            }
        }
        std::this_thread::yield();
    }
    return false;
}

using Replacement = test::MatrixRun;

// A map far bigger than what is written before the signal.
const std::vector<std::string> kBigText = {"-o", "map.txt", "40000", "40000", "10"};
constexpr std::uintmax_t kMidRun = 1U << 20;

TEST_F(Replacement, SignalsLeaveTheOldFileAndNoTemporaryFile)
{
    // A Tiled map's tileset is written only once the map is whole: an old
    // one stays as it was, and none is left where there was none.
    enum class Tileset { None, Old, Absent };
    const struct {
        int signal;
        std::vector<std::string> arguments;
        std::string file;
        Tileset tileset;
    } cases[] = {
        {SIGINT, kBigText, "map.txt", Tileset::None},
        {SIGTERM, kBigText, "map.txt", Tileset::None},
        {SIGHUP, kBigText, "map.txt", Tileset::None},
        {SIGPIPE, kBigText, "map.txt", Tileset::None},
        {SIGINT, {"-f", "tmx", "-o", "map.tmx", "20000", "20000", "10"}, "map.tmx", Tileset::Old},
        {SIGTERM,
         {"-f", "tmj", "-o", "map.tmj", "20000", "20000", "10"},
         "map.tmj",
         Tileset::Absent},
        {SIGTERM,
         {"-f", "png", "-o", "map.png", "30000", "30000", "1000"},
         "map.png",
         Tileset::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + ", " + c.file);
        writeFile(c.file, "the old map\n");
        if (c.tileset == Tileset::Old) {
            writeFile("map-tiles.png", "the old tileset\n");
        }
        Running running(c.arguments);
        ASSERT_TRUE(waitForTemporary(c.file, kMidRun, running));
        running.signal(c.signal);
        const int status = running.wait();
        // Ended by the signal itself, as a shell expects (130 after Ctrl-C).
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_EQ(readFile(c.file), "the old map\n");
        EXPECT_TRUE(temporaryFiles(c.file).empty());
        if (c.tileset == Tileset::Old) {
            EXPECT_EQ(readFile("map-tiles.png"), "the old tileset\n");
        } else if (c.tileset == Tileset::Absent) {
            EXPECT_FALSE(fs::exists("map-tiles.png")) << "a tileset of a map never written";
        }
        EXPECT_TRUE(temporaryFiles("map-tiles.png").empty());
        fs::remove(c.file);
        fs::remove("map-tiles.png");
    }
}

// The rename into place is where a run can no longer be stopped: a signal
// that came before it stops the run and keeps the old file, and one that
// comes while it runs is too late, so the run ends as a success with the new
// file in place. Either way the exit status tells what the file holds.
TEST_F(Replacement, TheRenameIsTheLastPointASignalStops)
{
    const auto rename = [] { return ::rename("map.txt.gridora-new", "map.txt") == 0; };
    writeFile("map.txt", "old\n");
    writeFile("map.txt.gridora-new", "new\n");
    EXPECT_EXIT(
        {
            const PendingRemoval pending("map.txt.gridora-new");
            sigset_t interrupt;
            sigemptyset(&interrupt);
            sigaddset(&interrupt, SIGINT);
            ::pthread_sigmask(SIG_BLOCK, &interrupt, nullptr);
            ::kill(::getpid(), SIGINT);
            static_cast<void>(withRemovalHeld(rename));
            ::pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
    EXPECT_EQ(readFile("map.txt"), "old\n") << "renamed although stopped before";
    EXPECT_FALSE(fs::exists("map.txt.gridora-new"));

    writeFile("map.txt.gridora-new", "new\n");
    EXPECT_EXIT(
        {
            const PendingRemoval pending("map.txt.gridora-new");
            const bool renamed = withRemovalHeld([&] {
                ::kill(::getpid(), SIGINT); // Ctrl-C while the rename runs
                return rename();
            });
            std::_Exit(renamed ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile("map.txt"), "new\n");
}

// A Tiled map and its tileset go in as one: a signal that comes after the
// tileset is in place no longer stops the map, which then names the tiles the
// tileset has.
TEST_F(Replacement, ASignalAfterTheTilesetGoesInDoesNotStopItsMap)
{
    writeFile("map.tmx", "old map\n");
    writeFile("map-tiles.png", "old tileset\n");
    EXPECT_EXIT(
        {
            writeMapOutput("map.tmx", {64}, [](WriteBuffer& map) {
                map.append("new map,");
                writeMapOutput("map-tiles.png", {64},
                               [](WriteBuffer& tiles) { tiles.append("new tileset\n"); });
                ::kill(::getpid(), SIGINT); // Ctrl-C once the tileset is in
                map.append(" its last cells\n");
            });
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(readFile("map-tiles.png"), "new tileset\n");
    EXPECT_EQ(readFile("map.tmx"), "new map, its last cells\n") << "a new tileset by an old map";
    EXPECT_TRUE(temporaryFiles("map.tmx").empty());
    EXPECT_TRUE(temporaryFiles("map-tiles.png").empty());

    // Before the tileset goes in, the same signal still stops both.
    EXPECT_EXIT(
        {
            writeMapOutput("map.tmx", {64}, [](WriteBuffer& map) {
                map.append("newer map\n");
                ::kill(::getpid(), SIGINT);
                writeMapOutput("map-tiles.png", {64},
                               [](WriteBuffer& tiles) { tiles.append("newer tileset\n"); });
            });
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
    EXPECT_EQ(readFile("map-tiles.png"), "new tileset\n");
    EXPECT_EQ(readFile("map.tmx"), "new map, its last cells\n");
    EXPECT_TRUE(temporaryFiles("map.tmx").empty());
}

TEST_F(Replacement, KillNineLeavesTheOldFileWhole)
{
    writeFile("map.txt", "the old map\n");
    Running running(kBigText);
    ASSERT_TRUE(waitForTemporary("map.txt", kMidRun, running));
    running.signal(SIGKILL);
    const int status = running.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(readFile("map.txt"), "the old map\n");
    // What could not be caught stays behind, under a name that says whose it is.
    EXPECT_EQ(temporaryFiles("map.txt").size(), 1U);
}

TEST_F(Replacement, IgnoredHangUpStaysIgnored)
{
    writeFile("map.txt", "old\n");
    // The hang-up goes while the map is being written; a run that ends before
    // the loop sees its temporary file is said, not waited for forever.
    const ProcessResult result =
        shell("trap '' HUP; \"$m\" -o map.txt 6000 6000 10 & pid=$!;"
              " until ls map.txt.gridora-* >/dev/null 2>&1; do"
              "   kill -0 $pid 2>/dev/null || { echo ended-first; break; }; done;"
              " kill -HUP $pid 2>/dev/null; wait $pid; echo $?");
    EXPECT_EQ(result.out, "0\n") << "nohup's run goes on: " << result.err;
    EXPECT_EQ(readFile("map.txt").size(), 6000U * 6002U);
}

TEST_F(Replacement, BrokenPipeOnTheProgressLineLeavesTheOldFile)
{
    writeFile("map.txt", "old\n");
    // The progress line's reader takes one byte and goes; the next line
    // written to it is a broken pipe.
    const ProcessResult result =
        shell("\"$m\" --progress -o map.txt 40000 40000 10 2>&1 >/dev/null | head -c 1 >/dev/null;"
              " echo \"${PIPESTATUS[0]}\"");
    EXPECT_EQ(result.out, "141\n");
    EXPECT_EQ(readFile("map.txt"), "old\n");
    EXPECT_TRUE(temporaryFiles("map.txt").empty());
}

TEST_F(Replacement, FailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    // A file size limit is a real write failure for any user: write(2) says EFBIG.
    for (const std::string format : {"text", "csv", "tmx", "tmj", "png"}) {
        SCOPED_TRACE(format);
        const std::string file = "map." + std::string(format == "text" ? "txt" : format);
        writeFile(file, "old\n");
        std::string script = "trap '' XFSZ; ulimit -f 64; \"$m\" -f " + format;
        script += " -o " + file + " 1000 1000 1000";
        const ProcessResult result = shell(script);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "gridora-matrix: " + file + ": Disk Full\n");
        EXPECT_EQ(readFile(file), "old\n");
        EXPECT_TRUE(temporaryFiles(file).empty());
    }
}

TEST_F(Replacement, KeepsModeOwnerAndSymlink)
{
    writeFile("target.txt", "old\n");
    ASSERT_EQ(::chmod("target.txt", 0640), 0);
    fs::create_symlink("target.txt", "link.txt");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown("target.txt", 12345, 23456), 0);
    }
    ASSERT_EQ(run({"-o", "link.txt", "3", "4", "10"}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink("link.txt"));
    EXPECT_EQ(fs::read_symlink("link.txt"), "target.txt");
    EXPECT_EQ(readFile("target.txt"), "5578\r\n6858\r\n4663\r\n");
    struct stat info {};
    ASSERT_EQ(::stat("target.txt", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
    if (root) {
        EXPECT_EQ(info.st_uid, 12345U);
        EXPECT_EQ(info.st_gid, 23456U);
    }
    // A new file gets what the umask leaves of 0666, as open(2) gives it.
    const ProcessResult fresh = shell("umask 027; \"$m\" -o fresh.txt 1 1 1");
    ASSERT_EQ(fresh.exitCode, 0);
    ASSERT_EQ(::stat("fresh.txt", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640U);
}

TEST_F(Replacement, AReaderOfTheOldFileGoesOnReadingIt)
{
    writeFile("map.txt", "the old map\n");
    const int reader = ::open("map.txt", O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(run({"-o", "map.txt", "3", "4", "10"}).exitCode, 0);
    std::string old(64, '\0');
    const ssize_t got = ::read(reader, old.data(), old.size());
    ::close(reader);
    EXPECT_EQ(old.substr(0, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "the old map\n");
    EXPECT_EQ(readFile("map.txt"), "5578\r\n6858\r\n4663\r\n");
}

TEST_F(Replacement, FolderThatTakesNoNewFileIsWrittenInPlace)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to run the program as a user who may write the file but not "
                        "its folder";
    }
    // Root writes any folder: the program runs as nobody, in a folder of root's.
    fs::create_directory("shut");
    ASSERT_EQ(::chmod("shut", 0755), 0);
    ASSERT_EQ(::chmod(m_dir.path().c_str(), 0755), 0);
    writeFile("shut/map.txt", "the old map, longer than the new\n");
    ASSERT_EQ(::chown("shut/map.txt", 65534, 65534), 0);
    struct stat before {};
    ASSERT_EQ(::stat("shut/map.txt", &before), 0);
    const ProcessResult result =
        runProcess({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                    GRIDORA_MATRIX_BINARY, "-o", "shut/map.txt", "3", "4", "10"},
                   m_dir.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile("shut/map.txt"), "5578\r\n6858\r\n4663\r\n");
    struct stat after {};
    ASSERT_EQ(::stat("shut/map.txt", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
    // A new file there is the folder's to refuse.
    const ProcessResult denied =
        runProcess({"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                    GRIDORA_MATRIX_BINARY, "-o", "shut/new.txt", "3", "4", "10"},
                   m_dir.path());
    EXPECT_EQ(denied.err, "gridora-matrix: shut/new.txt: Access denied\n");
}

TEST_F(Replacement, EveryFileFailureNamesItsFile)
{
    fs::create_directory("folder.txt");
    writeFile("readonly.txt", "keep\n");
    ASSERT_EQ(::chmod("readonly.txt", 0444), 0);
    writeFile("fixed-tiles.png", "keep\n");
    ASSERT_EQ(::chmod("fixed-tiles.png", 0444), 0);
    writeFile("fixed.tmx", "keep\n");
    writeFile("locked.tmj", "keep\n");
    ASSERT_EQ(::chmod("locked.tmj", 0444), 0);
    writeFile("plain", "");
    fs::create_symlink("loop.txt", "loop.txt");
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"-o", "nodir/x.txt", "1", "1", "1"}, "nodir/x.txt: Invalid filename (no folder nodir)"},
        {{"-o", "plain/x.txt", "1", "1", "1"},
         "plain/x.txt: Invalid filename (a part of the path is a file, not a folder)"},
        {{"-o", "folder.txt", "1", "1", "1"}, "folder.txt: Access denied (a folder)"},
        {{"-o", "readonly.txt", "1", "1", "1"}, "readonly.txt: Access denied (a read-only file)"},
        {{"-o", "loop.txt", "1", "1", "1"},
         "loop.txt: Invalid filename (a loop of symbolic links)"},
        {{"-o", std::string(300, 'n'), "1", "1", "1"},
         std::string(300, 'n') + ": Invalid filename (the name is too long)"},
        {{"-f", "tmx", "-o", "fixed.tmx", "2", "2", "2"},
         "fixed-tiles.png: Access denied (a read-only file)"},
        {{"-f", "tmj", "-o", "locked.tmj", "2", "2", "2"},
         "locked.tmj: Access denied (a read-only file)"},
        {{"-f", "tmx", "-o", "nodir/a.tmx", "2", "2", "2"},
         "nodir/a.tmx: Invalid filename (no folder nodir)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "gridora-matrix: " + c.err + "\n");
    }
    // Nothing that was refused changed, and nothing was left beside it.
    for (const std::string file : {"readonly.txt", "fixed-tiles.png", "fixed.tmx", "locked.tmj"}) {
        EXPECT_EQ(readFile(file), "keep\n") << file;
        EXPECT_TRUE(temporaryFiles(file).empty()) << file;
    }
    EXPECT_FALSE(fs::exists("locked-tiles.png")) << "the map is refused before its tileset";
}

// The window's file says only the run-time message for a write-protected
// medium; gridora-matrix says which it is.
TEST_F(Replacement, AReadOnlyFileSystemIsNamed)
{
    test::Tmpfs medium(m_dir.path() / "medium", "size=64k");
    if (!medium.mounted()) {
        GTEST_SKIP() << medium.whyNotMounted();
    }
    writeFile("medium/map.csv", "old\n");
    medium.remountReadOnly();
    for (const std::string file : {"medium/map.csv", "medium/new.png"}) {
        SCOPED_TRACE(file);
        const ProcessResult result = run({"-o", file, "3", "4", "10"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "gridora-matrix: " + file +
                                  ": Unknown Run-Time error : 150 (a read-only file system)\n");
    }
    EXPECT_EQ(readFile("medium/map.csv"), "old\n");
}

TEST_F(Replacement, DevicesAndFifosAreWrittenStraightThrough)
{
    ASSERT_EQ(run({"-o", "whole.txt", "300", "300", "10"}).exitCode, 0);
    const std::string whole = readFile("whole.txt");
    const struct {
        std::string script;
        std::string out;
        std::string err;
    } cases[] = {
        {"\"$m\" -o /dev/null 300 300 10; echo $?", "0\n", ""},
        {"\"$m\" -o /dev/full 300 300 10; echo $?", "1\n",
         "gridora-matrix: /dev/full: Disk Full\n"},
        {"\"$m\" -o /dev/stdout 300 300 10 | cmp - whole.txt && echo same", "same\n", ""},
        {"\"$m\" -f csv -o /dev/stderr 2 2 10 2>&1 >/dev/null", "5,5\r\n7,8\r\n", ""},
        {"mkfifo fifo; cat fifo >from-fifo & \"$m\" -o fifo 300 300 10; wait $!;"
         " cmp from-fifo whole.txt && echo same",
         "same\n", ""},
        // A Tiled map streamed so has no folder beside it for a tileset.
        {"\"$m\" -f tmj -o /dev/null 3 4 10; echo $?", "0\n", ""},
        {"mkfifo tiled; cat tiled >from-tiled & \"$m\" -f tmx -o tiled 3 4 10; wait $!;"
         " grep -c '<map ' from-tiled; ls tiled-tiles.png 2>/dev/null; echo end",
         "1\nend\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ProcessResult result = shell(c.script);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.err);
    }
    EXPECT_TRUE(fs::is_fifo("fifo")) << "a FIFO stays one";
    EXPECT_FALSE(fs::exists("/dev/null-tiles.png")) << "no tileset among the devices";
}

TEST_F(Replacement, TooBigForTheDiskIsRefusedBeforeAnythingIsWritten)
{
    const test::Tmpfs small(m_dir.path() / "small", "size=256k");
    if (!small.mounted()) {
        GTEST_SKIP() << small.whyNotMounted();
    }
    // 700 x 700 cells of at most 3 digits: 700 x (700 x 3 + 2) bytes of
    // text, 700 x (700 x 4 + 1) of csv; a Tiled map's tiles take up to 4
    // digits and its tileset of 1000 kinds up to 67 kB; a picture stores
    // 700 rows of 1 + 700 x 3 bytes. 262144 bytes are free.
    const struct {
        std::string format;
        std::string file;
        std::string err;
    } cases[] = {
        {"text", "small/map.txt", "small/map.txt: Disk Full (needs 1.5 MB, 262.1 kB free)"},
        {"csv", "small/map.csv", "small/map.csv: Disk Full (needs 2.0 MB, 262.1 kB free)"},
        {"tmx", "small/map.tmx", "small/map.tmx: Disk Full (needs 2.6 MB, 262.1 kB free)"},
        {"tmj", "small/map.tmj", "small/map.tmj: Disk Full (needs 2.6 MB, 262.1 kB free)"},
        {"png", "small/map.png", "small/map.png: Disk Full (needs 1.5 MB, 262.1 kB free)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const ProcessResult result = run({"-f", c.format, "-o", c.file, "700", "700", "1000"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "gridora-matrix: " + c.err + "\n");
        EXPECT_TRUE(fs::is_empty(m_dir.path() / "small")) << "nothing was written";
    }
    // The new map needs room beside the old one, which stays until the rename.
    writeFile("small/map.txt", std::string(150000, 'x'));
    const ProcessResult beside = run({"-o", "small/map.txt", "300", "498", "10"});
    EXPECT_EQ(beside.err,
              "gridora-matrix: small/map.txt: Disk Full (needs 150.0 kB, 110.5 kB free)\n");
    EXPECT_EQ(readFile("small/map.txt"), std::string(150000, 'x'));
    // What fits is written, and replaces the old map.
    const ProcessResult fits = run({"-o", "small/map.txt", "200", "498", "10"});
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
    EXPECT_EQ(fs::file_size("small/map.txt"), 200U * 500U);
}

// /proc has no blocks, so its free space is 0: that is no full disk, and the
// open says what is wrong.
TEST_F(Replacement, AFileSystemOfNoBlocksIsNotCalledFull)
{
    for (const char* format : {"text", "tmx", "png"}) {
        SCOPED_TRACE(format);
        const ProcessResult result = run({"-f", format, "-o", "/proc/gridora-map", "3", "4", "10"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "gridora-matrix: /proc/gridora-map: Invalid filename\n");
    }
}

} // namespace
} // namespace gridora
