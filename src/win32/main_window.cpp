// SPDX-License-Identifier: MIT

#include "win32/main_window.h"

#include "app/caught_failure.h"
#include "app/generation.h"
#include "app/main_form.h"
#include "app/product.h"
#include "win32/application.h"
#include "win32/program_icon.h"
#include "win32/screen_metrics.h"
#include "win32/wait_cursor.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <commctrl.h>
#include <uxtheme.h>

namespace gridora::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"GridoraMainWindow";
constexpr wchar_t kPageClass[] = L"GridoraPage";

// Control ids, clear of the dialog manager's IDOK and IDCANCEL.
enum : int {
    kPagesId = 100,
    kWidthEditId,
    kLengthEditId,
    kTilesEditId,
    kGenerateButtonId,
    kExitCommandId = 200,
};

// A fixed dialog frame, a caption with only the close button, no icon.
constexpr DWORD kWindowStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// The tab control's body, where the pages sit, in the visual style's "TAB"
// class (TABP_BODY).
constexpr int kTabBodyPart = 10;

HMENU makeMenu()
{
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kExitCommandId, widen(kExitCommandTitle).c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), widen(kFileMenuTitle).c_str());
    return bar;
}

// The fields are plain edits: the dialog manager does not select their text
// when the focus comes to them.
LRESULT CALLBACK fieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                           DWORD_PTR /*data*/)
{
    if (message == WM_GETDLGCODE) {
        return DefSubclassProc(field, message, wParam, lParam) & ~DLGC_HASSETSEL;
    }
    return DefSubclassProc(field, message, wParam, lParam);
}

void registerClasses(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    windowClass.lpfnWndProc = DefWindowProcW; // replaced per window
    RegisterClassExW(&windowClass);

    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = kPageClass;
    RegisterClassExW(&windowClass);
}

// A page's background: the tab control's body in the visual style, or the
// face colour without one.
void paintPageBackground(HWND page, HDC dc)
{
    RECT rect{};
    GetClientRect(page, &rect);
    if (HTHEME theme = IsThemeActive() != FALSE ? OpenThemeData(page, L"TAB") : nullptr) {
        DrawThemeBackground(theme, dc, kTabBodyPart, 0, &rect, nullptr);
        CloseThemeData(theme);
        return;
    }
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
}

// The menu bar and client area at the designed place and size, the frame
// outside them.
RECT designedRect(int dpi)
{
    const Rect area = scaled(kMainWindowArea, dpi);
    const Margins frame = frameOf(kWindowStyle, kWindowExStyle, false, dpi);
    return {area.left - frame.left, area.top - frame.top, area.left + area.width + frame.right,
            area.top + area.height + frame.bottom};
}

// The size of one line of text in font.
Size textExtent(HWND window, const std::wstring& text, HFONT font)
{
    HDC dc = GetDC(window);
    const HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

} // namespace

MainWindow::MainWindow(Application& application, HINSTANCE instance, HWND owner)
    : m_application(application), m_instance(instance), m_dpi(screenDpi()),
      m_font(messageFont(m_dpi))
{
    registerClasses(instance);
    const RECT rect = designedRect(m_dpi);
    HMENU menu = makeMenu();
    HWND window = CreateWindowExW(kWindowExStyle, kWindowClass, widen(kProductName).c_str(),
                                  kWindowStyle, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, owner, menu, instance, nullptr);
    if (window == nullptr) {
        DestroyMenu(menu);
        throw std::runtime_error("Failed to create the main window");
    }
    m_window.reset(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::windowProc));
    setProgramIcons(window, instance);
    createControls(window);
    // Made on a screen of another DPI than the system's.
    if (const int dpi = windowDpi(window); dpi != m_dpi) {
        changeDpi(dpi, designedRect(dpi));
    }
}

MainWindow::~MainWindow()
{
    if (m_window) {
        // No message reaches this object once it is gone.
        SetWindowLongPtrW(m_window.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcW));
    }
}

void MainWindow::createControls(HWND window)
{
    const auto make = [&](HWND parent, const wchar_t* windowClass, std::string_view text,
                          DWORD style, DWORD exStyle, const Rect& rect, int id) {
        HWND control = CreateWindowExW(
            exStyle, windowClass, widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), m_instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
        m_layout.push_back({control, rect, false});
        return control;
    };
    // Labels take the size of their text, in whichever font the system
    // gives, and never wrap.
    const auto makeLabel = [&](HWND page, std::string_view text, const Rect& rect) {
        make(page, WC_STATICW, text, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, rect, -1);
        m_layout.back().fitsText = true;
    };

    // The page control first, for the Tab order's first stop; the pages go
    // over it below.
    m_pages =
        make(window, WC_TABCONTROLW, {}, WS_TABSTOP | WS_CLIPSIBLINGS, 0, kPagesRect, kPagesId);
    for (const std::string_view title : {kGeneratePageTitle, kAboutPageTitle}) {
        std::wstring text = widen(title);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        const auto index = SendMessageW(m_pages, TCM_GETITEMCOUNT, 0, 0);
        SendMessageW(m_pages, TCM_INSERTITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
    }
    for (HWND& page : m_pageWindows) {
        page = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, nullptr, WS_CHILD | WS_CLIPSIBLINGS,
                               0, 0, 0, 0, window, nullptr, m_instance, nullptr);
        SetWindowLongPtrW(page, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::pageProc));
    }
    // Drawn under the pages, and after their controls in the Tab order,
    // which makes the same round: tab row, fields, button, tab row.
    SetWindowPos(m_pages, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // Each label just before its field: a screen reader names an edit after
    // the label that precedes it in z-order. Labels are no Tab stops, so
    // the Tab order stays fields, then button.
    HWND generatePage = m_pageWindows[0];
    const DWORD fieldStyle = WS_TABSTOP | ES_AUTOHSCROLL;
    const std::array<std::pair<FormControl, FormControl>, 3> fields{{
        {kWidthLabel, kWidthEdit},
        {kLengthLabel, kLengthEdit},
        {kTilesLabel, kTilesEdit},
    }};
    int id = kWidthEditId;
    std::size_t index = 0;
    for (const auto& [label, field] : fields) {
        makeLabel(generatePage, label.text, label.rect);
        m_fields.at(index) =
            make(generatePage, WC_EDITW, field.text, fieldStyle, WS_EX_CLIENTEDGE, field.rect, id);
        SetWindowSubclass(m_fields.at(index), fieldProc, 0, 0);
        // As long as the platform allows, not the edit's first 30 000.
        SendMessageW(m_fields.at(index), EM_SETLIMITTEXT, 0, 0);
        ++index;
        ++id;
    }
    m_generateButton =
        make(generatePage, WC_BUTTONW, kGenerateButton.text, WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY,
             0, kGenerateButton.rect, kGenerateButtonId);

    HWND aboutPage = m_pageWindows[1];
    makeLabel(aboutPage, kAboutName, kAboutNameRect);
    makeLabel(aboutPage, kWebAddress, kWebAddressLabelRect);

    placeControls();
    showPage(0);
    m_lastFocus = m_pages;
}

void MainWindow::placeControls()
{
    for (const PlacedControl& placed : m_layout) {
        const Rect at = scaled(placed.rect, m_dpi);
        Size size{at.width, at.height};
        if (placed.fitsText) {
            const Size text =
                textExtent(placed.control, widen(windowText(placed.control)), m_font.get());
            size = {std::max(size.width, text.width), std::max(size.height, text.height)};
        }
        SetWindowPos(placed.control, nullptr, at.left, at.top, size.width, size.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The pages fill the page control's body, below its tab row.
    RECT body{};
    GetClientRect(m_pages, &body);
    SendMessageW(m_pages, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&body));
    for (HWND page : m_pageWindows) {
        SetWindowPos(page, nullptr, body.left, body.top, body.right - body.left,
                     body.bottom - body.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::changeDpi(int dpi, const RECT& suggested)
{
    m_dpi = dpi;
    UniqueFont font = messageFont(dpi);
    for (const PlacedControl& placed : m_layout) {
        SendMessageW(placed.control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    // The old font goes only once no control holds it.
    m_font = std::move(font);
    SetWindowPos(handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    placeControls();
    RedrawWindow(handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void MainWindow::show()
{
    HWND window = handle();
    // Focus rectangles and menu underlines wait for the keyboard.
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetFocus(m_pages);
}

bool MainWindow::takeKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) {
        return false;
    }
    if (message.hwnd != handle() && IsChild(handle(), message.hwnd) == FALSE) {
        return false;
    }
    if (message.wParam == VK_ESCAPE) {
        return true;
    }
    if (message.wParam != VK_RETURN) {
        return false;
    }
    if (message.hwnd == m_generateButton) {
        if (message.message == WM_KEYDOWN) {
            const bool autoRepeat = (message.lParam & (LPARAM{1} << 30)) != 0;
            m_enterKey.pressed(autoRepeat);
        } else if (m_enterKey.released(false)) {
            generate();
        }
    }
    return true;
}

void MainWindow::showPage(int index)
{
    for (std::size_t page = 0; page < m_pageWindows.size(); ++page) {
        ShowWindow(m_pageWindows.at(page), static_cast<int>(page) == index ? SW_SHOW : SW_HIDE);
    }
}

void MainWindow::generate()
{
    const auto failure = catchFailure([this] {
        const std::string rows = windowText(m_fields[0]);
        const std::string columns = windowText(m_fields[1]);
        const std::string tiles = windowText(m_fields[2]);
        // A failure unwinds past the cursor before the dialog shows.
        const WaitCursor wait;
        generateOnClick({rows, columns, tiles});
    });
    if (failure) {
        m_application.handleFailure(*failure);
    }
}

void MainWindow::closeWindow()
{
    m_application.terminate();
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self->handleMessage(window, message, wParam, lParam);
}

// The pages pass their controls' notices on to the window.
LRESULT CALLBACK MainWindow::pageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
        return SendMessageW(GetParent(page), message, wParam, lParam);
    case WM_ERASEBKGND:
        paintPageBackground(page, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_CTLCOLORSTATIC: {
        // The labels lie on the page's background.
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    default:
        return DefWindowProcW(page, message, wParam, lParam);
    }
}

LRESULT MainWindow::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == 0 && lParam == 0 && LOWORD(wParam) == kExitCommandId) {
            SendMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        }
        if (LOWORD(wParam) == kGenerateButtonId) {
            if (HIWORD(wParam) == BN_CLICKED) {
                generate();
            } else if (HIWORD(wParam) == BN_KILLFOCUS) {
                m_enterKey.focusLost();
            }
            return 0;
        }
        break;
    case WM_NOTIFY: {
        const auto& notice = *reinterpret_cast<const NMHDR*>(lParam);
        if (notice.hwndFrom == m_pages && notice.code == TCN_SELCHANGE) {
            showPage(static_cast<int>(SendMessageW(m_pages, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
        break;
    }
    case WM_ACTIVATE:
        // The focus goes back where it was, as in a dialog.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window, focus) != FALSE) {
                m_lastFocus = focus;
            }
        } else if (m_lastFocus != nullptr && IsWindow(m_lastFocus) != FALSE) {
            SetFocus(m_lastFocus);
        }
        return 0;
    case WM_CLOSE:
        closeWindow();
        return 0;
    case WM_DPICHANGED:
        changeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace gridora::win32
