// SPDX-License-Identifier: MIT

#include "core/failures.h"

#include <array>
#include <cstdio>

namespace gridora {
namespace {

// Builds the texts of the conversion and run-time failures and throws the latter, looking a code
// up in a fixed table to choose between FileError and plain Failure.
struct CodeMessage {
    int code;
    std::string_view message;
};

constexpr std::array kOwnMessages{
    CodeMessage{2, "File not found"},      CodeMessage{3, "Invalid filename"},
    CodeMessage{4, "Too many open files"}, CodeMessage{5, "Access denied"},
    CodeMessage{6, "Invalid file handle"}, CodeMessage{100, "Read past end of file"},
    CodeMessage{101, "Disk Full"},         CodeMessage{102, "File not assigned"},
    CodeMessage{103, "File not open"},     CodeMessage{105, "File not open for output"},
    CodeMessage{106, "Invalid input"},
};

} // namespace

std::string invalidIntegerMessage(std::string_view text)
{
    std::string message;
    // The fixed text is 24 characters, both quotes included, so the appends need no second
    // allocation.
    message.reserve(text.size() + 24);
    message += '"';
    message += text;
    message += "\" is an invalid integer";
    return message;
}

// Both the message and m_text are copies, so the exception can outlive the viewed text.
ConversionError::ConversionError(std::string_view text)
    : Failure(invalidIntegerMessage(text)), m_text(text)
{
}

std::string unknownRunTimeErrorMessage(int code)
{
    std::array<char, 48> text{};
    // The words take 25 characters and an int at most 11, so n stays below the array's 48.
    const int n = std::snprintf(text.data(), text.size(), "Unknown Run-Time error : %3.3d", code);
    return std::string(text.data(), static_cast<std::size_t>(n));
}

void throwRunTimeError(int code)
{
    for (const auto& own : kOwnMessages) {
        if (own.code == code) {
            throw FileError(code, std::string(own.message));
        }
    }
    // A code outside the table, such as 104, ends here.
    throw Failure(unknownRunTimeErrorMessage(code));
}

} // namespace gridora
