#include "application.h"

#include "error_dialog.h"
#include "failures.h"
#include "form1.h"
#include "menu_keys_style.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace gridora::ui {
namespace {

constexpr int kKilledExitCode = 0;

// The message of a failure, or nothing for the silent abort.
std::optional<std::string> messageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const EAbort&) {
        return std::nullopt;
    } catch (const Exception& exception) {
        return exception.message();
    } catch (const std::exception& exception) {
        return std::string(exception.what());
    } catch (...) {
        return std::string();
    }
}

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

TApplication::TApplication(QApplication& qt)
    : m_qt(qt), m_title(titleFromExecutable()),
      m_delivery([this](const std::exception_ptr& failure) { handleException(failure); })
{
    // The title is the application name; a display name would be appended
    // to every window title, so none is set.
    QCoreApplication::setApplicationName(m_title);
    QApplication::setStyle(new MenuKeysStyle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    // Closing ends the program through the main form alone.
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() = default;

void TApplication::createForm(TForm1*& reference)
{
    auto form = std::make_unique<TForm1>(reference, m_delivery);
    if (m_forms.empty()) {
        QObject::connect(form.get(), &TForm1::closeAccepted, [this] { terminate(); });
    }
    m_forms.push_back(std::move(form));
}

int TApplication::run()
{
    if (m_terminated) {
        return 0;
    }
    if (TForm1* main = mainForm()) {
        main->show();
    }
    return m_qt.exec();
}

void TApplication::terminate()
{
    m_terminated = true;
    QCoreApplication::exit(0);
}

void TApplication::handleException(const std::exception_ptr& failure)
{
    if (m_handlingException) {
        endAtOnce(kKilledExitCode);
    }
    const std::optional<std::string> message = messageOf(failure);
    if (!message) {
        return;
    }
    if (askAbout(*message) == ErrorAnswer::Kill) {
        endAtOnce(kKilledExitCode);
    }
}

int TApplication::handleStartUpException(const std::exception_ptr& failure)
{
    const std::optional<std::string> message = messageOf(failure);
    if (!message) {
        return kKilledExitCode;
    }
    return askAbout(*message) == ErrorAnswer::Ignore ? kStartUpFailureExitCode : kKilledExitCode;
}

ErrorAnswer TApplication::askAbout(const std::string& message)
{
    m_handlingException = true;
    const ErrorAnswer answer = showErrorDialog(m_title, message);
    m_handlingException = false;
    return answer;
}

} // namespace gridora::ui
