// SPDX-License-Identifier: MIT

#pragma once

#include "app/enter_key.h"
#include "app/main_form.h"
#include "app/window_layout.h"
#include "win32/window_handles.h"

#include <array>
#include <vector>

#include <windows.h>

namespace gridora::win32 {

class Application;

// The about page's first line, level with the second: the form's 12 against
// the second's 8 shows as two lines that start apart.
inline constexpr Rect kAboutNameRect{kWebAddressLabelRect.left, kNameLabelRect.top,
                                     kNameLabelRect.width, kNameLabelRect.height};

// A control and its place at 96 DPI; a label may grow to its text.
struct PlacedControl {
    HWND control = nullptr;
    Rect rect;
    bool fitsText = false;
};

// The main window: the page control with its two pages, the three fields,
// the generate button and the menu Файл → Выход, at the designed place. The
// dialog manager moves the focus with Tab; the window's own rules take Enter
// and Escape first (takeKey).
class MainWindow {
public:
    // Makes the window, still hidden, owned by the application's window.
    MainWindow(Application& application, HINSTANCE instance, HWND owner);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    [[nodiscard]] HWND handle() const noexcept { return m_window.get(); }

    // Shows the window with the focus on the page control's tab row.
    void show();

    // Whether a key message is the window's to handle (and it was handled):
    // Enter presses the generate button on release, and only there; Escape
    // does nothing.
    [[nodiscard]] bool takeKey(const MSG& message);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK pageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void createControls(HWND window);
    // Every control where the layout puts it at the window's DPI.
    void placeControls();
    // A move to a screen of another DPI: the fonts and the layout at the
    // new one, the window where the system suggests.
    void changeDpi(int dpi, const RECT& suggested);
    void showPage(int index);
    void generate();
    void closeWindow();

    Application& m_application;
    HINSTANCE m_instance;
    int m_dpi;
    UniqueFont m_font;
    UniqueWindow m_window;
    HWND m_pages = nullptr;
    std::array<HWND, 2> m_pageWindows{};
    std::array<HWND, 3> m_fields{};
    HWND m_generateButton = nullptr;
    HWND m_lastFocus = nullptr;
    EnterKeyRule m_enterKey;
    std::vector<PlacedControl> m_layout;
};

} // namespace gridora::win32
