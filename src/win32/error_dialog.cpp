// SPDX-License-Identifier: MIT

#include "win32/error_dialog.h"

#include "win32/message_view.h"
#include "win32/screen_metrics.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <array>
#include <string>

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

struct DialogState {
    std::wstring title;
    std::wstring text;
    UniqueFont font;
};

HWND addControl(HWND dialog, const wchar_t* windowClass, const wchar_t* text, DWORD style, int id,
                HFONT font)
{
    HWND control =
        CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, dialog,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void place(HWND control, int x, int y, int width, int height)
{
    SetWindowPos(control, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Builds the dialog: the icon at the top left, the text beside it, hugging
// it up to a share of the screen, the buttons at the bottom right.
void layOut(HWND dialog, const DialogState& state)
{
    const int dpi = screenDpi();
    const int margin = scaled(kMargin, dpi);
    const int buttonWidth = scaled(kButtonWidth, dpi);
    const int buttonHeight = scaled(kButtonHeight, dpi);
    const int buttonGap = scaled(kButtonGap, dpi);
    const int iconSize = GetSystemMetrics(SM_CXICON);
    const Rect area = workArea(GetWindow(dialog, GW_OWNER));
    const Margins frame = frameOf(kDialogStyle, WS_EX_DLGMODALFRAME, false);
    HFONT font = state.font.get();

    const int textLeft = margin + iconSize + scaled(kIconGap, dpi);
    const int maxTextWidth = std::max(area.width * 3 / 5 - textLeft - margin, buttonWidth);
    const int maxTextHeight =
        std::max(area.height - frame.top - frame.bottom - buttonHeight - 3 * margin, iconSize);
    Size text = measureText(font, state.text, maxTextWidth);
    // The lines may break otherwise at the width they came to.
    text.height = measureText(font, state.text, text.width).height;
    DWORD viewStyle = 0;
    if (text.height > maxTextHeight) {
        // Too tall for the screen: the text scrolls, its bar inside the width.
        viewStyle = WS_VSCROLL | WS_TABSTOP;
        text = {maxTextWidth, maxTextHeight};
    }

    HWND icon = addControl(dialog, L"STATIC", nullptr, SS_ICON, -1, font);
    SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_ERROR)), 0);
    place(icon, margin, margin, iconSize, iconSize);

    // A short text sits level with the icon's middle.
    const int textTop = margin + std::max((iconSize - text.height) / 2, 0);
    HWND view = addControl(dialog, kMessageViewClass, nullptr, viewStyle, kMessageViewId, font);
    place(view, textLeft, textTop, text.width, text.height);
    SetWindowTextW(view, state.text.c_str());

    const int buttonsWidth = 2 * buttonWidth + buttonGap;
    const int clientWidth = std::max(textLeft + text.width + margin, buttonsWidth + 2 * margin);
    const int buttonsTop = std::max(textTop + text.height, margin + iconSize) + margin;
    const int clientHeight = buttonsTop + buttonHeight + margin;

    HWND ok =
        addControl(dialog, L"BUTTON", L"&OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, font);
    HWND cancel =
        addControl(dialog, L"BUTTON", L"Cancel", BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, font);
    const int okLeft = clientWidth - margin - buttonsWidth;
    place(ok, okLeft, buttonsTop, buttonWidth, buttonHeight);
    place(cancel, okLeft + buttonWidth + buttonGap, buttonsTop, buttonWidth, buttonHeight);
    SendMessageW(dialog, DM_SETDEFID, IDOK, 0);

    // Centred on the screen by its whole frame.
    const Rect client = centredClientRect(area, {clientWidth, clientHeight}, frame);
    SetWindowPos(dialog, nullptr, client.left - frame.left, client.top - frame.top,
                 clientWidth + frame.left + frame.right, clientHeight + frame.top + frame.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(ok);
}

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto& state = *reinterpret_cast<const DialogState*>(lParam);
        SetWindowTextW(dialog, state.title.c_str());
        layOut(dialog, state);
        return FALSE; // the focus is set: on OK
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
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
    DialogState state{std::wstring(title), widen(text), messageFont()};
    if (!state.font) {
        state.font.reset(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    }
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
