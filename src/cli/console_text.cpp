// SPDX-License-Identifier: MIT

#include "cli/console_text.h"

#include <iostream>

#ifdef _WIN32
#include <array>
#include <streambuf>
#include <string>
#include <windows.h>
#endif

namespace gridora::cli {

// Picks the streams for messages and, on a Windows console, turns their UTF-8 into UTF-16. Bytes
// gather in a ConsoleBuffer; when it fills or is flushed, the part that ends on a whole sequence
// is written and an unfinished sequence stays at the front for its missing bytes. The cut is found
// by stepping back from the end to the last lead byte.
std::size_t wholeUtf8Length(std::string_view text)
{
    // A sequence is at most four bytes: only the last three can be its start.
    constexpr std::size_t kLongest = 4;
    // For 'a' E2 82, the first step back finds the continuation 82 and the second the lead E2,
    // whose length 3 is more than the 2 bytes present, so the result is 3 - 2 = 1.
    for (std::size_t back = 1; back < kLongest && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0U) == 0x80U) {
            continue; // a continuation byte: its lead is further back
        }
        const std::size_t length = byte >= 0xF0U ? 4 : byte >= 0xE0U ? 3 : byte >= 0xC0U ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    // Reached for empty text and where the bytes looked at are all continuations: no lead is
    // waiting for more, so nothing is held back.
    return text.size();
}

#ifdef _WIN32
namespace {

// Text for a console: UTF-8 in, WriteConsoleW out, a whole sequence at a time.
class ConsoleBuffer final : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : m_console(console)
    {
        setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
    }
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;
    // Writes even an unfinished sequence, since no more bytes can come to complete it.
    ~ConsoleBuffer() override { write(pending()); }

protected:
    int_type overflow(int_type c) override
    {
        // At most three bytes are carried over, so after sync there is room for c.
        if (sync() != 0) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override
    {
        const std::string_view text = pending();
        const std::size_t whole = wholeUtf8Length(text);
        const bool written = write(text.substr(0, whole));
        // The start of a sequence moves to the front, to be finished later.
        const std::string rest(text.substr(whole));
        // rest is a copy of its own because its source lies in the same array as the target.
        rest.copy(m_bytes.data(), rest.size());
        setp(m_bytes.data(), m_bytes.data() + m_bytes.size());
        // setp has put the write position back to the start; this steps over the carried bytes.
        pbump(static_cast<int>(rest.size()));
        return written ? 0 : -1;
    }

private:
    [[nodiscard]] std::string_view pending() const
    {
        return {pbase(), static_cast<std::size_t>(pptr() - pbase())};
    }

    bool write(std::string_view text) const
    {
        // MultiByteToWideChar fails on a length of 0, so empty text ends here.
        if (text.empty()) {
            return true;
        }
        const int size = static_cast<int>(text.size());
        // With no target, the first call only returns the number of UTF-16 units needed.
        const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
        std::wstring_view left = wide;
        // WriteConsoleW may take only part of the text. A call that takes nothing counts as a
        // failure, or the loop would not end.
        while (!left.empty()) {
            DWORD written = 0;
            if (::WriteConsoleW(m_console, left.data(), static_cast<DWORD>(left.size()), &written,
                                nullptr) == 0 ||
                written == 0) {
                return false;
            }
            left.remove_prefix(written);
        }
        return true;
    }

    HANDLE m_console;
    std::array<char, 4096> m_bytes{};
};

bool isConsole(HANDLE handle)
{
    // GetConsoleMode succeeds for a console handle and fails for a file or a pipe.
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

// A console's buffer and the stream over it.
struct ConsoleStream {
    explicit ConsoleStream(HANDLE console) : buffer(console) {}
    ConsoleBuffer buffer;
    // Declared after buffer, so that it is made after the buffer it points to and destroyed before
    // it.
    std::ostream stream{&buffer};
};

} // namespace
#endif

std::ostream& textOutput()
{
#ifdef _WIN32
    if (const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE); isConsole(handle)) {
        // Made on the first call and kept until the program ends, when the buffer's destructor
        // writes what is left.
        static ConsoleStream console(handle);
        return console.stream;
    }
#endif
    return std::cout;
}

std::ostream& textError()
{
#ifdef _WIN32
    if (const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE); isConsole(handle)) {
        // Unbuffered, as standard error is.
        static ConsoleStream console(handle);
        console.stream.setf(std::ios::unitbuf);
        return console.stream;
    }
#endif
    return std::cerr;
}

} // namespace gridora::cli
