// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace gridora::win32 {

// Text with each line ended the way Windows programs paste it: a carriage
// return alone (as the dialog's text has it) becomes CR LF.
[[nodiscard]] std::wstring withWindowsLineBreaks(std::wstring_view text);

// Puts text on the clipboard as Unicode text, for owner; false where the
// clipboard is held by another program or memory runs out.
bool copyToClipboard(HWND owner, std::wstring_view text);

} // namespace gridora::win32
