// SPDX-License-Identifier: MIT

#include "win32/error_dialog.h"

#include "win32/clipboard.h"
#include "win32/message_view.h"
#include "win32/program_icon.h"
#include "win32/screen_metrics.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <type_traits>

#include <commctrl.h>

namespace gridora::win32 {

namespace {

constexpr int kMessageViewId = 100;

// At 96 DPI: the dialog's margins, the buttons and the gaps between them.
constexpr int kMargin = 12;
constexpr int kIconGap = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME;

struct IconDestroyer {
    void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

struct DialogState {
    HINSTANCE instance = nullptr;
    std::wstring title;
    std::wstring text;
    int dpi = kDesignDpi;
    UniqueFont font;
    UniqueIcon icon;
    HWND iconView = nullptr;
    HWND view = nullptr;
    HWND ok = nullptr;
    HWND cancel = nullptr;
};

// The dialog's lengths at the state's DPI.
struct Metrics {
    int margin;
    int iconGap;
    int buttonWidth;
    int buttonHeight;
    int buttonGap;
    int iconSize;

    explicit Metrics(int dpi)
        : margin(scaled(kMargin, dpi)), iconGap(scaled(kIconGap, dpi)),
          buttonWidth(scaled(kButtonWidth, dpi)), buttonHeight(scaled(kButtonHeight, dpi)),
          buttonGap(scaled(kButtonGap, dpi)),
          iconSize(MulDiv(GetSystemMetrics(SM_CXICON), dpi, screenDpi()))
    {
    }

    [[nodiscard]] int textLeft() const noexcept { return margin + iconSize + iconGap; }
    [[nodiscard]] int buttonsWidth() const noexcept { return 2 * buttonWidth + buttonGap; }
};

HWND addControl(HWND dialog, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id)
{
    return CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

void place(HWND control, int x, int y, int width, int height)
{
    SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Ctrl+C (or Ctrl+Insert) on any of the dialog's controls copies its text,
// as the system's message boxes do.
LRESULT CALLBACK copyKeyProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                             UINT_PTR /*id*/, DWORD_PTR /*data*/)
{
    if (message == WM_KEYDOWN && (wParam == 'C' || wParam == VK_INSERT) &&
        GetKeyState(VK_CONTROL) < 0) {
        SendMessageW(GetParent(control), WM_COPY, 0, 0);
        return 0;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

// The font and the icon at the state's DPI, in every control.
void applyDpi(DialogState& state)
{
    UniqueFont font = messageFont(state.dpi);
    const Metrics metrics(state.dpi);
    // The system's own error icon, at the size for this DPI.
    auto* icon = static_cast<HICON>(
        LoadImageW(nullptr, IDI_ERROR, IMAGE_ICON, metrics.iconSize, metrics.iconSize, 0));
    SendMessageW(state.iconView, STM_SETICON,
                 reinterpret_cast<WPARAM>(icon != nullptr ? icon : LoadIconW(nullptr, IDI_ERROR)),
                 0);
    for (HWND control : {state.view, state.ok, state.cancel}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    // The old ones go only once no control holds them.
    state.font = std::move(font);
    state.icon.reset(icon);
}

// The dialog's controls in a client area of width x height: the icon at the
// top left, the text beside it (scrolled where it does not fit), the buttons
// at the bottom right.
void placeControls(const DialogState& state, Size client)
{
    const Metrics metrics(state.dpi);
    place(state.iconView, metrics.margin, metrics.margin, metrics.iconSize, metrics.iconSize);

    const int buttonsTop = client.height - metrics.margin - metrics.buttonHeight;
    const int okLeft = client.width - metrics.margin - metrics.buttonsWidth();
    place(state.ok, okLeft, buttonsTop, metrics.buttonWidth, metrics.buttonHeight);
    place(state.cancel, okLeft + metrics.buttonWidth + metrics.buttonGap, buttonsTop,
          metrics.buttonWidth, metrics.buttonHeight);

    const int textWidth = std::max(client.width - metrics.textLeft() - metrics.margin, 1);
    const int room = std::max(buttonsTop - 2 * metrics.margin, 1);
    const int textHeight = measureText(state.font.get(), state.text, textWidth).height;
    const bool scrolls = textHeight > room;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(state.view, GWL_STYLE));
    const DWORD scrollStyle = WS_VSCROLL | WS_TABSTOP;
    if (scrolls != ((style & WS_VSCROLL) != 0)) {
        // Too tall for the room: the text scrolls, its bar inside the width.
        if (!scrolls) {
            SetScrollPos(state.view, SB_VERT, 0, FALSE);
            ShowScrollBar(state.view, SB_VERT, FALSE);
        }
        SetWindowLongPtrW(
            state.view, GWL_STYLE,
            static_cast<LONG_PTR>(scrolls ? style | scrollStyle : style & ~scrollStyle));
        SetWindowPos(state.view, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    const int height = scrolls ? room : textHeight;
    // A short text sits level with the icon's middle.
    const int top = metrics.margin + std::max((metrics.iconSize - height) / 2, 0);
    place(state.view, metrics.textLeft(), top, textWidth, height);
}

// The client area the text needs: hugging it up to a share of the screen,
// as tall as the screen allows.
Size clientSize(const DialogState& state, const Rect& area)
{
    const Metrics metrics(state.dpi);
    const Margins frame = frameOf(kDialogStyle, kDialogExStyle, false, state.dpi);
    const int maxTextWidth =
        std::max(area.width * 3 / 5 - metrics.textLeft() - metrics.margin, metrics.buttonWidth);
    const int maxTextHeight =
        std::max(area.height - frame.top - frame.bottom - metrics.buttonHeight - 3 * metrics.margin,
                 metrics.iconSize);
    Size text = measureText(state.font.get(), state.text, maxTextWidth);
    // The lines may break otherwise at the width they came to.
    text.height = measureText(state.font.get(), state.text, text.width).height;
    text.height = std::min(text.height, maxTextHeight);
    const int width = std::max(metrics.textLeft() + text.width + metrics.margin,
                               metrics.buttonsWidth() + 2 * metrics.margin);
    const int buttonsTop =
        std::max(metrics.margin + text.height, metrics.margin + metrics.iconSize) + metrics.margin;
    return {width, buttonsTop + metrics.buttonHeight + metrics.margin};
}

// Builds the dialog and centres it on the screen by its whole frame.
void layOut(HWND dialog, DialogState& state)
{
    state.dpi = windowDpi(dialog);
    state.iconView = addControl(dialog, L"STATIC", nullptr, SS_ICON, -1);
    state.view = addControl(dialog, kMessageViewClass, nullptr, 0, kMessageViewId);
    SetWindowTextW(state.view, state.text.c_str());
    state.ok =
        addControl(dialog, L"BUTTON", L"&OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK);
    state.cancel = addControl(dialog, L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL);
    for (HWND control : {state.view, state.ok, state.cancel}) {
        SetWindowSubclass(control, copyKeyProc, 0, 0);
    }
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);
    applyDpi(state);

    const Rect area = workArea(GetWindow(dialog, GW_OWNER));
    const Margins frame = frameOf(kDialogStyle, kDialogExStyle, false, state.dpi);
    const Size client = clientSize(state, area);
    placeControls(state, client);
    const Rect at = centredClientRect(area, client, frame);
    SetWindowPos(dialog, nullptr, at.left - frame.left, at.top - frame.top,
                 client.width + frame.left + frame.right, client.height + frame.top + frame.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(state.ok);
}

DialogState& stateOf(HWND dialog)
{
    return *reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        auto& state = *reinterpret_cast<DialogState*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SetWindowTextW(dialog, state.title.c_str());
        setProgramIcons(dialog, state.instance);
        layOut(dialog, state);
        return FALSE; // the focus is set: on OK
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    case WM_COPY:
        copyToClipboard(dialog, withWindowsLineBreaks(stateOf(dialog).text));
        return TRUE;
    case WM_DPICHANGED: {
        DialogState& state = stateOf(dialog);
        state.dpi = HIWORD(wParam);
        applyDpi(state);
        const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(dialog, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(dialog, &client);
        placeControls(state, {client.right, client.bottom});
        RedrawWindow(dialog, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
        return TRUE;
    }
    case WM_MOUSEWHEEL:
        SendDlgItemMessageW(dialog, kMessageViewId, message, wParam, lParam);
        return TRUE;
    default:
        break;
    }
    return FALSE;
}

} // namespace

ErrorAnswer showErrorDialog(HINSTANCE instance, HWND owner, std::wstring_view title,
                            std::string_view text)
{
    registerMessageView(instance);
    DialogState state;
    state.instance = instance;
    state.title = title;
    state.text = widen(text);
    // An empty template: no menu, the standard class, no title; the
    // controls are made when it opens.
    alignas(DWORD) std::array<WORD, 12> dialogTemplate{};
    dialogTemplate[0] = LOWORD(kDialogStyle);
    dialogTemplate[1] = HIWORD(kDialogStyle);
    const INT_PTR answer =
        DialogBoxIndirectParamW(instance, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()),
                                owner, dialogProc, reinterpret_cast<LPARAM>(&state));
    return answer == IDOK ? ErrorAnswer::Ignore : ErrorAnswer::Kill;
}

} // namespace gridora::win32
