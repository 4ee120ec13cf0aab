// SPDX-License-Identifier: MIT

#include "win32/wide_text.h"

#include <climits>
#include <stdexcept>

namespace gridora::win32 {

namespace {

// Converts text between UTF-8 or the ANSI code page and UTF-16. Each conversion calls the API
// twice, first without a buffer to learn the size and then to fill a string of that size. The API
// counts in int, so a longer text throws here instead of being cut.
int lengthOf(std::size_t size)
{
    if (size > INT_MAX) {
        throw std::length_error("text too long");
    }
    return static_cast<int>(size);
}

std::wstring widenFrom(UINT codePage, std::string_view text)
{
    // The API treats a length of zero as an error, so empty text is answered here.
    if (text.empty()) {
        return {};
    }
    const int length = lengthOf(text.size());
    // With an explicit length no terminator is counted or written.
    const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), size);
    return wide;
}

} // namespace

std::wstring widen(std::string_view text)
{
    return widenFrom(CP_UTF8, text);
}

std::string narrow(std::wstring_view text)
{
    if (text.empty()) {
        return {};
    }
    const int length = lengthOf(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string fromAnsiCodePage(std::string_view text)
{
    return narrow(widenFrom(CP_ACP, text));
}

std::string windowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    // The first length may be more than is copied, and a failed copy leaves an empty text.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return narrow(text);
}

} // namespace gridora::win32
