// SPDX-License-Identifier: MIT

#include "ui/application.h"

#include "ui/error_dialog.h"
#include "ui/main_window.h"
#include "ui/menu_keys_style.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace gridora::ui {
namespace {

// Ends the process now, without unwinding through the event loop.
[[noreturn]] void endAtOnce(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

QString titleFromExecutable()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

Application::Application(QApplication& qt)
    : m_qt(qt), m_title(titleFromExecutable()),
      m_failures([this](std::string_view text) { return showErrorDialog(m_title, text); },
                 fromLocale),
      m_delivery([this](const CaughtFailure& failure) { handleFailure(failure); })
{
    // The title is the application name; a display name would be appended
    // to every window title, so none is set.
    QCoreApplication::setApplicationName(m_title);
    QApplication::setStyle(new MenuKeysStyle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    // Closing ends the program through the main window alone.
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() = default;

void Application::createMainWindow()
{
    m_mainWindow = std::make_unique<MainWindow>(m_delivery);
    QObject::connect(m_mainWindow.get(), &MainWindow::closeAccepted, [this] { terminate(); });
}

int Application::run()
{
    if (m_terminated) {
        return 0;
    }
    if (m_mainWindow) {
        m_mainWindow->show();
    }
    return m_qt.exec();
}

void Application::terminate()
{
    m_terminated = true;
    QCoreApplication::exit(0);
}

void Application::handleFailure(const CaughtFailure& failure)
{
    const FailureOutcome outcome = m_failures.handle(failure, FailurePhase::EventLoop);
    if (outcome.endsProgram) {
        endAtOnce(outcome.exitCode);
    }
}

int Application::handleStartUpFailure(const CaughtFailure& failure)
{
    return m_failures.handle(failure, FailurePhase::StartUp).exitCode;
}

} // namespace gridora::ui
