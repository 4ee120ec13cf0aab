// SPDX-License-Identifier: MIT

#include "app/caught_failure.h"
#include "app/generation.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace gridora {
namespace {

using test::readFile;
using test::ScratchDir;
using test::writeFile;

// Generates small matrices into a scratch directory and compares the exact bytes of the file. The
// text arguments go through generateMatrix, which draws from the Sequence it is given and writes
// kMatrixFileName. The fixture's own sequence lives for one test, so successive calls of generate
// continue one draw and the expected digits depend on their order. A test that needs the first
// digits again takes a fresh Sequence.
class MatrixGenerator : public testing::Test {
protected:
    std::string generate(std::string_view width, std::string_view length, std::string_view tiles)
    {
        generateMatrix({width, length, tiles}, m_sequence);
        return readFile(kMatrixFileName);
    }

    // A call that succeeds gives "no failure", so a missing error shows up as a plain text
    // mismatch.
    std::string failureOf(std::string_view width, std::string_view length, std::string_view tiles)
    {
        const std::optional<CaughtFailure> failure = catchFailure([&] {
            generateMatrix({width, length, tiles}, m_sequence);
        });
        return failure ? failure->message : "no failure";
    }

    ScratchDir m_dir;
    Sequence m_sequence;
};

TEST_F(MatrixGenerator, WritesTheDocumentedExample)
{
    EXPECT_EQ(generate("3", "4", "10"), "5578\r\n6858\r\n4663\r\n");
}

TEST_F(MatrixGenerator, SecondClickContinuesAndAFreshDrawStartsOver)
{
    EXPECT_EQ(generate("2", "5", "4"), "22232\r\n32312\r\n");
    // The first call spent ten draws, one a cell, so this one starts at the eleventh.
    EXPECT_EQ(generate("2", "5", "4"), "21113\r\n03111\r\n");
    Sequence fresh;
    generateMatrix({"2", "5", "4"}, fresh);
    EXPECT_EQ(readFile(kMatrixFileName), "22232\r\n32312\r\n");
}

TEST_F(MatrixGenerator, EdgeShapesAndBounds)
{
    // A width of 0 or less gives no rows, while a length of 0 or less still gives each row its
    // line end. $A is hexadecimal ten and draws the same row as 10.
    const struct {
        const char* width;
        const char* length;
        const char* tiles;
        std::string expected;
    } cases[] = {
        {"0", "0", "0", ""},
        {"3", "0", "10", "\r\n\r\n\r\n"},
        {"-4", "0", "10", ""},
        {"0", "1000", "10", ""},
        {"-2147483648", "2147483647", "5", ""},
        {"2", "-7", "10", "\r\n\r\n"},
        {"1", "6", "1", "000000\r\n"},
        {"1", "6", "0", "000000\r\n"},
        {"1", "6", "-1", "000000\r\n"},
        {"1", "4", "-5", "-3-3-3-4\r\n"},
        {"1", "4", "$A", "5578\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.length << " " << c.tiles);
        Sequence fresh;
        generateMatrix({c.width, c.length, c.tiles}, fresh);
        EXPECT_EQ(readFile(kMatrixFileName), c.expected);
    }
}

TEST_F(MatrixGenerator, EmptyWidthDrawsNothing)
{
    static_cast<void>(generate("0", "50", "10"));
    // Width 0 has no cells whatever the length, so the sequence still stands at its start.
    EXPECT_EQ(generate("1", "4", "10"), "5578\r\n");
}

TEST_F(MatrixGenerator, ReportsTheFirstBadFieldInOrderAndTouchesNoFile)
{
    // The tiles are checked even where a width of 0 leaves nothing to draw.
    const struct {
        const char* width;
        const char* length;
        const char* tiles;
        const char* message;
    } cases[] = {
        {"a", "b", "c", "\"a\" is an invalid integer"},
        {"1", "b ", "c", "\"b \" is an invalid integer"},
        {"1", "2", " c", "\" c\" is an invalid integer"},
        {"0", "2", "", "\"\" is an invalid integer"},
        {"-1", "x", "3", "\"x\" is an invalid integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(failureOf(c.width, c.length, c.tiles), c.message);
        EXPECT_FALSE(std::filesystem::exists(kMatrixFileName));
    }
    writeFile(kMatrixFileName, "kept");
    EXPECT_EQ(failureOf("1", "1", "1 "), "\"1 \" is an invalid integer");
    EXPECT_EQ(readFile(kMatrixFileName), "kept");
    // No draw was spent on the failed attempts.
    EXPECT_EQ(generate("3", "4", "10"), "5578\r\n6858\r\n4663\r\n");
}

TEST_F(MatrixGenerator, ReplacesALongerExistingFile)
{
    writeFile(kMatrixFileName, std::string(10000, 'z'));
    EXPECT_EQ(generate("1", "4", "10"), "5578\r\n");
}

TEST_F(MatrixGenerator, CreatesTheFileWithMode0666LessUmask)
{
    const struct {
        mode_t mask;
        mode_t mode;
    } cases[] = {{0022, 0644}, {0027, 0640}, {0777, 0000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        // The mask counts when a file is created; one left by the case before would keep its mode.
        std::filesystem::remove(kMatrixFileName);
        // The mask belongs to the whole process, so it is put back before the ASSERT that may
        // leave the test.
        const mode_t previous = ::umask(c.mask);
        // A file made by this very open is written even when the mask leaves
        // it without write bits.
        EXPECT_NO_THROW(generateMatrix({"1", "4", "10"}, m_sequence));
        ::umask(previous);
        struct stat info {};
        ASSERT_EQ(::stat(std::string(kMatrixFileName).c_str(), &info), 0);
        // 0666 without the bits of 0027 is 0640.
        EXPECT_EQ(info.st_mode & 07777, c.mode);
        EXPECT_EQ(info.st_size, 6);
    }
}

} // namespace
} // namespace gridora
