// SPDX-License-Identifier: MIT

#include "win32/application.h"

#include "app/caught_failure.h"
#include "win32/error_dialog.h"
#include "win32/main_window.h"
#include "win32/program_icon.h"
#include "win32/wide_text.h"

#include <cstdlib>
#include <stdexcept>

#include <commctrl.h>

namespace gridora::win32 {

namespace {

// Drives the Win32 program from start-up to its exit status. startUp builds an Application, whose
// constructor makes a zero-size window for the taskbar, then runs the given step and the message
// loop. That window's procedure finds the Application through the window's user data and passes
// closing and activation on to the main window. Failures go through m_failures, which asks the
// user by way of askInDialog; in the loop the outcome may end the process, before it the outcome
// gives the exit status.
constexpr wchar_t kApplicationClass[] = L"GridoraApplication";

// The program file's name without its folder and extension.
std::wstring programTitle()
{
    // A result as long as the buffer means the path was cut off, so the buffer doubles, first from
    // 260 to 520, until the path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return L"gridora";
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of(L'.');
    // Only the last extension goes: "a.b.exe" gives "a.b". A name whose only dot comes first stays
    // whole.
    if (dot != std::wstring::npos && dot > 0) {
        name.resize(dot);
    }
    return name;
}

} // namespace

Application::Application(HINSTANCE instance)
    : m_instance(instance), m_title(programTitle()),
      m_failures([this](std::string_view text) { return askInDialog(text); }, fromAnsiCodePage)
{
    // The taskbar entry: a window of no size with the program's title and
    // icon; a system menu without Maximize, Size or Move.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &Application::windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = programIcon(instance, IconSize::Large);
    windowClass.hIconSm = programIcon(instance, IconSize::Small);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExW(&windowClass);

    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(primary, &monitor);
    // The middle of the primary monitor: edges 0 and 1920 give 960.
    const int x = (monitor.rcMonitor.left + monitor.rcMonitor.right) / 2;
    const int y = (monitor.rcMonitor.top + monitor.rcMonitor.bottom) / 2;
    HWND window = CreateWindowExW(0, kApplicationClass, m_title.c_str(),
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        throw std::runtime_error("Failed to create the application window");
    }
    m_window.reset(window);
    // Messages sent during creation find no pointer and get default handling; from here on
    // windowProc can reach this object.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    HMENU systemMenu = GetSystemMenu(window, FALSE);
    for (const UINT command : {SC_MAXIMIZE, SC_SIZE, SC_MOVE}) {
        DeleteMenu(systemMenu, command, MF_BYCOMMAND);
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
}

Application::~Application()
{
    // The main window goes first, while the taskbar window it was created with still exists.
    // Clearing the pointer then keeps later messages from reaching an object that is being
    // destroyed.
    m_mainWindow.reset();
    if (m_window) {
        SetWindowLongPtrW(m_window.get(), GWLP_USERDATA, 0);
    }
}

void Application::createMainWindow()
{
    m_mainWindow = std::make_unique<MainWindow>(*this, m_instance, m_window.get());
}

int Application::run()
{
    if (m_mainWindow) {
        m_mainWindow->show();
    }
    MSG message{};
    while (!m_terminated) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        if (m_mainWindow) {
            // takeKey sees each message before the dialog keys do; a message that either of them
            // handles must not be dispatched again.
            if (m_mainWindow->takeKey(message) ||
                IsDialogMessageW(m_mainWindow->handle(), &message) != FALSE) {
                continue;
            }
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return kNormalExitCode;
}

void Application::terminate() noexcept
{
    // The flag stops the loop before its next GetMessageW, and the quit message wakes a call that
    // is already waiting.
    m_terminated = true;
    PostQuitMessage(kNormalExitCode);
}

ErrorAnswer Application::askInDialog(std::string_view text)
{
    HWND owner = m_window.get();
    // A start-up failure comes before run shows the main window, so the taskbar window then owns
    // the dialog.
    if (m_mainWindow && IsWindowVisible(m_mainWindow->handle()) != FALSE) {
        owner = m_mainWindow->handle();
    }
    return showErrorDialog(m_instance, owner, m_title, text);
}

void Application::handleFailure(const CaughtFailure& failure)
{
    const FailureOutcome outcome = m_failures.handle(failure, FailurePhase::EventLoop);
    if (outcome.endsProgram) {
        // Leaves without running destructors or atexit handlers.
        std::_Exit(outcome.exitCode);
    }
}

int Application::handleStartUpFailure(const CaughtFailure& failure)
{
    // Only the exit code matters here, since startUp returns it whatever the answer was.
    return m_failures.handle(failure, FailurePhase::StartUp).exitCode;
}

LRESULT CALLBACK Application::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Application*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self != nullptr && self->m_mainWindow) {
        HWND main = self->m_mainWindow->handle();
        switch (message) {
        case WM_CLOSE:
            // Close on the taskbar entry is the main window's close.
            SendMessageW(main, WM_CLOSE, 0, 0);
            return 0;
        case WM_ACTIVATE:
            // Activating the entry activates what the user works in.
            if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
                // A minimized window, marked by a nonzero high word, is left alone. With no popup
                // the call returns the window itself, and default handling follows.
                HWND popup = GetLastActivePopup(window);
                if (popup != window && IsWindowEnabled(popup) != FALSE) {
                    SetActiveWindow(popup);
                    return 0;
                }
            }
            break;
        default:
            break;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int startUp(HINSTANCE instance, const StartUpStep& step)
{
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
    InitCommonControlsEx(&controls);

    Application application(instance);
    if (const auto failure = catchFailure([&] { step(application); })) {
        return application.handleStartUpFailure(*failure);
    }
    return application.run();
}

} // namespace gridora::win32
