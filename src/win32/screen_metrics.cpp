// SPDX-License-Identifier: MIT

#include "win32/screen_metrics.h"

namespace gridora::win32 {

namespace {

// Functions of newer Windows than the program runs on, looked up in user32.
template <typename Function> Function newerUser32(const char* name) noexcept
{
    // Borrows the loaded module without adding a reference, so there is nothing to release.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): how Windows hands them out
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

} // namespace

int screenDpi() noexcept
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : kDesignDpi;
}

int windowDpi(HWND window) noexcept
{
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    // Looked up on the first call and kept; null on a Windows without it.
    static const auto getDpiForWindow = newerUser32<GetDpiForWindow>("GetDpiForWindow");
    const int dpi = getDpiForWindow != nullptr ? static_cast<int>(getDpiForWindow(window)) : 0;
    // GetDpiForWindow gives 0 for an invalid window, which takes the same fallback as the missing
    // function.
    return dpi > 0 ? dpi : screenDpi();
}

Rect scaled(const Rect& rect, int dpi) noexcept
{
    // Position and size round separately, so edges can be a pixel off: at 120 DPI left 10 and
    // width 10 become 13 and 13, ending at 26, while 20 scales to 25.
    return {scaled(rect.left, dpi), scaled(rect.top, dpi), scaled(rect.width, dpi),
            scaled(rect.height, dpi)};
}

UniqueFont messageFont(int dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE) {
        // A stock font needs no deleting, but DeleteObject on it does no harm, so UniqueFont can
        // hold it.
        return UniqueFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    }
    // The system gives it at its own DPI, whichever screen a window is on.
    LOGFONTW& font = metrics.lfMessageFont;
    // The sign, which marks a character height, survives: -12 at a system DPI of 96 becomes -18 at
    // 144.
    font.lfHeight = MulDiv(font.lfHeight, dpi, screenDpi());
    return UniqueFont(CreateFontIndirectW(&font));
}

Rect workArea(HWND window) noexcept
{
    const HMONITOR monitor = window != nullptr
                                 ? MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY)
                                 : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info) == FALSE) {
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    const RECT& area = info.rcWork;
    // Left and top can be negative, on a monitor left of or above the primary one.
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

Margins frameOf(DWORD style, DWORD exStyle, bool hasMenu, int dpi) noexcept
{
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = newerUser32<AdjustForDpi>("AdjustWindowRectExForDpi");
    RECT rect{0, 0, 0, 0};
    if (adjustForDpi == nullptr || adjustForDpi(&rect, style, hasMenu ? TRUE : FALSE, exStyle,
                                                static_cast<UINT>(dpi)) == FALSE) {
        // Starts again from an empty rectangle, at the system's DPI, so nothing left by a failed
        // call is added in.
        rect = {0, 0, 0, 0};
        AdjustWindowRectEx(&rect, style, hasMenu ? TRUE : FALSE, exStyle);
    }
    // The empty rectangle grows outwards, so left and top come back negative: (-8, -31, 8, 8)
    // means margins of 8, 31, 8 and 8.
    return {-rect.left, -rect.top, rect.right, rect.bottom};
}

} // namespace gridora::win32
