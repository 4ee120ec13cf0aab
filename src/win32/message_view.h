// SPDX-License-Identifier: MIT

#pragma once

#include "app/dialog_placement.h"

#include <string>

#include <windows.h>

namespace gridora::win32 {

// A read-only view of a text of any length: wrapped at its width, words
// longer than a line broken, scrolled when taller than the view. Its window
// text is the text itself, carriage returns and all, so what it shows can be
// read back exactly. Lines break at each carriage return.
inline constexpr wchar_t kMessageViewClass[] = L"GridoraMessageView";

void registerMessageView(HINSTANCE instance);

// The size text takes in font when wrapped at width.
[[nodiscard]] Size measureText(HFONT font, const std::wstring& text, int width);

} // namespace gridora::win32
