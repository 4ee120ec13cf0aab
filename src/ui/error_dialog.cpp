#include "error_dialog.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>

namespace gridora::ui {
namespace {

constexpr std::string_view kIgnoreSentence = "Press OK to ignore and risk data corruption.";
constexpr std::string_view kKillSentence = "Press Cancel to kill the program.";

bool isValidUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    static_cast<void>(
        decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
    return !decoder.hasError();
}

// The box settles its size only as it is shown, so it is centred then.
class CentredMessageBox final : public QMessageBox {
protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
};

} // namespace

std::string dialogMessage(std::string_view message)
{
    std::string text =
        isValidUtf8(message)
            ? std::string(message)
            : QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size()))
                  .toStdString();
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return text;
}

std::string errorDialogText(std::string_view message)
{
    std::string text = dialogMessage(message);
    text += "\r\r";
    text += kIgnoreSentence;
    text += '\r';
    text += kKillSentence;
    return text;
}

ErrorAnswer showErrorDialog(const QString& title, std::string_view message)
{
    CentredMessageBox dialog;
    dialog.setObjectName("ErrorDialog");
    dialog.setWindowTitle(title);
    dialog.setIcon(QMessageBox::Critical);
    // What the user typed is shown as typed, never read as markup.
    dialog.setTextFormat(Qt::PlainText);
    dialog.setText(
        QString::fromStdString(errorDialogText(message)).replace(QChar('\r'), QChar('\n')));
    QPushButton* ok = dialog.addButton(QStringLiteral("&OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = dialog.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    dialog.setDefaultButton(ok);
    dialog.setEscapeButton(cancel);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
    return dialog.clickedButton() == ok ? ErrorAnswer::Ignore : ErrorAnswer::Kill;
}

} // namespace gridora::ui
