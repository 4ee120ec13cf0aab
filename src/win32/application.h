// SPDX-License-Identifier: MIT

#pragma once

#include "app/failure_handling.h"
#include "win32/window_handles.h"

#include <functional>
#include <memory>
#include <string>

#include <windows.h>

namespace gridora::win32 {

class MainWindow;

// The application object: its title (the program file's name), its window,
// which is the program's one taskbar entry, the main window it owns, the
// terminated flag, and the error dialog for every failure.
class Application {
public:
    explicit Application(HINSTANCE instance);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // Creates the main window, still hidden; closing it ends the program.
    void createMainWindow();

    // Shows the main window and runs the event loop until terminate().
    [[nodiscard]] int run();

    // Ends the event loop at its next turn; there is no way back.
    void terminate() noexcept;

    // A failure that left an event handler: the error dialog; OK goes on,
    // Cancel ends the program at once.
    void handleFailure(const CaughtFailure& failure);

    // A failure before the event loop: the dialog, then the exit status.
    [[nodiscard]] int handleStartUpFailure(const CaughtFailure& failure);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    [[nodiscard]] ErrorAnswer askInDialog(std::string_view text);

    HINSTANCE m_instance;
    std::wstring m_title;
    UniqueWindow m_window;
    FailureHandling m_failures;
    std::unique_ptr<MainWindow> m_mainWindow;
    bool m_terminated = false;
};

// What start-up does between making the application object and running the
// event loop; by default it creates the main window.
using StartUpStep = std::function<void(Application&)>;

// The program's life: the common controls, the application object, the main
// window, the event loop. A failure before the loop shows the error dialog
// and decides the exit status.
[[nodiscard]] int startUp(HINSTANCE instance, const StartUpStep& step);

} // namespace gridora::win32
