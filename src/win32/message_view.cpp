// SPDX-License-Identifier: MIT

#include "win32/message_view.h"

#include <algorithm>
#include <string>

namespace gridora::win32 {

namespace {

// Draws a window's own text, wrapped and scrolled. There is no state object: the text is the
// window text, the font handle sits in GWLP_USERDATA, and the position lives in the vertical
// scroll bar. Changes of text, font or size recompute the scroll range, while scroll bar, wheel
// and key input ends in scrollTo, which clamps the position and asks for a repaint. Measuring and
// painting share these flags, so the measured height matches what is drawn.
constexpr UINT kDrawFlags = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

HFONT fontOf(HWND view)
{
    // The handle is borrowed and not deleted here, so its owner must keep the font alive while the
    // view uses it.
    return reinterpret_cast<HFONT>(GetWindowLongPtrW(view, GWLP_USERDATA));
}

std::wstring textOf(HWND view)
{
    const int length = GetWindowTextLengthW(view);
    // One character more for the terminator: a length of 5 needs room for 6, and the resize cuts
    // back to the count copied.
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(view, text.data(), length + 1)));
    return text;
}

int lineHeight(HWND view)
{
    HDC dc = GetDC(view);
    const HGDIOBJ old = SelectObject(dc, fontOf(view));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(view, dc);
    return std::max(1, static_cast<int>(metrics.tmHeight));
}

// Sets the scroll range to the text's height at the view's width.
void updateScrollRange(HWND view)
{
    if ((GetWindowLongPtrW(view, GWL_STYLE) & WS_VSCROLL) == 0) {
        return;
    }
    RECT client{};
    GetClientRect(view, &client);
    const std::wstring shown = textOf(view);
    const Size text = measureText(fontOf(view), shown, client.right);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Kept while the view has no size or text yet, disabled rather than gone.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // The range is inclusive: a text 300 high gives 0 to 299, and with a page of 100 the last
    // position is 299 - 100 + 1 = 200.
    info.nMax = std::max(text.height - 1, 0);
    info.nPage = static_cast<UINT>(std::max(static_cast<int>(client.bottom), 0));
    // The position is not in the mask; Windows itself pulls it back when the new range ends before
    // it.
    SetScrollInfo(view, SB_VERT, &info, TRUE);
}

void scrollTo(HWND view, int position)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(view, SB_VERT, &info);
    // For a text shorter than the view this goes negative, as 49 - 100 + 1 = -50; raising it to 0
    // keeps the bounds of clamp in order.
    const int last = std::max(info.nMax - static_cast<int>(info.nPage) + 1, 0);
    position = std::clamp(position, 0, last);
    if (position != info.nPos) {
        info.fMask = SIF_POS;
        info.nPos = position;
        SetScrollInfo(view, SB_VERT, &info, TRUE);
        InvalidateRect(view, nullptr, TRUE);
    }
}

void scrollBy(HWND view, int delta)
{
    scrollTo(view, GetScrollPos(view, SB_VERT) + delta);
}

void scrollFor(HWND view, WORD request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(view, SB_VERT, &info);
    const int line = lineHeight(view);
    const int page = std::max(static_cast<int>(info.nPage) - line, line);
    switch (request) {
    case SB_LINEUP:
        scrollBy(view, -line);
        break;
    case SB_LINEDOWN:
        scrollBy(view, line);
        break;
    case SB_PAGEUP:
        scrollBy(view, -page);
        break;
    case SB_PAGEDOWN:
        scrollBy(view, page);
        break;
    case SB_TOP:
        scrollTo(view, 0);
        break;
    case SB_BOTTOM:
        // Past the last position on purpose; scrollTo clamps it.
        scrollTo(view, info.nMax);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The message itself carries 16 bits of the position, nTrackPos all 32.
        scrollTo(view, info.nTrackPos);
        break;
    default:
        break;
    }
}

void paint(HWND view)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(view, &paint);
    RECT client{};
    GetClientRect(view, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ old = SelectObject(dc, fontOf(view));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const std::wstring text = textOf(view);
    RECT area = client;
    area.top -= GetScrollPos(view, SB_VERT);
    // DrawTextW clips to area, so its bottom lies far below any text scrolled up by the negative
    // top.
    area.bottom = LONG_MAX / 2;
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &area, kDrawFlags);
    SelectObject(dc, old);
    EndPaint(view, &paint);
}

LRESULT CALLBACK viewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        // Stored before the range is updated, which measures with this font.
        SetWindowLongPtrW(view, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
        updateScrollRange(view);
        if (LOWORD(lParam) != 0) {
            InvalidateRect(view, nullptr, TRUE);
        }
        return 0;
    case WM_GETFONT:
        return static_cast<LRESULT>(GetWindowLongPtrW(view, GWLP_USERDATA));
    case WM_SETTEXT: {
        // The default handler stores the text first, since updateScrollRange reads it back from
        // the window.
        const LRESULT result = DefWindowProcW(view, message, wParam, lParam);
        updateScrollRange(view);
        InvalidateRect(view, nullptr, TRUE);
        return result;
    }
    case WM_SIZE:
        updateScrollRange(view);
        return 0;
    case WM_ERASEBKGND:
        // Claims the erasing as done; paint fills the background itself.
        return 1;
    case WM_PAINT:
        paint(view);
        return 0;
    case WM_VSCROLL:
        scrollFor(view, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        // A notch forward is 120: with lines of 16, -120 * 3 * 16 / 120 scrolls by -48. Dividing
        // last lets a part notch of 30 still move 12.
        scrollBy(view, -GET_WHEEL_DELTA_WPARAM(wParam) * 3 * lineHeight(view) / WHEEL_DELTA);
        return 0;
    case WM_GETDLGCODE:
        // Without this a dialog takes the arrow keys to move between its controls.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_UP:
            scrollFor(view, SB_LINEUP);
            return 0;
        case VK_DOWN:
            scrollFor(view, SB_LINEDOWN);
            return 0;
        case VK_PRIOR:
            scrollFor(view, SB_PAGEUP);
            return 0;
        case VK_NEXT:
            scrollFor(view, SB_PAGEDOWN);
            return 0;
        case VK_HOME:
            scrollFor(view, SB_TOP);
            return 0;
        case VK_END:
            scrollFor(view, SB_BOTTOM);
            return 0;
        default:
            break;
        }
        break;
    case WM_LBUTTONDOWN:
        SetFocus(view);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(view, message, wParam, lParam);
}

} // namespace

void registerMessageView(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = viewProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kMessageViewClass;
    RegisterClassExW(&windowClass);
}

Size measureText(HFONT font, const std::wstring& text, int width)
{
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    RECT rect{0, 0, width, 0};
    // DT_CALCRECT draws nothing: it sets the bottom to the wrapped height and fits the right edge
    // to the widest line.
    DrawTextW(dc, text.data(), static_cast<int>(text.size()), &rect, kDrawFlags | DT_CALCRECT);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {static_cast<int>(rect.right), static_cast<int>(rect.bottom)};
}

} // namespace gridora::win32
