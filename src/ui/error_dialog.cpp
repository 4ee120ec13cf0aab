// SPDX-License-Identifier: MIT

#include "ui/error_dialog.h"

#include "app/dialog_placement.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace gridora::ui {
namespace {

// The message may take at most these parts of the screen's available area;
// the rest scrolls.
constexpr int kMaxWidthDivisor = 2;
constexpr int kMaxHeightNumerator = 2;
constexpr int kMaxHeightDenominator = 3;

QRect availableArea()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        return screen->availableGeometry();
    }
    return {0, 0, 640, 480};
}

// What a window manager's frame adds around a window; none when it has no
// frame, or its frame is not known yet. For a moment while Qt learns the
// frame, it can report one that does not even hold the window.
Margins frameMarginsOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    if (!frame.contains(client)) {
        return {};
    }
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

Rect rectOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect qRectOf(const Rect& rect)
{
    return {rect.left, rect.top, rect.width, rect.height};
}

// The frame of another shown window of this program, if one has a frame: the
// window manager most likely frames the dialog the same way.
Margins likelyFrameMargins(const QWidget& dialog)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window != &dialog && window->isVisible()) {
            if (const Margins margins = frameMarginsOf(*window); !margins.isNull()) {
                return margins;
            }
        }
    }
    return {};
}

// The message as read-only text that wraps at any character where no blank
// serves, always laid out left to right.
QTextEdit* makeMessageView(const QString& text, QWidget* parent)
{
    auto* view = new QTextEdit(parent);
    view->setObjectName(QStringLiteral("message"));
    view->setReadOnly(true);
    view->setAcceptRichText(false);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::ClickFocus);
    view->setLayoutDirection(Qt::LeftToRight);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setLineWrapMode(QTextEdit::WidgetWidth);
    QTextOption option = view->document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view->document()->setDefaultTextOption(option);
    view->setPlainText(text);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    view->setPalette(palette);

    // As wide as its longest line, as tall as its text, both within the
    // screen; what does not fit scrolls.
    const QRect area = availableArea();
    const int maxWidth = area.width() / kMaxWidthDivisor;
    const int maxHeight = area.height() * kMaxHeightNumerator / kMaxHeightDenominator;
    const QFontMetrics metrics(view->font());
    const int margins = 2 * static_cast<int>(view->document()->documentMargin()) + 2;
    int widest = 0;
    for (const QString& line : text.split(QChar('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    int width = std::min(widest + margins, maxWidth);
    // Measured on a copy: the view lays its own document out again at its
    // viewport's width, which until it is shown is a default one, and would
    // leave the view as tall as the text is at that width.
    const std::unique_ptr<QTextDocument> measured(view->document()->clone());
    measured->setDefaultFont(view->font());
    measured->setTextWidth(width);
    auto height = static_cast<int>(measured->size().height()) + 2;
    if (height > maxHeight) {
        width += view->verticalScrollBar()->sizeHint().width();
        height = maxHeight;
    }
    view->setFixedSize(width, height);
    return view;
}

class ErrorDialog final : public QDialog {
public:
    // A fixed dialog frame with a close button only.
    ErrorDialog(const QString& title, const QString& text)
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint),
          m_text(text)
    {
        setObjectName(QStringLiteral("ErrorDialog"));
        setWindowTitle(title);
        setModal(true);
        setWindowModality(Qt::ApplicationModal);

        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("icon"));
        const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()
                            ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                            .pixmap(iconSize, iconSize));
        icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

        auto* buttons = new QDialogButtonBox(this);
        QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
        QPushButton* cancel =
            buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
        ok->setDefault(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

        auto* layout = new QGridLayout(this);
        layout->addWidget(icon, 0, 0);
        QTextEdit* view = makeMessageView(text, this);
        view->installEventFilter(this);
        layout->addWidget(view, 0, 1);
        layout->addWidget(buttons, 1, 0, 1, 2);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        ok->setFocus();

        m_frameWatch.setInterval(kFramePollMilliseconds);
        connect(&m_frameWatch, &QTimer::timeout, this, [this] { lookForFrame(); });
    }

protected:
    // The dialog settles its size only as it is shown, so it is placed then,
    // before it is mapped, in the frame the program's other windows have, so
    // that the window manager puts it centred straight away; the frame watch
    // then places it again in its own frame. QDialog's own placement does
    // not serve: it centres on the parent window, of which the error dialog
    // has none, and it reckons with a frame only once Qt knows it, which
    // under some window managers is after the dialog is mapped, or never.
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        m_watch = FrameWatch(likelyFrameMargins(*this));
        place(centredClientRect(rectOf(availableArea()), {width(), height()}, m_watch.margins()));
        m_frameWatch.start();
    }

    void hideEvent(QHideEvent* event) override
    {
        m_frameWatch.stop();
        QDialog::hideEvent(event);
    }

    // Ctrl+C copies the whole text, as the platforms' message boxes do;
    // inside the message view it copies what is selected there, and the
    // whole text where nothing is (a click puts the view's cursor there).
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            copyWholeText();
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* view = qobject_cast<QTextEdit*>(watched);
        if (view != nullptr && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
            !view->textCursor().hasSelection()) {
            copyWholeText();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    static constexpr int kFramePollMilliseconds = 20;

    void copyWholeText() const { QGuiApplication::clipboard()->setText(m_text); }

    void lookForFrame()
    {
        const FrameWatch::Look look =
            m_watch.look(frameMarginsOf(*this), rectOf(geometry()), rectOf(availableArea()));
        switch (look.step) {
        case FrameWatch::Step::Wait:
            break;
        case FrameWatch::Step::Place:
            place(look.place);
            break;
        case FrameWatch::Step::Stop:
            m_frameWatch.stop();
            break;
        }
    }

    void place(const Rect& client) { setGeometry(qRectOf(client)); }

    QString m_text;
    QTimer m_frameWatch;
    FrameWatch m_watch{Margins{}};
};

} // namespace

std::string fromLocale(std::string_view text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

ErrorAnswer showErrorDialog(const QString& title, std::string_view text)
{
    ErrorDialog dialog(title, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                                  .replace(QChar('\r'), QChar('\n')));
    return dialog.exec() == QDialog::Accepted ? ErrorAnswer::Ignore : ErrorAnswer::Kill;
}

} // namespace gridora::ui
