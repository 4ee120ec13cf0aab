// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace gridora {

// The base of every failure the program raises: one message text, nothing else.
class Failure : public std::exception {
public:
    explicit Failure(std::string message) : m_message(std::move(message)) {}

    [[nodiscard]] const std::string& message() const noexcept { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// A field text that is not a whole number. It keeps the text, so that a
// front end can show it apart from the words around it.
class ConversionError : public Failure {
public:
    explicit ConversionError(std::string_view text);

    [[nodiscard]] const std::string& text() const noexcept { return m_text; }

private:
    std::string m_text;
};

// The conversion failure's message for a field text: "\"<text>\" is an invalid integer".
[[nodiscard]] std::string invalidIntegerMessage(std::string_view text);

// A file operation that failed with a run-time code that has its own message.
class FileError : public Failure {
public:
    FileError(int code, std::string message) : Failure(std::move(message)), m_code(code) {}

    [[nodiscard]] int code() const noexcept { return m_code; }

private:
    int m_code;
};

// The run-time input/output codes that the program raises by name.
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidFileHandle = 6;
inline constexpr int kDiskFull = 101;
inline constexpr int kFileNotOpen = 103;

// Throws the failure for a run-time input/output code: FileError where the
// code has its own message, otherwise the general Failure naming the code.
[[noreturn]] void throwRunTimeError(int code);

// The general message for a code without its own: "Unknown Run-Time error : 042".
[[nodiscard]] std::string unknownRunTimeErrorMessage(int code);

} // namespace gridora
