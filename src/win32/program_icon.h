// SPDX-License-Identifier: MIT

#pragma once

#include <windows.h>

namespace gridora::win32 {

enum class IconSize { Large, Small };

// The program's own icon (its MAINICON resource) at the system's size for a
// window's large or small icon; shared, so never destroyed. Null in a program
// without one.
[[nodiscard]] HICON programIcon(HINSTANCE instance, IconSize size) noexcept;

// Gives a window the program's own icons, large and small, whatever its
// class has (a dialog's has none): the caption, the taskbar and Alt+Tab
// show them.
void setProgramIcons(HWND window, HINSTANCE instance) noexcept;

} // namespace gridora::win32
