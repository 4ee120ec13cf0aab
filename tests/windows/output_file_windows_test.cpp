// SPDX-License-Identifier: MIT

#include "app/caught_failure.h"
#include "app/generation.h"
#include "io/output.h"
#include "support/failure_description.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <windows.h>

namespace gridora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::ScratchDir;
using test::writeFile;

// Runs matrix generation and OutputFile against real Windows files to check what is written, which
// message a refusal gives, and that a refused file keeps its content. Most tests prepare
// matrix.txt, call generateFailure and compare its message with the texts below, then read the
// file back. ExclusiveHandle plays the other program, both to block the writer and to probe
// whether the writer blocks others.
const std::string kAccessDenied = "Access denied";
const std::string kExample = "5578\r\n6858\r\n4663\r\n";
const std::string kKept = "what was there before\r\n";

// A click's failure as the error dialog is handed it: its message alone.
std::string generateFailure(std::string_view w = "3", std::string_view l = "4",
                            std::string_view t = "10")
{
    // Made anew for each call, so no sequence state carries over and the default inputs can be
    // compared with the fixed kExample.
    Sequence sequence;
    const std::optional<CaughtFailure> failure = catchFailure([&] {
        generateMatrix({w, l, t}, sequence);
    });
    return failure ? failure->message : "no failure";
}

// A handle with no sharing, as another program would hold the file.
class ExclusiveHandle {
public:
    // A share mode of 0 makes other opens fail while this handle lives, and makes this open fail
    // if the file is already in use. Failure yields INVALID_HANDLE_VALUE rather than null, so
    // callers must check open().
    explicit ExclusiveHandle(const wchar_t* name)
        : m_handle(::CreateFileW(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    // A copy would close the same handle a second time.
    ExclusiveHandle(const ExclusiveHandle&) = delete;
    ExclusiveHandle& operator=(const ExclusiveHandle&) = delete;
    ~ExclusiveHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
        }
    }
    [[nodiscard]] bool open() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};

class WindowsOutputFile : public testing::Test {
protected:
    ScratchDir m_dir;
};

TEST_F(WindowsOutputFile, WritesTheExampleAndReplacesWhatWasThere)
{
    // Far longer than the 18 bytes of kExample, so any old tail left behind would show in the
    // comparison.
    writeFile("matrix.txt", std::string(1000, 'x'));
    EXPECT_EQ(generateFailure(), "no failure");
    EXPECT_EQ(readFile("matrix.txt"), kExample);
}

TEST_F(WindowsOutputFile, RefusedAttributesAndFoldersAreAccessDeniedAndLeftUnchanged)
{
    for (const DWORD attribute : {DWORD{FILE_ATTRIBUTE_READONLY}, DWORD{FILE_ATTRIBUTE_HIDDEN},
                                  DWORD{FILE_ATTRIBUTE_SYSTEM}}) {
        SCOPED_TRACE(attribute);
        writeFile("matrix.txt", kKept);
        ASSERT_NE(::SetFileAttributesW(L"matrix.txt", attribute), 0);
        EXPECT_EQ(generateFailure(), kAccessDenied);
        // Put back before the file is read and removed, so that these steps and the next round
        // meet an ordinary file.
        ASSERT_NE(::SetFileAttributesW(L"matrix.txt", FILE_ATTRIBUTE_NORMAL), 0);
        EXPECT_EQ(readFile("matrix.txt"), kKept);
        fs::remove("matrix.txt");
    }
    fs::create_directory("matrix.txt");
    EXPECT_EQ(generateFailure(), kAccessDenied);
    EXPECT_TRUE(fs::is_directory("matrix.txt"));
}

TEST_F(WindowsOutputFile, FileHeldWithoutSharingIsAccessDeniedAndKept)
{
    writeFile("matrix.txt", kKept);
    {
        // The inner scope closes this handle before the file is read back; while it is open, that
        // read would fail too.
        const ExclusiveHandle holder(L"matrix.txt");
        ASSERT_TRUE(holder.open());
        EXPECT_EQ(generateFailure(), kAccessDenied);
    }
    EXPECT_EQ(readFile("matrix.txt"), kKept);
    EXPECT_EQ(generateFailure(), "no failure");
}

TEST_F(WindowsOutputFile, NobodyElseCanOpenTheFileWhileItIsWritten)
{
    OutputFile file = OutputFile::create("matrix.txt");
    const ExclusiveHandle other(L"matrix.txt");
    EXPECT_FALSE(other.open());
    // The last error belongs to the thread and the next API call may overwrite it, so nothing that
    // calls the system should come between the open and this check.
    EXPECT_EQ(::GetLastError(), DWORD{ERROR_SHARING_VIOLATION});
    file.close();
    EXPECT_TRUE(ExclusiveHandle(L"matrix.txt").open());
}

TEST_F(WindowsOutputFile, NamesThatNameNoFile)
{
    const struct {
        std::string name;
        const char* expected;
    } cases[] = {
        {"no-such-folder\\matrix.txt", "FileError 3 Invalid filename"},
        {"", "FileError 3 Invalid filename"},
        {"bad-\xff-utf8.txt", "FileError 3 Invalid filename"},
        {"NUL", "FileError 5 Access denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Creating and closing both run inside the lambda, so a failure from either step is
        // described.
        EXPECT_EQ(test::describeFailure([&] { OutputFile::create(c.name).close(); }), c.expected);
    }
}

TEST_F(WindowsOutputFile, NamesAreUtf8)
{
    // "карта.txt"
    const std::string name = "\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0.txt";
    OutputFile file = OutputFile::create(name);
    // The length of 3 leaves out the literal's terminating NUL.
    file.writeBlock(std::span<const char>("map", 3));
    file.close();
    // The wide name reaches the file without the UTF-8 conversion under test, so a wrongly
    // converted name would not be found here.
    EXPECT_EQ(readFile(fs::path(L"\u043a\u0430\u0440\u0442\u0430.txt")), "map");
}

} // namespace
} // namespace gridora
