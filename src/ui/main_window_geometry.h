// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

namespace gridora::ui {

// The main window's menu bar and client area on the screen: placed at the
// designed position, never moved or resized; the frame lies outside it.
inline constexpr QRect kMainWindowGeometry(453, 66, 278, 182);

} // namespace gridora::ui
