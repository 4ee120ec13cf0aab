// SPDX-License-Identifier: MIT

#include "win32/program_icon.h"

#include <utility>

namespace gridora::win32 {

// Loads the icon with LR_SHARED, so repeated calls for one size get the same system-owned handle,
// and hands both sizes to a window through WM_SETICON.
HICON programIcon(HINSTANCE instance, IconSize size) noexcept
{
    const bool large = size == IconSize::Large;
    return static_cast<HICON>(LoadImageW(
        instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(large ? SM_CXICON : SM_CXSMICON),
        GetSystemMetrics(large ? SM_CYICON : SM_CYSMICON), LR_DEFAULTCOLOR | LR_SHARED));
}

void setProgramIcons(HWND window, HINSTANCE instance) noexcept
{
    for (const auto& [which, size] :
         {std::pair{ICON_BIG, IconSize::Large}, std::pair{ICON_SMALL, IconSize::Small}}) {
        // A null icon is skipped, because sending it would take away an icon already set.
        if (HICON icon = programIcon(instance, size)) {
            SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
        }
    }
}

} // namespace gridora::win32
