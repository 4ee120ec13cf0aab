#pragma once

#include <exception>
#include <string>

namespace gridora {

// The base of every failure the program raises: one message text, nothing else.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}

    [[nodiscard]] const std::string& message() const noexcept { return m_message; }
    [[nodiscard]] const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// A field text that is not a whole number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file operation that failed with a run-time code that has its own message.
class EInOutError : public Exception {
public:
    EInOutError(int code, std::string message) : Exception(std::move(message)), m_code(code) {}

    [[nodiscard]] int code() const noexcept { return m_code; }

private:
    int m_code;
};

// The silent failure: it ends what is running and shows nothing.
class EAbort : public Exception {
public:
    using Exception::Exception;
};

// The run-time input/output codes that the program raises by name.
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskFull = 101;
inline constexpr int kFileNotOpen = 103;

// Throws the failure for a run-time input/output code: EInOutError where the
// code has its own message, otherwise the general Exception naming the code.
[[noreturn]] void raiseInOutError(int code);

// The general message for a code without its own: "Unknown Run-Time error : 042".
[[nodiscard]] std::string unknownRunTimeErrorMessage(int code);

} // namespace gridora
