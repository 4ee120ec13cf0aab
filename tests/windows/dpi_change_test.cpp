// SPDX-License-Identifier: MIT

// The main window and the error dialog, made in this process, told they are
// now on a screen of another DPI: each takes the rectangle the system
// suggests, scales its fonts, and places every control again; the window's
// where the 96-DPI layout puts them, scaled.

#include "app/main_form.h"
#include "app/product.h"
#include "win32/application.h"
#include "win32/error_dialog.h"
#include "win32/main_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <windows.h>

#include <commctrl.h>

namespace gridora {
namespace {

// The length at dpi, rounded to the nearest pixel.
int atDpi(int length, int dpi)
{
    return static_cast<int>(std::lround(length * dpi / 96.0));
}

Rect atDpi(const Rect& rect, int dpi)
{
    return {atDpi(rect.left, dpi), atDpi(rect.top, dpi), atDpi(rect.width, dpi),
            atDpi(rect.height, dpi)};
}

// A control's place in its parent's client area.
Rect placeOf(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

std::wstring textOf(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring widen(std::string_view text)
{
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            static_cast<int>(wide.size()))));
    return wide;
}

HWND labelOf(HWND parent, std::string_view text)
{
    return FindWindowExW(parent, nullptr, WC_STATICW, widen(text).c_str());
}

int fontHeightOf(HWND control)
{
    auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    if (font == nullptr || GetObjectW(font, sizeof logFont, &logFont) == 0) {
        return 0;
    }
    return std::abs(static_cast<int>(logFont.lfHeight));
}

struct Controls {
    HWND window;
    HWND pages;
    HWND firstPage;
    HWND aboutPage;
};

Controls controlsOf(HWND window)
{
    HWND pages = FindWindowExW(window, nullptr, WC_TABCONTROLW, nullptr);
    HWND firstPage = FindWindowExW(window, nullptr, L"GridoraPage", nullptr);
    HWND aboutPage = FindWindowExW(window, firstPage, L"GridoraPage", nullptr);
    return {window, pages, firstPage, aboutPage};
}

// Every control where the layout puts it at dpi; labels at least as large.
void expectLayoutAt(const Controls& controls, int dpi)
{
    SCOPED_TRACE("at " + std::to_string(dpi) + " DPI");
    EXPECT_EQ(placeOf(controls.pages), atDpi(kPagesRect, dpi));
    const struct {
        int id;
        FormControl control;
    } fixed[] = {
        {101, kWidthEdit},
        {102, kLengthEdit},
        {103, kTilesEdit},
        {104, kGenerateButton},
    };
    for (const auto& [id, control] : fixed) {
        SCOPED_TRACE(id);
        EXPECT_EQ(placeOf(GetDlgItem(controls.firstPage, id)), atDpi(control.rect, dpi));
    }
    const struct {
        HWND page;
        std::string_view text;
        Rect rect;
    } labels[] = {
        {controls.firstPage, kWidthLabel.text, kWidthLabel.rect},
        {controls.firstPage, kLengthLabel.text, kLengthLabel.rect},
        {controls.firstPage, kTilesLabel.text, kTilesLabel.rect},
        {controls.aboutPage, kAboutName, win32::kAboutNameRect},
        {controls.aboutPage, kWebAddress, kWebAddressLabelRect},
    };
    for (const auto& label : labels) {
        SCOPED_TRACE(std::string(label.text));
        HWND control = labelOf(label.page, label.text);
        ASSERT_NE(control, nullptr);
        const Rect at = placeOf(control);
        const Rect expected = atDpi(label.rect, dpi);
        EXPECT_EQ(at.left, expected.left);
        EXPECT_EQ(at.top, expected.top);
        EXPECT_GE(at.width, expected.width);
        EXPECT_GE(at.height, expected.height);
    }
    // The about page's two lines start at one left edge.
    HWND name = labelOf(controls.aboutPage, kAboutName);
    HWND address = labelOf(controls.aboutPage, kWebAddress);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(placeOf(name).left, placeOf(address).left);
    // The pages fill the page control's body.
    RECT body{};
    GetClientRect(controls.pages, &body);
    SendMessageW(controls.pages, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&body));
    for (HWND page : {controls.firstPage, controls.aboutPage}) {
        EXPECT_EQ(placeOf(page),
                  (Rect{body.left, body.top, body.right - body.left, body.bottom - body.top}));
    }
}

TEST(MainWindowDpi, FollowsAMoveToAScreenOfAnotherDpi)
{
    win32::Application application(GetModuleHandleW(nullptr));
    application.createMainWindow();
    HWND window = FindWindowW(L"GridoraMainWindow", nullptr);
    ASSERT_NE(window, nullptr);
    const Controls controls = controlsOf(window);
    ASSERT_NE(controls.pages, nullptr);
    ASSERT_NE(controls.aboutPage, nullptr);
    ASSERT_EQ(textOf(GetDlgItem(controls.firstPage, 104)), widen(kGenerateButton.text));

    // This process is not told of any DPI: the system's is 96.
    expectLayoutAt(controls, 96);
    const int fontAt96 = fontHeightOf(GetDlgItem(controls.firstPage, 101));
    ASSERT_GT(fontAt96, 0);

    // Then to 144, to 120, and back: each time from the 96-DPI layout.
    for (const int dpi : {144, 120, 96}) {
        SCOPED_TRACE("moved to " + std::to_string(dpi) + " DPI");
        const RECT suggested{100 + dpi, 50, 100 + dpi + atDpi(300, dpi), 50 + atDpi(240, dpi)};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        RECT now{};
        GetWindowRect(window, &now);
        EXPECT_EQ(now.left, suggested.left);
        EXPECT_EQ(now.top, suggested.top);
        EXPECT_EQ(now.right, suggested.right);
        EXPECT_EQ(now.bottom, suggested.bottom);
        expectLayoutAt(controls, dpi);
        for (HWND control :
             {controls.pages, GetDlgItem(controls.firstPage, 101),
              GetDlgItem(controls.firstPage, 104), labelOf(controls.aboutPage, kWebAddress)}) {
            EXPECT_EQ(fontHeightOf(control), atDpi(fontAt96, dpi));
        }
    }
}

// What the dialog showed before and after its move to 144 DPI.
struct DialogSeen {
    bool found = false;
    RECT suggested{};
    RECT window{};
    RECT client{};
    Rect ok;
    Rect cancel;
    Rect icon;
    Rect view;
    int fontBefore = 0;
    int fontAfter = 0;
};
DialogSeen dialogSeen;

constexpr wchar_t kDialogTitle[] = L"dpi_change_test";

// Runs in the dialog's own message loop until the dialog is up.
void CALLBACK moveDialog(HWND /*window*/, UINT /*message*/, UINT_PTR timer, DWORD /*time*/)
{
    HWND dialog = FindWindowW(L"#32770", kDialogTitle);
    if (dialog == nullptr) {
        return;
    }
    KillTimer(nullptr, timer);
    DialogSeen& seen = dialogSeen;
    seen.found = true;
    HWND ok = GetDlgItem(dialog, IDOK);
    seen.fontBefore = fontHeightOf(ok);
    seen.suggested = {200, 100, 200 + 640, 100 + 330};
    SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&seen.suggested));
    GetWindowRect(dialog, &seen.window);
    GetClientRect(dialog, &seen.client);
    seen.ok = placeOf(ok);
    seen.cancel = placeOf(GetDlgItem(dialog, IDCANCEL));
    seen.icon = placeOf(FindWindowExW(dialog, nullptr, WC_STATICW, nullptr));
    seen.view = placeOf(FindWindowExW(dialog, nullptr, L"GridoraMessageView", nullptr));
    seen.fontAfter = fontHeightOf(ok);
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

TEST(ErrorDialogDpi, FollowsAMoveToAScreenOfAnotherDpi)
{
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, moveDialog);
    ASSERT_NE(timer, 0U);
    const ErrorAnswer answer =
        win32::showErrorDialog(GetModuleHandleW(nullptr), nullptr, kDialogTitle,
                               "\"abc\" is an invalid integer.\r\rPress OK to ignore and risk "
                               "data corruption.\rPress Cancel to kill the program.");
    EXPECT_EQ(answer, ErrorAnswer::Ignore);
    const DialogSeen& seen = dialogSeen;
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.window.left, seen.suggested.left);
    EXPECT_EQ(seen.window.top, seen.suggested.top);
    EXPECT_EQ(seen.window.right, seen.suggested.right);
    EXPECT_EQ(seen.window.bottom, seen.suggested.bottom);
    ASSERT_GT(seen.fontBefore, 0);
    EXPECT_EQ(seen.fontAfter, atDpi(seen.fontBefore, 144));
    // The 96-DPI lengths, scaled: margins of 12, buttons of 75 x 23 with a
    // gap of 8 at the bottom right, the icon at the top left, the text
    // beside it after a gap of 12.
    const int margin = atDpi(12, 144);
    const int width = seen.client.right;
    const int height = seen.client.bottom;
    const int buttonTop = height - margin - atDpi(23, 144);
    EXPECT_EQ(seen.cancel,
              (Rect{width - margin - atDpi(75, 144), buttonTop, atDpi(75, 144), atDpi(23, 144)}));
    EXPECT_EQ(seen.ok, (Rect{seen.cancel.left - atDpi(8, 144) - atDpi(75, 144), buttonTop,
                             atDpi(75, 144), atDpi(23, 144)}));
    const int iconSize = atDpi(GetSystemMetrics(SM_CXICON), 144);
    EXPECT_EQ(seen.icon, (Rect{margin, margin, iconSize, iconSize}));
    EXPECT_EQ(seen.view.left, margin + iconSize + margin);
    EXPECT_EQ(seen.view.left + seen.view.width, width - margin);
    EXPECT_GE(seen.view.top, margin);
    EXPECT_LE(seen.view.top + seen.view.height, buttonTop - margin);
}

} // namespace
} // namespace gridora
