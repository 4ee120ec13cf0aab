// SPDX-License-Identifier: MIT

#pragma once

#include "app/failure_handling.h"
#include "ui/event_delivery.h"

#include <QString>
#include <memory>

class QApplication;

namespace gridora::ui {

class MainWindow;

// The application object: title, icon, the main window, the terminated flag
// and the error dialog for every failure that leaves an event handler.
class Application {
public:
    // Takes the title from the executable's name, the icon from the MAINICON
    // resource, and the menu keys into the style.
    explicit Application(QApplication& qt);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    [[nodiscard]] const QString& title() const noexcept { return m_title; }
    [[nodiscard]] bool terminated() const noexcept { return m_terminated; }
    [[nodiscard]] MainWindow* mainWindow() const noexcept { return m_mainWindow.get(); }

    // Creates the main window, still hidden; closing it ends the program.
    void createMainWindow();

    // Shows the main window and runs the event loop until terminate().
    [[nodiscard]] int run();

    // Ends the event loop at its next turn; there is no way back.
    void terminate();

    // A failure that left an event handler: shown in the error dialog; OK
    // goes on, Cancel ends the program at once.
    void handleFailure(const CaughtFailure& failure);

    // A failure before the event loop: the dialog, then the exit status.
    [[nodiscard]] int handleStartUpFailure(const CaughtFailure& failure);

private:
    QApplication& m_qt;
    QString m_title;
    FailureHandling m_failures;
    EventDelivery m_delivery;
    std::unique_ptr<MainWindow> m_mainWindow;
    bool m_terminated = false;
};

} // namespace gridora::ui
