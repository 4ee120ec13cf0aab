#pragma once

#include "error_dialog.h"
#include "event_delivery.h"

#include <QString>
#include <exception>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class TForm1;

namespace gridora::ui {

// Exit status after OK in the error dialog for a failure during start-up.
inline constexpr int kStartUpFailureExitCode = 217;

// The application object: title, icon, main form, the terminated flag and
// the handling of every failure that leaves an event handler.
class TApplication {
public:
    // Takes the title from the executable's name, the icon from the MAINICON
    // resource, and the menu keys into the style.
    explicit TApplication(QApplication& qt);
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;
    ~TApplication();

    [[nodiscard]] const QString& title() const noexcept { return m_title; }
    [[nodiscard]] bool terminated() const noexcept { return m_terminated; }
    [[nodiscard]] TForm1* mainForm() const noexcept
    {
        return m_forms.empty() ? nullptr : m_forms.front().get();
    }
    [[nodiscard]] EventDelivery& delivery() noexcept { return m_delivery; }

    // Creates the window into reference; the first form made is the main form.
    void createForm(TForm1*& reference);

    // Shows the main form and runs the event loop until terminate().
    [[nodiscard]] int run();

    // Ends the event loop at its next turn; there is no way back.
    void terminate();

    // A failure that left an event handler: shown in the error dialog; OK
    // goes on, Cancel ends the program at once.
    void handleException(const std::exception_ptr& failure);

    // A failure before the event loop: the dialog, then the exit status.
    [[nodiscard]] int handleStartUpException(const std::exception_ptr& failure);

private:
    // The error dialog, shown with the handling flag up.
    [[nodiscard]] ErrorAnswer askAbout(const std::string& message);

    QApplication& m_qt;
    QString m_title;
    EventDelivery m_delivery;
    std::vector<std::unique_ptr<TForm1>> m_forms; // the first is the main form
    bool m_terminated = false;
    bool m_handlingException = false;
};

} // namespace gridora::ui
