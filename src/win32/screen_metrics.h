// SPDX-License-Identifier: MIT

#pragma once

#include "app/dialog_placement.h"
#include "app/window_layout.h"
#include "win32/window_handles.h"

#include <windows.h>

namespace gridora::win32 {

// The layout is drawn at 96 DPI; the program is DPI-aware and scales it to
// the screen's.
inline constexpr int kDesignDpi = 96;

[[nodiscard]] int screenDpi() noexcept;

[[nodiscard]] inline int scaled(int length, int dpi) noexcept
{
    return MulDiv(length, dpi, kDesignDpi);
}
[[nodiscard]] Rect scaled(const Rect& rect, int dpi) noexcept;

// The font of the system's message boxes, which native dialogs use.
[[nodiscard]] UniqueFont messageFont();

// The work area (the screen less its taskbars) of the monitor nearest window,
// or of the primary one.
[[nodiscard]] Rect workArea(HWND window) noexcept;

// A window's frame (and menu bar) around its client area, for its styles.
[[nodiscard]] Margins frameOf(DWORD style, DWORD exStyle, bool hasMenu) noexcept;

} // namespace gridora::win32
