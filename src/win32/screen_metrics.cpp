// SPDX-License-Identifier: MIT

#include "win32/screen_metrics.h"

namespace gridora::win32 {

int screenDpi() noexcept
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : kDesignDpi;
}

Rect scaled(const Rect& rect, int dpi) noexcept
{
    return {scaled(rect.left, dpi), scaled(rect.top, dpi), scaled(rect.width, dpi),
            scaled(rect.height, dpi)};
}

UniqueFont messageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE) {
        return nullptr;
    }
    return UniqueFont(CreateFontIndirectW(&metrics.lfMessageFont));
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
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

Margins frameOf(DWORD style, DWORD exStyle, bool hasMenu) noexcept
{
    RECT rect{0, 0, 0, 0};
    AdjustWindowRectEx(&rect, style, hasMenu ? TRUE : FALSE, exStyle);
    return {-rect.left, -rect.top, rect.right, rect.bottom};
}

} // namespace gridora::win32
