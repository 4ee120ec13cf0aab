// SPDX-License-Identifier: MIT

#include "ui/error_dialog.h"

#include "generator/failures.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMargins>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace gridora::ui {
namespace {

constexpr std::string_view kIgnoreSentence = "Press OK to ignore and risk data corruption.";
constexpr std::string_view kKillSentence = "Press Cancel to kill the program.";

// U+2068 FIRST STRONG ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, in UTF-8.
constexpr std::string_view kIsolateStart = "\xE2\x81\xA8";
constexpr std::string_view kIsolateEnd = "\xE2\x81\xA9";

// The message may take at most these parts of the screen's available area;
// the rest scrolls.
constexpr int kMaxWidthDivisor = 2;
constexpr int kMaxHeightNumerator = 2;
constexpr int kMaxHeightDenominator = 3;

bool isValidUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    static_cast<void>(
        decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
    return !decoder.hasError();
}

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
QMargins frameMarginsOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    if (!frame.contains(client)) {
        return {};
    }
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The frame of another shown window of this program, if one has a frame: the
// window manager most likely frames the dialog the same way.
QMargins likelyFrameMargins(const QWidget& dialog)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* window : windows) {
        if (window != &dialog && window->isVisible()) {
            if (const QMargins margins = frameMarginsOf(*window); !margins.isNull()) {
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
    view->document()->setTextWidth(width);
    auto height = static_cast<int>(view->document()->size().height()) + 2;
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
                               Qt::WindowCloseButtonHint)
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
        layout->addWidget(makeMessageView(text, this), 0, 1);
        layout->addWidget(buttons, 1, 0, 1, 2);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        ok->setFocus();

        m_frameWatch.setInterval(kFramePollMilliseconds);
        connect(&m_frameWatch, &QTimer::timeout, this, [this] { lookForFrame(); });
    }

protected:
    // The dialog settles its size only as it is shown, so it is placed then,
    // before it is mapped, in the frame the program's other windows have, so
    // that the window manager puts it centred straight away. Its own frame
    // becomes known a little later, without an event of its own, and the
    // window manager may still place the dialog itself after that. So the
    // dialog looks for a while and is placed again in its own frame until it
    // has sat centred for a few looks.
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        m_margins = likelyFrameMargins(*this);
        m_lastLook = {};
        centre();
        m_framePolls = 0;
        m_centredPolls = 0;
        m_frameWatch.start();
    }

    void hideEvent(QHideEvent* event) override
    {
        m_frameWatch.stop();
        QDialog::hideEvent(event);
    }

private:
    static constexpr int kFramePollMilliseconds = 20;
    static constexpr int kFramePolls = 100;
    // Looks in a row at the centre before the dialog counts as placed; after
    // that, where the user moves it is where it stays.
    static constexpr int kCentredPolls = 3;

    void lookForFrame()
    {
        if (++m_framePolls >= kFramePolls) {
            m_frameWatch.stop();
            return;
        }
        // While Qt learns the frame it can report one that is not yet right,
        // for a look or until the dialog next moves: a frame counts once two
        // looks in a row agree on it. Qt can also have the frame's size before
        // its sides, so a frame as large as the likely one leaves that one be.
        const QMargins look = frameMarginsOf(*this);
        const bool known = !look.isNull() && look == m_lastLook;
        m_lastLook = look;
        if (!known) {
            return;
        }
        if (extent(look) != extent(m_margins)) {
            m_margins = look;
        }
        if (geometry() != centredPlace()) {
            m_centredPolls = 0;
            centre();
        } else if (++m_centredPolls >= kCentredPolls) {
            m_frameWatch.stop();
        }
    }

    // How much wider and taller a frame makes the window.
    [[nodiscard]] static QSize extent(const QMargins& margins)
    {
        return {margins.left() + margins.right(), margins.top() + margins.bottom()};
    }

    // Centred, and wholly inside the available area.
    [[nodiscard]] QRect centredFrame() const
    {
        const QRect area = availableArea();
        QRect frame = geometry().marginsAdded(m_margins);
        frame.moveCenter(area.center());
        frame.moveLeft(std::max(frame.left(), area.left()));
        frame.moveTop(std::max(frame.top(), area.top()));
        return frame;
    }

    // Where the client area goes for its frame to be centred. The dialog is
    // placed by its client area, so that the frame lands where it is meant
    // to also while Qt itself does not know the frame.
    [[nodiscard]] QRect centredPlace() const { return centredFrame().marginsRemoved(m_margins); }

    void centre() { setGeometry(centredPlace()); }

    QTimer m_frameWatch;
    // The frame as last known: its own, or else the likely one.
    QMargins m_margins;
    QMargins m_lastLook;
    int m_framePolls = 0;
    int m_centredPolls = 0;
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

std::string shownMessage(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ConversionError& conversion) {
        std::string isolated;
        isolated.reserve(conversion.text().size() + kIsolateStart.size() + kIsolateEnd.size());
        isolated += kIsolateStart;
        isolated += conversion.text();
        isolated += kIsolateEnd;
        return invalidIntegerMessage(isolated);
    } catch (const std::exception& other) {
        return other.what();
    } catch (...) {
        return {};
    }
}

ErrorAnswer showErrorDialog(const QString& title, std::string_view message)
{
    ErrorDialog dialog(
        title, QString::fromStdString(errorDialogText(message)).replace(QChar('\r'), QChar('\n')));
    return dialog.exec() == QDialog::Accepted ? ErrorAnswer::Ignore : ErrorAnswer::Kill;
}

} // namespace gridora::ui
