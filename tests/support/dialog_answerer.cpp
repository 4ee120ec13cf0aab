// SPDX-License-Identifier: MIT

#include "support/dialog_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

namespace gridora::test {
namespace {

// Records what an error dialog shows and then answers it. The watcher hands each dialog to
// reply(), which reads its texts, icon, buttons and modal state into a SeenDialog, stores that,
// calls the optional callback and only then clicks the chosen button. The record has to come
// first, because the answer may close the dialog or end the process.
bool showsCriticalIcon(const QDialog& dialog)
{
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("icon"));
    if (label == nullptr || label->pixmap().isNull()) {
        return false;
    }
    const QPixmap shown = label->pixmap();
    // The style's critical icon is rendered at the shown icon's logical size, so that the images
    // can be compared pixel by pixel: 64 pixels at a device ratio of 2 ask for size 32.
    const QPixmap critical = dialog.style()
                                 ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &dialog)
                                 .pixmap(shown.deviceIndependentSize().toSize());
    return shown.toImage() == critical.toImage();
}

} // namespace

DialogAnswerer::DialogAnswerer(QString answer)
    : m_answer(std::move(answer)), m_watcher([this](QDialog& box) { reply(box); })
{
}

void DialogAnswerer::reply(QDialog& box)
{
    SeenDialog dialog;
    dialog.title = box.windowTitle();
    if (const auto* message = box.findChild<QTextEdit*>(QStringLiteral("message"))) {
        dialog.text = message->toPlainText();
    }
    dialog.criticalIcon = showsCriticalIcon(box);
    dialog.modal = box.isModal();
    dialog.overrideCursor = QGuiApplication::overrideCursor() != nullptr;
    QAbstractButton* answer = nullptr;
    for (QPushButton* button : box.findChildren<QPushButton*>()) {
        dialog.buttons << button->text();
        if (button->isDefault()) {
            dialog.defaultButton = button->text();
        }
        // The text must match exactly, including any & that marks a shortcut.
        if (button->text() == m_answer) {
            answer = button;
        }
    }
    m_seen.push_back(dialog);
    if (m_onAnswer) {
        m_onAnswer(dialog);
    }
    if (answer != nullptr) {
        answer->click();
    } else {
        // With no matching button the dialog is still dismissed, so its event loop does not keep
        // the test waiting.
        box.reject();
    }
}

} // namespace gridora::test
