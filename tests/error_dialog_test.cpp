// SPDX-License-Identifier: MIT

#include "app/error_message.h"
#include "core/failures.h"
#include "support/dialog_answerer.h"
#include "support/widget_watcher.h"
#include "ui/error_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

using gridora::CaughtFailure;
using gridora::ErrorAnswer;
using gridora::shownMessage;
using gridora::test::DialogAnswerer;
using gridora::test::ErrorDialogWatcher;
using gridora::ui::fromLocale;

namespace {

// The message as the dialog words it, closing full stop included, without opening one. fromLocale
// is the converter for bytes that are not UTF-8.
std::string dialogMessage(std::string_view message)
{
    return gridora::dialogMessage(message, fromLocale);
}

// The dialog for a failure's message, as the application shows it.
ErrorAnswer showErrorDialog(const QString& title, std::string_view message)
{
    return gridora::ui::showErrorDialog(title, gridora::errorDialogText(message, fromLocale));
}

// Where the dialog and its message were while it was open.
struct ShownGeometry {
    // The frame includes the title bar and borders, so checking it against screen covers the whole
    // window.
    QRect frame;
    QRect screen;
    QString text;
    bool scrolls = false;
    // The scroll bar's maximum: 0 when the whole text fits in the view.
    int scrollRange = 0;
    bool linesFitTheWidth = false;
};

// Shows the dialog for message, measures it once it is up, and answers OK.
ShownGeometry measure(const std::string& message)
{
    ShownGeometry shown;
    // Set up before the dialog is shown: showErrorDialog returns only once it is answered, so
    // nothing after that call could reach the open dialog. The callback fills shown, which is
    // complete by the time the call returns.
    const ErrorDialogWatcher watcher([&](QDialog& dialog) {
        shown.frame = dialog.frameGeometry();
        shown.screen = QGuiApplication::primaryScreen()->availableGeometry();
        const auto* view = dialog.findChild<QTextEdit*>(QStringLiteral("message"));
        QVERIFY(view != nullptr);
        shown.text = view->toPlainText();
        shown.scrolls = view->verticalScrollBar()->isVisible();
        shown.scrollRange = view->verticalScrollBar()->maximum();
        // idealWidth is the width the laid-out text really takes. If it exceeded the viewport, the
        // end of a line would be out of sight.
        shown.linesFitTheWidth = view->document()->idealWidth() <= view->viewport()->width();
        dialog.accept();
    });
    static_cast<void>(showErrorDialog(QStringLiteral("t"), message));
    return shown;
}

// The horizontal position of each character of line, laid out left to right
// as the dialog lays out its message.
QList<qreal> visualPositions(const QString& line)
{
    QTextLayout layout(line, QApplication::font());
    QTextOption option;
    // Fixes the direction of the whole line. Left to itself, Qt would take it from the first
    // letter with a direction of its own, which here can be the typed Hebrew or Arabic one.
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine row = layout.createLine();
    // Wide enough that nothing wraps, so a single QTextLine holds every character and the
    // positions can be compared.
    row.setLineWidth(100000);
    layout.endLayout();
    QList<qreal> positions;
    for (int i = 0; i < line.size(); ++i) {
        // i counts characters in the order they are stored, so positions rise along left-to-right
        // text and fall along right-to-left text.
        positions << row.cursorToX(i);
    }
    return positions;
}

} // namespace

// QTEST_MAIN runs the private slots as tests. A slot ending in _data fills a table, and the slot
// named like it runs once for each row. The dialogs block until answered, so a helper is set up
// beforehand: DialogAnswerer presses the named button, and ErrorDialogWatcher runs a callback on
// the open dialog.
class ErrorDialogTest : public QObject {
    Q_OBJECT

private slots:
    void invalidUtf8IsConvertedFromTheLocale()
    {
        // The bytes FF and FE occur nowhere in valid UTF-8, so this text cannot pass through
        // unconverted.
        const std::string shown = dialogMessage("\"\xFF\xFE\" is an invalid integer");
        QStringDecoder decoder(QStringDecoder::Utf8);
        static_cast<void>(decoder.decode(QByteArrayView(shown.data(), qsizetype(shown.size()))));
        // Decoding the result is the test that it is valid UTF-8. Which characters stand for the
        // two bytes depends on the locale, so only the words after them are compared.
        QVERIFY(!decoder.hasError());
        QVERIFY(shown.ends_with("\" is an invalid integer."));
    }

    void dialogShowsCaptionIconButtonsAndPlainText()
    {
        DialogAnswerer answerer(QStringLiteral("&OK"));
        const ErrorAnswer answer =
            showErrorDialog(QStringLiteral("gridora"), "\"<img src=x>\" is an invalid integer");
        QCOMPARE(answer, ErrorAnswer::Ignore);
        QCOMPARE(answerer.seen().size(), std::size_t{1});
        const auto& seen = answerer.seen().front();
        QCOMPARE(seen.title, QStringLiteral("gridora"));
        QVERIFY(seen.criticalIcon);
        QCOMPARE(seen.buttons, QStringList({"&OK", "Cancel"}));
        QCOMPARE(seen.defaultButton, QStringLiteral("&OK"));
        QVERIFY(seen.modal);
        // The tag must appear as typed. A view that read the message as rich text would take it
        // for an image and lose the characters.
        QCOMPARE(seen.text,
                 QStringLiteral("\"<img src=x>\" is an invalid integer.\n\nPress OK to ignore and "
                                "risk data corruption.\nPress Cancel to kill the program."));
    }

    // The dialog for "abc" typed into a field: the text exactly, with no
    // invisible character. Ctrl+C copies it whole wherever the focus is, and
    // only what is selected where part of it is.
    void fieldTextIsShownAsTypedAndCopied_data()
    {
        // focus names the state to bring the dialog into, copies the text the clipboard must then
        // hold.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("copies");
        const QString whole = QStringLiteral("\"abc\" is an invalid integer.\n\nPress OK to "
                                             "ignore and risk data corruption.\nPress Cancel "
                                             "to kill the program.");
        QTest::newRow("the default button") << QStringLiteral("button") << whole;
        QTest::newRow("the text, clicked") << QStringLiteral("click") << whole;
        QTest::newRow("a word of the text selected")
            << QStringLiteral("select") << QStringLiteral("abc");
    }

    void fieldTextIsShownAsTypedAndCopied()
    {
        QFETCH(QString, focus);
        QFETCH(QString, copies);
        // A known text, so a Ctrl+C that copies nothing is noticed whatever the clipboard held
        // before.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QString shown;
        QString copied;
        const ErrorDialogWatcher watcher([&](QDialog& dialog) {
            auto* view = dialog.findChild<QTextEdit*>(QStringLiteral("message"));
            QVERIFY(view != nullptr);
            shown = view->toPlainText();
            if (focus == QStringLiteral("click")) {
                // A click gives the text the focus but selects nothing, so the whole message is
                // still what has to be copied.
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
                QCOMPARE(QApplication::focusWidget(), view);
            } else if (focus == QStringLiteral("select")) {
                view->setFocus();
                QTextCursor cursor = view->textCursor();
                // Positions lie between characters: from 1, after the opening quote, to 4, before
                // the closing one, selects abc.
                cursor.setPosition(1);
                cursor.setPosition(4, QTextCursor::KeepAnchor);
                view->setTextCursor(cursor);
            }
            // For the "button" row nothing was moved, so the key goes where the opened dialog put
            // the focus; the dialog itself stands in if no widget has it.
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target != nullptr ? target : &dialog, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->text();
            dialog.accept();
        });
        static_cast<void>(
            showErrorDialog(QStringLiteral("t"),
                            shownMessage(CaughtFailure{"\"abc\" is an invalid integer", "abc"})));
        // Compared in full, so any direction mark put around abc would fail here.
        // typedTextCannotReorderTheMessage covers the texts that can disturb the order.
        QCOMPARE(shown, QStringLiteral("\"abc\" is an invalid integer.\n\nPress OK to ignore and "
                                       "risk data corruption.\nPress Cancel to kill the program."));
        QCOMPARE(copied, copies);
    }

    void shortMessageHugsItsText()
    {
        QRect client;
        QRect view;
        QRect icon;
        QRect buttons;
        int textHeight = 0;
        int spacing = 0;
        const ErrorDialogWatcher watcher([&](QDialog& dialog) {
            // The area without the window frame. Only its height is used below.
            client = dialog.geometry();
            const auto* message = dialog.findChild<QTextEdit*>(QStringLiteral("message"));
            QVERIFY(message != nullptr);
            view = message->geometry();
            textHeight = static_cast<int>(message->document()->size().height());
            icon = dialog.findChild<QLabel*>(QStringLiteral("icon"))->geometry();
            buttons = dialog.findChild<QDialogButtonBox*>()->geometry();
            spacing = dialog.layout()->spacing();
            dialog.accept();
        });
        static_cast<void>(showErrorDialog(QStringLiteral("t"), "\"abc\" is an invalid integer"));
        // The message view holds its text and no more, and the buttons
        // follow the taller of the icon and the text after one spacing.
        QVERIFY(view.height() <= textHeight + 4);
        const int content = std::max(view.bottom(), icon.bottom());
        QVERIFY2(buttons.top() - content <= spacing + 2, "no blank band above the buttons");
        // QRect::bottom() is top + height - 1, so height() - 1 is the matching last row of the
        // dialog. With a spacing of 6, up to 24 pixels may lie below the buttons.
        QVERIFY2(client.height() - 1 - buttons.bottom() <= 2 * spacing + 12, "nothing below them");
    }

    void cancelKills()
    {
        DialogAnswerer answerer(QStringLiteral("Cancel"));
        // The dialog only reports the choice: Kill is a returned value, and this process goes on.
        QCOMPARE(showErrorDialog(QStringLiteral("t"), "m"), ErrorAnswer::Kill);
    }

    void keysAnswerTheDialog_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<ErrorAnswer>("answer");
        QTest::newRow("Enter is OK") << int(Qt::Key_Return) << ErrorAnswer::Ignore;
        QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << ErrorAnswer::Kill;
    }

    void keysAnswerTheDialog()
    {
        QFETCH(int, key);
        QFETCH(ErrorAnswer, answer);
        QRect frame;
        QRect screen;
        const ErrorDialogWatcher watcher([&](QDialog& box) {
            frame = box.frameGeometry();
            screen = QGuiApplication::primaryScreen()->availableGeometry();
            QWidget* focus = QApplication::focusWidget();
            // The key itself closes the dialog, so there is no accept() here, and the geometry has
            // to be read before it.
            QTest::keyClick(focus != nullptr ? focus : &box, Qt::Key(key));
        });
        QCOMPARE(showErrorDialog(QStringLiteral("t"), "Access denied"), answer);
        // Centred on the screen, give or take a pixel of rounding.
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 1);
    }

    void longMessagesStayInsideTheScreenAndScroll_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("one line") << 40 << false;
        // A run of digits has no blank to wrap at, so its lines fit the width only if they may
        // break inside the number.
        QTest::newRow("5000 digits, no blank") << 5000 << true;
        QTest::newRow("the field's limit") << 32767 << true;
    }

    void longMessagesStayInsideTheScreenAndScroll()
    {
        QFETCH(int, digits);
        QFETCH(bool, scrolls);
        const std::string field(static_cast<std::size_t>(digits), '7');
        // The x after the digits makes the field text no integer at any length.
        const std::string message = gridora::invalidIntegerMessage(field + "x");
        const ShownGeometry shown = measure(message);
        QVERIFY2(shown.screen.contains(shown.frame), "wholly inside the available area");
        QVERIFY(qAbs(shown.frame.center().x() - shown.screen.center().x()) <= 1);
        QVERIFY(qAbs(shown.frame.center().y() - shown.screen.center().y()) <= 1);
        // Every character is there to be read, the field text unchanged.
        QVERIFY(shown.text.startsWith(QString::fromStdString(message) + ".\n\n"));
        QVERIFY2(shown.linesFitTheWidth, "no line runs past the right edge");
        QCOMPARE(shown.scrolls, scrolls);
        // Must agree with the visible bar: text beyond the view without a bar fails, and so does a
        // bar with nothing to scroll.
        QCOMPARE(shown.scrollRange > 0, scrolls);
    }

    void typedTextCannotReorderTheMessage_data()
    {
        QTest::addColumn<QString>("field");
        // U+202E forces the characters after it to run right to left, digits included. Left open,
        // it would also reverse the closing quote and the words behind it.
        QTest::newRow("right-to-left override") << QStringLiteral("\u202E1235");
        QTest::newRow("hebrew") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD 12");
        QTest::newRow("arabic") << QStringLiteral("\u0633\u0644\u0627\u0645");
    }

    void typedTextCannotReorderTheMessage()
    {
        QFETCH(QString, field);
        const std::string text = field.toStdString();
        const QString line = QString::fromStdString(
            dialogMessage(shownMessage({gridora::invalidIntegerMessage(text), text})));
        const QList<qreal> x = visualPositions(line);
        // The first and the last quote are the message's own, as no field text here contains one.
        const qsizetype open = line.indexOf(QChar('"'));
        const qsizetype close = line.lastIndexOf(QChar('"'));
        const qsizetype is = line.indexOf(QStringLiteral(" is an"));
        // Outside the quotes the words run left to right, after the field text.
        QVERIFY(x[open] < x[open + 1]);
        // is points at the blank before the word, so is + 1 is the word's first letter.
        QVERIFY(x[close] < x[is + 1]);
        // Ends one character early, because each step also reads the position after it.
        for (qsizetype i = is + 1; i + 1 < line.size(); ++i) {
            QVERIFY2(x[i] < x[i + 1], qPrintable(QString::number(i)));
        }
        // And the whole field text lies between the quotes.
        for (qsizetype i = open + 1; i < close; ++i) {
            // Only the bounds are checked, not the order: right-to-left text rightly runs the
            // other way between the quotes.
            QVERIFY(x[i] >= x[open] && x[i] <= x[close]);
        }
    }
};

// Makes the QApplication that the dialogs need and runs the slots. The .moc file is included below
// because the Q_OBJECT class stands in this source file, and the generated code has to see its
// definition.
QTEST_MAIN(ErrorDialogTest)
#include "error_dialog_test.moc"
