// SPDX-License-Identifier: MIT

#pragma once

namespace gridora {

// A rectangle on the screen or in a window, in pixels.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The main window's menu bar and client area on the screen: placed at the
// designed position, never moved or resized; the frame lies outside it.
inline constexpr Rect kMainWindowArea{453, 66, 278, 182};

} // namespace gridora
