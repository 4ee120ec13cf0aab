// SPDX-License-Identifier: MIT

#include "io/windows/wide_name.h"

#include "core/failures.h"

#include <windows.h>

namespace gridora {

// Converts a UTF-8 name to UTF-16 in two passes, one to measure and one to fill a string of that
// size, and throws for a name it cannot use.
std::wstring wideName(std::string_view name)
{
    if (name.empty()) {
        throwRunTimeError(kInvalidFilename);
    }
    // The size is passed explicitly, so the count includes no terminator and a NUL found below can
    // only come from the name.
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(),
                                             static_cast<int>(name.size()), nullptr, 0);
    if (length <= 0) {
        throwRunTimeError(kInvalidFilename);
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                          wide.data(), length);
    // A NUL inside the name would cut it short.
    if (wide.find(L'\0') != std::wstring::npos) {
        throwRunTimeError(kInvalidFilename);
    }
    return wide;
}

} // namespace gridora
