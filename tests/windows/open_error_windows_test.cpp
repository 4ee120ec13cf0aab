// SPDX-License-Identifier: MIT

#include "io/output.h"
#include "support/failure_description.h"

#include <gtest/gtest.h>

namespace gridora {
namespace {

TEST(WindowsOpenError, ErrorNumbersMapToTheirRunTimeCodesAndMessages)
{
    const struct {
        int error;
        const char* expected;
    } cases[] = {
        {2, "FileError 2 File not found"},
        {3, "FileError 3 Invalid filename"},
        {4, "FileError 4 Too many open files"},
        {5, "FileError 5 Access denied"},
        {6, "FileError 6 Invalid file handle"},
        // The device errors, 19 to 31, move up by 131; their neighbours stay.
        {18, "Failure Unknown Run-Time error : 018"},
        {19, "Failure Unknown Run-Time error : 150"},
        {21, "Failure Unknown Run-Time error : 152"},
        {29, "Failure Unknown Run-Time error : 160"},
        {31, "Failure Unknown Run-Time error : 162"},
        // Sharing violation, directory not empty and already exists are
        // "Access denied"; the lock violation next to them is not.
        {32, "FileError 5 Access denied"},
        {33, "Failure Unknown Run-Time error : 033"},
        {145, "FileError 5 Access denied"},
        {183, "FileError 5 Access denied"},
        // Numbers that pass unchanged keep the message their code has.
        {100, "FileError 100 Read past end of file"},
        {101, "FileError 101 Disk Full"},
        {102, "FileError 102 File not assigned"},
        {103, "FileError 103 File not open"},
        {104, "Failure Unknown Run-Time error : 104"},
        {105, "FileError 105 File not open for output"},
        {106, "FileError 106 Invalid input"},
        {112, "Failure Unknown Run-Time error : 112"},
        {80, "Failure Unknown Run-Time error : 080"},
        {123, "Failure Unknown Run-Time error : 123"},
        {1224, "Failure Unknown Run-Time error : 1224"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(test::describeFailure([&] { throwOpenError(c.error); }), c.expected);
    }
}

} // namespace
} // namespace gridora
