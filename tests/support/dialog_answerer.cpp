#include "dialog_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace gridora::test {

DialogAnswerer::DialogAnswerer(QString answer) : m_answer(std::move(answer))
{
    connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::look);
    m_timer.start(10);
}

void DialogAnswerer::look()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    SeenDialog dialog;
    dialog.title = box->windowTitle();
    dialog.text = box->text();
    if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        dialog.labelFormat = label->textFormat();
    }
    dialog.icon = box->icon();
    dialog.modal = box->isModal();
    dialog.overrideCursor = QGuiApplication::overrideCursor() != nullptr;
    QAbstractButton* answer = nullptr;
    for (QAbstractButton* button : box->buttons()) {
        dialog.buttons << button->text();
        if (button->text() == m_answer) {
            answer = button;
        }
    }
    if (box->defaultButton() != nullptr) {
        dialog.defaultButton = box->defaultButton()->text();
    }
    if (box->escapeButton() != nullptr) {
        dialog.escapeButton = box->escapeButton()->text();
    }
    m_seen.push_back(dialog);
    if (m_onAnswer) {
        m_onAnswer(dialog);
    }
    if (answer != nullptr) {
        answer->click();
    } else {
        box->reject();
    }
}

} // namespace gridora::test
