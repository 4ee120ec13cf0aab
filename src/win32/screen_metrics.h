// SPDX-License-Identifier: MIT

#pragma once

#include "app/dialog_placement.h"
#include "app/window_layout.h"
#include "win32/window_handles.h"

#include <windows.h>

namespace gridora::win32 {

// The layout is drawn at 96 DPI; the program is aware of each screen's DPI
// and scales it to the one its window is on.
inline constexpr int kDesignDpi = 96;

// The system's DPI, which the system's metrics are given in.
[[nodiscard]] int screenDpi() noexcept;
// The DPI of the screen window is on; the system's where Windows is too old
// to tell.
[[nodiscard]] int windowDpi(HWND window) noexcept;

[[nodiscard]] inline int scaled(int length, int dpi) noexcept
{
    return MulDiv(length, dpi, kDesignDpi);
}
[[nodiscard]] Rect scaled(const Rect& rect, int dpi) noexcept;

// The font of the system's message boxes, which native dialogs use, at dpi.
[[nodiscard]] UniqueFont messageFont(int dpi);

// The work area (the screen less its taskbars) of the monitor nearest window,
// or of the primary one.
[[nodiscard]] Rect workArea(HWND window) noexcept;

// A window's frame (and menu bar) around its client area, for its styles, at
// dpi.
[[nodiscard]] Margins frameOf(DWORD style, DWORD exStyle, bool hasMenu, int dpi) noexcept;

} // namespace gridora::win32
