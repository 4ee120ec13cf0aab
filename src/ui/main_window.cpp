// SPDX-License-Identifier: MIT

#include "ui/main_window.h"

#include "app/generation.h"
#include "app/main_form.h"
#include "app/product.h"
#include "app/window_layout.h"
#include "ui/event_delivery.h"
#include "ui/wait_cursor.h"
#include "ui_main_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <string>
#include <string_view>

namespace gridora::ui {
namespace {

bool isArrowKey(const QEvent* event)
{
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isEnterKey(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           key->modifiers() == Qt::NoModifier;
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect toQRect(const Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

// The form's places and texts, the same for every front end.
void applyForm(QMainWindow& window, Ui::MainWindow& ui)
{
    window.setWindowTitle(fromUtf8(kProductName));
    ui.pages->setGeometry(toQRect(kPagesRect));
    ui.pages->setTabText(0, fromUtf8(kGeneratePageTitle));
    ui.pages->setTabText(1, fromUtf8(kAboutPageTitle));
    const auto apply = [](auto* widget, const FormControl& control) {
        widget->setGeometry(toQRect(control.rect));
        widget->setText(fromUtf8(control.text));
    };
    apply(ui.widthEdit, kWidthEdit);
    apply(ui.lengthEdit, kLengthEdit);
    apply(ui.tilesEdit, kTilesEdit);
    apply(ui.generateButton, kGenerateButton);
    apply(ui.widthLabel, kWidthLabel);
    apply(ui.lengthLabel, kLengthLabel);
    apply(ui.tilesLabel, kTilesLabel);
    ui.nameLabel->setGeometry(toQRect(kNameLabelRect));
    ui.nameLabel->setText(fromUtf8(kAboutName));
    ui.webAddressLabel->setGeometry(toQRect(kWebAddressLabelRect));
    ui.webAddressLabel->setText(fromUtf8(kWebAddress));
    ui.fileMenu->setTitle(fromUtf8(kFileMenuTitle));
    ui.exitAction->setText(fromUtf8(kExitCommandTitle));
}

} // namespace

MainWindow::MainWindow(EventDelivery& delivery)
    : QMainWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::MainWindow>()), m_delivery(delivery)
{
    m_ui->setupUi(this);
    applyForm(*this, *m_ui);
    const QRect designed = toQRect(kMainWindowArea);
    setFixedSize(designed.size());
    setGeometry(designed);

    // Labels take the width of their text in the font at hand.
    for (QLabel* label : {m_ui->widthLabel, m_ui->lengthLabel, m_ui->tilesLabel, m_ui->nameLabel,
                          m_ui->webAddressLabel}) {
        label->adjustSize();
    }

    // The button acts on Enter when the key is released, and only for a
    // press it saw itself: the Enter that closed a dialog does not count.
    // Arrow keys, which a Qt button would take to move the focus, do nothing.
    m_ui->generateButton->installEventFilter(this);
    // A field keeps its text unselected when the keyboard brings the focus in.
    for (QLineEdit* field : {m_ui->widthEdit, m_ui->lengthEdit, m_ui->tilesEdit}) {
        field->installEventFilter(this);
    }

    // F10 opens the menu, as elsewhere on the desktop.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { m_ui->mainMenu->setActiveAction(m_ui->fileMenu->menuAction()); });
}

MainWindow::~MainWindow() = default;

void MainWindow::generate()
{
    m_delivery.deliver([this] {
        const std::string rows = m_ui->widthEdit->text().toStdString();
        const std::string columns = m_ui->lengthEdit->text().toStdString();
        const std::string tiles = m_ui->tilesEdit->text().toStdString();
        // A failure unwinds past the cursor before the dialog shows.
        const WaitCursor busy;
        generateOnClick({rows, columns, tiles});
    });
}

void MainWindow::closeWindow()
{
    m_delivery.deliver([this] { close(); });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closeAccepted();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched) != nullptr) {
        // A line edit selects all when tabbed into; as any other focus it does not.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason) {
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(watched, &plain);
            return true;
        }
    }
    if (watched == m_ui->generateButton) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Arrows act inside a control and never move the focus.
            if (isArrowKey(event)) {
                return true;
            }
            if (isEnterKey(event)) {
                m_enterKey.pressed(static_cast<QKeyEvent*>(event)->isAutoRepeat());
                return true;
            }
            break;
        case QEvent::KeyRelease:
            if (isEnterKey(event) && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                if (m_enterKey.released(false)) {
                    m_ui->generateButton->click();
                }
                return true;
            }
            break;
        case QEvent::FocusOut:
            m_enterKey.focusLost();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace gridora::ui
