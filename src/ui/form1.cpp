#include "form1.h"

#include "event_delivery.h"
#include "matrix_generator.h"
#include "tile_draw.h"
#include "ui_form1.h"
#include "wait_cursor.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <string>

TForm1* Form1 = nullptr;

namespace {

// uic applies only the size of a top-level form, not its position.
constexpr QPoint kDesignedPosition(453, 66);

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

} // namespace

TForm1::TForm1(TForm1*& reference, gridora::ui::EventDelivery& delivery)
    : QMainWindow(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
      m_reference(reference, this), m_ui(std::make_unique<Ui::TForm1>()), m_delivery(delivery)
{
    m_ui->setupUi(this);
    setGeometry(QRect(kDesignedPosition, size()));

    // Labels take the width of their text in the font at hand.
    for (QLabel* label : {m_ui->Label1, m_ui->Label2, m_ui->Label3, m_ui->Label4, m_ui->Label5}) {
        label->adjustSize();
    }

    // The button acts on Enter when the key is released, and only for a
    // press it saw itself: the Enter that closed a dialog does not count.
    // Arrow keys, which a Qt button would take to move the focus, do nothing.
    m_ui->Button1->installEventFilter(this);
    // A field keeps its text unselected when the keyboard brings the focus in.
    for (QLineEdit* field : {m_ui->Edit1, m_ui->Edit2, m_ui->Edit3}) {
        field->installEventFilter(this);
    }

    // F10 opens the menu, as elsewhere on the desktop.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { m_ui->MainMenu1->setActiveAction(m_ui->MenuItem1->menuAction()); });
}

TForm1::~TForm1()
{
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::Button1Click()
{
    m_delivery.deliver([this] {
        const std::string width = m_ui->Edit1->text().toStdString();
        const std::string length = m_ui->Edit2->text().toStdString();
        const std::string tiles = m_ui->Edit3->text().toStdString();
        const gridora::ui::WaitCursor busy;
        gridora::generateMatrix({width, length, tiles}, gridora::processTileDraw());
    });
}

void TForm1::MenuItem2Click()
{
    m_delivery.deliver([this] { close(); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closeAccepted();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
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
    if (watched == m_ui->Button1) {
        switch (event->type()) {
        case QEvent::KeyPress:
            // Arrows act inside a control and never move the focus.
            if (isArrowKey(event)) {
                return true;
            }
            if (isEnterKey(event)) {
                if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                    m_enterPressedOnButton = true;
                }
                return true;
            }
            break;
        case QEvent::KeyRelease:
            if (isEnterKey(event) && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                const bool press = std::exchange(m_enterPressedOnButton, false);
                if (press) {
                    m_ui->Button1->click();
                }
                return true;
            }
            break;
        case QEvent::FocusOut:
            m_enterPressedOnButton = false;
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
