// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace gridora::win32 {

// The window's texts are UTF-8 in the program and UTF-16 in the API.
[[nodiscard]] std::wstring widen(std::string_view text);
[[nodiscard]] std::string narrow(std::wstring_view text);

// Text in the system's ANSI code page, as UTF-8: the error dialog's decoder
// for a message that is not UTF-8 already.
[[nodiscard]] std::string fromAnsiCodePage(std::string_view text);

// A window's or a control's current text, as UTF-8.
[[nodiscard]] std::string windowText(HWND window);

} // namespace gridora::win32
