// SPDX-License-Identifier: MIT

#pragma once

#include "app/failure_handling.h"

#include <string_view>

#include <windows.h>

namespace gridora::win32 {

// The error dialog: modal over owner, captioned title, the error icon, the
// text as it is (each carriage return a line break), "&OK" (the default) and
// "Cancel", centred on the screen. A text too long for the screen wraps and
// scrolls. OK or Enter answers Ignore; Cancel, Escape and closing it, Kill.
[[nodiscard]] ErrorAnswer showErrorDialog(HINSTANCE instance, HWND owner, std::wstring_view title,
                                          std::string_view text);

} // namespace gridora::win32
