// SPDX-License-Identifier: MIT

#pragma once

#include "app/window_layout.h"

#include <string_view>

namespace gridora {

// The main window's controls as every front end builds them: where each sits
// in its parent's client area at 96 DPI, and what it says (UTF-8).
struct FormControl {
    Rect rect;
    std::string_view text;
};

// The page control fills the window's width and reaches below its bottom
// edge, which cuts off the empty lower part of the pages.
inline constexpr Rect kPagesRect{0, 0, 278, 200};
inline constexpr std::string_view kGeneratePageTitle = "Gridora";
inline constexpr std::string_view kAboutPageTitle = "О Программе";

// The first page, in its order of the Tab key.
inline constexpr FormControl kWidthEdit{{8, 8, 80, 23}, "0"};
inline constexpr FormControl kLengthEdit{{8, 40, 80, 23}, "0"};
inline constexpr FormControl kTilesEdit{{8, 72, 80, 23}, "0"};
inline constexpr FormControl kGenerateButton{{8, 104, 224, 25}, "Сотворить!"};
// Each label beside its field.
inline constexpr FormControl kWidthLabel{{112, 15, 84, 16}, "Ширина карты"};
inline constexpr FormControl kLengthLabel{{112, 47, 81, 16}, "Длинна карты"};
inline constexpr FormControl kTilesLabel{{112, 79, 108, 16}, "Количество тайлов"};

// The about page's two labels; their texts are the product's own (product.h).
inline constexpr Rect kNameLabelRect{12, 16, 161, 16};
inline constexpr Rect kWebAddressLabelRect{8, 40, 128, 16};

// The menu bar: one drop-down holding one command; no accelerator marks.
inline constexpr std::string_view kFileMenuTitle = "Файл";
inline constexpr std::string_view kExitCommandTitle = "Выход";

} // namespace gridora
