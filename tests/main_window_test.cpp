// SPDX-License-Identifier: MIT

#include "app/generation.h"
#include "app/window_layout.h"
#include "core/version.h"
#include "support/dialog_answerer.h"
#include "support/scratch_dir.h"
#include "ui/application.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>

using gridora::test::DialogAnswerer;
using gridora::test::readFile;
using gridora::test::ScratchDir;
using gridora::ui::Application;

// The designed rectangle, as Qt has it.
const QRect kMainWindowGeometry(gridora::kMainWindowArea.left, gridora::kMainWindowArea.top,
                                gridora::kMainWindowArea.width, gridora::kMainWindowArea.height);
using gridora::ui::MainWindow;

namespace {

// Borrowed pointer to the main window of the running test. init sets it from m_app and cleanup
// clears it, so it and child() may be used only between the two.
MainWindow* window = nullptr;

// Looks a widget up by object name below the window, at any depth. The template argument filters
// by type as well, so child<QWidget> finds any kind of widget while child<QLabel> skips a
// non-label of that name. The result is never null, because a failed lookup ends the process.
template <typename Widget> Widget* child(const char* name)
{
    auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
    // The QVERIFY macros return without a value when they fail, so they cannot be used in a
    // function that returns a pointer. qFatal stops the run and names the missing widget instead.
    if (widget == nullptr) {
        qFatal("no %s in the window", name);
    }
    return widget;
}

QString productName()
{
    // The version is passed with its length, so the text need not end in a null character.
    return QStringLiteral("Gridora %1 Lite")
        .arg(QString::fromUtf8(gridora::kVersion.data(), qsizetype(gridora::kVersion.size())));
}

// True for a directory of that name too, not just for a written file.
bool matrixExists()
{
    return std::filesystem::exists(gridora::kMatrixFileName);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init and cleanup around each
// test function and each data row. Directory, Application and window are new every time, but the
// number sequence behind the button belongs to the process and carries on from test to test. That
// makes the order of the tests part of their meaning.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // exitAndCloseEndTheProgramWithoutAFile calls init a second time with no cleanup between.
        // emplace then destroys the old directory before it makes the new one, while the next line
        // builds the new Application before the old one goes.
        m_dir.emplace();
        m_app = std::make_unique<Application>(*qApp);
        m_app->createMainWindow();
        window = m_app->mainWindow();
        window->show();
        QApplication::setActiveWindow(window);
        // Without an active window QApplication::focusWidget() is null, and the keyboard tests
        // would have nothing to send keys to.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void cleanup()
    {
        // The Application goes before the directory it worked in, and the pointer to its window is
        // cleared before another test can use it.
        m_app.reset();
        window = nullptr;
        m_dir.reset();
    }

    // One row per named control, each run as a test of its own with a new window. For edits and
    // buttons the whole rectangle is compared; for labels only its top left corner.
    void treeNamesAndTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("widthEdit") << "widthEdit"
                                   << "QLineEdit"
                                   << "0" << QRect(8, 8, 80, 23);
        QTest::newRow("lengthEdit") << "lengthEdit"
                                    << "QLineEdit"
                                    << "0" << QRect(8, 40, 80, 23);
        QTest::newRow("tilesEdit") << "tilesEdit"
                                   << "QLineEdit"
                                   << "0" << QRect(8, 72, 80, 23);
        QTest::newRow("generateButton") << "generateButton"
                                        << "QPushButton"
                                        << "Сотворить!" << QRect(8, 104, 224, 25);
        QTest::newRow("widthLabel") << "widthLabel"
                                    << "QLabel"
                                    << "Ширина карты" << QRect(112, 15, 84, 16);
        QTest::newRow("lengthLabel") << "lengthLabel"
                                     << "QLabel"
                                     << "Длинна карты" << QRect(112, 47, 81, 16);
        QTest::newRow("tilesLabel") << "tilesLabel"
                                    << "QLabel"
                                    << "Количество тайлов" << QRect(112, 79, 108, 16);
        QTest::newRow("nameLabel")
            << "nameLabel"
            << "QLabel" << productName() + " by Brastel" << QRect(12, 16, 161, 16);
        QTest::newRow("webAddressLabel") << "webAddressLabel"
                                         << "QLabel"
                                         << "https://gridora.example.org" << QRect(8, 40, 128, 16);
    }

    void treeNamesAndTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        auto* widget = window->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        // Compares the exact class, so a subclass of QLineEdit fails here although the casts below
        // would accept it. It also makes sure that one of the three branches runs.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(edit->text(), text);
            QCOMPARE(edit->geometry(), geometry);
            // 32767 is QLineEdit's own default limit. With no validator either, a field takes any
            // typed text, and bad numbers come to light only when the button is clicked.
            QCOMPARE(edit->maxLength(), 32767);
            QVERIFY(edit->validator() == nullptr);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
            QCOMPARE(button->geometry(), geometry);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), text);
            // Plain text keeps Qt from guessing that a text holding markup is rich text.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            // At the designed place, and wide enough for the whole text.
            QCOMPARE(label->pos(), geometry.topLeft());
            // Measured with the font the label really has, since text width differs between
            // platforms and a fixed pixel size would not hold.
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
            QVERIFY(label->height() >= label->fontMetrics().height());
        }
    }

    void windowFrameAndPages()
    {
        QCOMPARE(window->windowTitle(), productName());
        QCOMPARE(window->geometry(), kMainWindowGeometry);
        // Minimum and maximum both equal the designed size, so the user cannot resize the window.
        QCOMPARE(window->minimumSize(), kMainWindowGeometry.size());
        QCOMPARE(window->maximumSize(), kMainWindowGeometry.size());
        const Qt::WindowFlags flags = window->windowFlags();
        // Qt::Dialog is made of more than one bit and testFlag wants them all, so a plain
        // Qt::Window does not pass.
        QVERIFY(flags.testFlag(Qt::Dialog));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        auto* pages = child<QTabWidget>("pages");
        QCOMPARE(pages->geometry(), QRect(0, 0, 278, 200));
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("generatePage"));
        QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("aboutPage"));
        QCOMPARE(pages->tabText(0), QStringLiteral("Gridora"));
        QCOMPARE(pages->tabText(1), QStringLiteral("О Программе"));
        // Taller than the client area: its bottom is cut off by the window.
        QVERIFY(pages->mapTo(window, QPoint(0, pages->height())).y() > window->height());
        // Every control of the first page lies wholly inside the window.
        const QRect inside = window->rect();
        for (const char* name : {"widthEdit", "lengthEdit", "tilesEdit", "widthLabel",
                                 "lengthLabel", "tilesLabel", "generateButton"}) {
            QWidget* widget = child<QWidget>(name);
            // A widget's own geometry is relative to its parent page, so the corner is mapped to
            // window coordinates before it is compared with the window's rectangle.
            const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
            QVERIFY2(inside.contains(area), name);
        }
        // Direct children only, so that widgets nested deeper do not change the count. The two are
        // the labels that treeNamesAndTexts checks by name.
        const QList<QWidget*> aboutChildren =
            child<QWidget>("aboutPage")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(aboutChildren.size(), 2);
        for (QWidget* widget : aboutChildren) {
            QVERIFY(qobject_cast<QLabel*>(widget) != nullptr);
        }
    }

    void labelsNameTheirFields()
    {
        // The buddy is the widget a label speaks for: Qt hands it the focus for the label's
        // shortcut key and uses the label's text as its accessible name.
        QCOMPARE(child<QLabel>("widthLabel")->buddy(), child<QWidget>("widthEdit"));
        QCOMPARE(child<QLabel>("lengthLabel")->buddy(), child<QWidget>("lengthEdit"));
        QCOMPARE(child<QLabel>("tilesLabel")->buddy(), child<QWidget>("tilesEdit"));
    }

    void menuHoldsExitOnly()
    {
        auto* bar = child<QMenuBar>("mainMenu");
        QCOMPARE(window->menuBar(), bar);
        QCOMPARE(bar->actions().size(), 1);
        auto* file = child<QMenu>("fileMenu");
        QCOMPARE(bar->actions().first(), file->menuAction());
        QCOMPARE(file->title(), QStringLiteral("Файл"));
        QCOMPARE(file->actions().size(), 1);
        QCOMPARE(file->actions().first()->objectName(), QStringLiteral("exitAction"));
        QCOMPARE(file->actions().first()->text(), QStringLiteral("Выход"));
        // The menu bar's height comes out of the designed 182.
        QCOMPARE(bar->height() + window->centralWidget()->height(), kMainWindowGeometry.height());
    }

    void focusStartsOnTheTabRowAndTabCycles()
    {
        QWidget* tabRow = child<QTabWidget>("pages")->tabBar();
        QCOMPARE(QApplication::focusWidget(), tabRow);
        // The order Tab must follow from the tab row. The row itself comes last, which proves the
        // cycle closes and leaves the focus where the backward walk starts.
        const QList<QWidget*> forward = {child<QWidget>("widthEdit"), child<QWidget>("lengthEdit"),
                                         child<QWidget>("tilesEdit"),
                                         child<QWidget>("generateButton"), tabRow};
        for (QWidget* expected : forward) {
            // The key goes to whatever has the focus now, so a wrong stop fails at that step.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
            if (auto* field = qobject_cast<QLineEdit*>(expected)) {
                // QLineEdit by default selects its whole text when Tab brings the focus in, so
                // this holds only if the window undoes that.
                QVERIFY2(!field->hasSelectedText(), "no select-all on entry");
            }
        }
        const QList<QWidget*> backward = {child<QWidget>("generateButton"),
                                          child<QWidget>("tilesEdit"), child<QWidget>("lengthEdit"),
                                          child<QWidget>("widthEdit"), tabRow};
        for (QWidget* expected : backward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    void arrowsStayInTheirControl()
    {
        auto* pages = child<QTabWidget>("pages");
        QWidget* button = child<QWidget>("generateButton");
        button->setFocus();
        // A QPushButton normally lets arrow keys move the focus to a neighbouring control. Here
        // each of the four must leave it on the button.
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
            QTest::keyClick(button, key);
            QCOMPARE(QApplication::focusWidget(), button);
        }
        QVERIFY(!matrixExists());
        // On the tab row the arrows switch pages; there Tab has one stop.
        pages->tabBar()->setFocus();
        QTest::keyClick(pages->tabBar(), Qt::Key_Right);
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), pages->tabBar());
        // The second page holds only labels, which take no focus, and the controls of the hidden
        // page are skipped, so Tab comes back to the row.
        QTest::keyClick(pages->tabBar(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pages->tabBar());
        QTest::keyClick(pages->tabBar(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), pages->tabBar());
        QTest::keyClick(pages->tabBar(), Qt::Key_Left);
        QCOMPARE(pages->currentIndex(), 0);
    }

    // In an ordinary QDialog Enter can press a default button and Escape closes the dialog;
    // neither may happen here. The fields still hold "0", with which a click does write a file, so
    // a missing file proves that no click took place.
    void enterInAFieldOrOnTheTabRowDoesNothing()
    {
        for (const char* name : {"widthEdit", "tilesEdit"}) {
            QWidget* field = child<QWidget>(name);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            // Key_Return is the main Enter key and Key_Enter the one on the keypad; Qt reports
            // them as different keys.
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(field, Qt::Key_Escape);
        }
        QWidget* tabRow = child<QTabWidget>("pages")->tabBar();
        tabRow->setFocus();
        QTest::keyClick(tabRow, Qt::Key_Return);
        QVERIFY(!matrixExists());
        QVERIFY(window->isVisible());
        QVERIFY(!m_app->terminated());
    }

    // Must run before any other test that draws numbers, because the expected digits are the first
    // ones of the sequence.
    void spaceOnTheButtonGenerates()
    {
        // The first click of this process: the draw is still fresh.
        child<QLineEdit>("widthEdit")->setText("3");
        child<QLineEdit>("lengthEdit")->setText("4");
        child<QLineEdit>("tilesEdit")->setText("10");
        QWidget* button = child<QWidget>("generateButton");
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        // Width 3 gives three lines and length 4 gives four digits in each. With 10 tiles the
        // digits lie between 0 and 9, and every line, the last included, ends in CR LF.
        QCOMPARE(readFile(gridora::kMatrixFileName), std::string("5578\r\n6858\r\n4663\r\n"));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void enterOnTheButtonGeneratesWhenReleased()
    {
        QWidget* button = child<QWidget>("generateButton");
        button->setFocus();
        QTest::keyPress(button, Qt::Key_Return);
        QVERIFY2(!matrixExists(), "Enter acts on release, not on press");
        QTest::keyRelease(button, Qt::Key_Return);
        QVERIFY(matrixExists());
        // All three fields are still "0", so the file is created but has no lines. Its existence
        // is checked first, so that an empty result cannot stand for a missing file.
        QCOMPARE(readFile(gridora::kMatrixFileName), std::string());
    }

    void releaseWithoutPressDoesNothing()
    {
        // The release of the Enter that closed a dialog arrives alone.
        QWidget* button = child<QWidget>("generateButton");
        button->setFocus();
        // The window is new and has seen no press, so the button must act only on a release that
        // follows its own press.
        QTest::keyRelease(button, Qt::Key_Return);
        QVERIFY(!matrixExists());
    }

    void badNumberShowsTheDialogAndOkKeepsTheWindowUsable()
    {
        // Both fields are bad, yet the first dialog names "abc": width is checked before length.
        // The tags show later that the message is not rendered as rich text.
        child<QLineEdit>("lengthEdit")->setText("<b>x</b>");
        child<QLineEdit>("widthEdit")->setText("abc");
        // Must exist before the click, since the dialog opens and is answered during click(). The
        // button text includes the ampersand that marks its shortcut.
        DialogAnswerer answerer(QStringLiteral("&OK"));
        child<QPushButton>("generateButton")->click();
        QCOMPARE(answerer.seen().size(), std::size_t{1});
        const auto& dialog = answerer.seen().front();
        QCOMPARE(dialog.text,
                 QStringLiteral("\"abc\" is an invalid integer.\n\nPress OK to ignore and "
                                "risk data corruption.\nPress Cancel to kill the program."));
        QCOMPARE(dialog.title, QStringLiteral("main_window_test"));
        QVERIFY(!dialog.overrideCursor);
        QVERIFY(!matrixExists());

        // Still usable: the next failure names the second field, shown as typed.
        child<QLineEdit>("widthEdit")->setText("1");
        child<QPushButton>("generateButton")->click();
        QCOMPARE(answerer.seen().size(), std::size_t{2});
        QVERIFY(answerer.seen().back().text.startsWith("\"<b>x</b>\" is an invalid integer."));

        // The draw goes on from where the process's earlier clicks left it.
        gridora::Sequence expected = gridora::clickSequence();
        expected.writeText("expected.txt", 1, 4, 10);
        // "5578" is the first line a fresh sequence gives for length 4 and 10 tiles. Any other
        // line shows that earlier draws were kept, so this test relies on
        // spaceOnTheButtonGenerates having run before it.
        QVERIFY(readFile("expected.txt") != "5578\r\n");
        child<QLineEdit>("lengthEdit")->setText("4");
        child<QLineEdit>("tilesEdit")->setText("10");
        child<QPushButton>("generateButton")->click();
        // Still two, so the good click raised no third dialog.
        QCOMPARE(answerer.seen().size(), std::size_t{2});
        QCOMPARE(readFile(gridora::kMatrixFileName), readFile("expected.txt"));
        QVERIFY(window->isVisible());
    }

    // The field text reaches the dialog apart from its message, so that it
    // cannot reorder the words around it.
    void fieldTextThatCanReorderIsIsolatedInTheDialog()
    {
        // U+202E makes the text after it run right to left. Width and length keep their valid "0",
        // so the check gets as far as this third field.
        child<QLineEdit>("tilesEdit")->setText(QStringLiteral("\u202E1235"));
        DialogAnswerer answerer(QStringLiteral("&OK"));
        child<QPushButton>("generateButton")->click();
        QCOMPARE(answerer.seen().size(), std::size_t{1});
        // U+2068 and U+2069 open and close an isolate around the field text, which ends the
        // override before the closing quote.
        QVERIFY(answerer.seen().front().text.startsWith(
            QStringLiteral("\"\u2068\u202E1235\u2069\" is an invalid integer.\n\nPress OK")));
        QVERIFY(!matrixExists());
    }

    void accessDeniedShowsItsMessageWithAFullStop()
    {
        // A directory with the output's name cannot be opened as a file for writing, so the
        // numbers pass and the write fails.
        std::filesystem::create_directory(gridora::kMatrixFileName);
        DialogAnswerer answerer(QStringLiteral("&OK"));
        child<QPushButton>("generateButton")->click();
        QCOMPARE(answerer.seen().size(), std::size_t{1});
        QVERIFY(answerer.seen().front().text.startsWith("Access denied.\n\nPress OK"));
        // The cursor must be restored on the failing path too, not just after a successful write.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void menuKeysReachTheMenuBar()
    {
        auto* bar = child<QMenuBar>("mainMenu");
        auto* file = child<QMenu>("fileMenu");
        QTest::keyClick(window, Qt::Key_F10);
        // The menu may open only after further events are handled, so this keeps running the event
        // loop until it shows or the time is up.
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        // The first Escape closed the menu; this one makes the bar give up its highlighted entry,
        // so the Alt check below starts afresh.
        QTest::keyClick(bar, Qt::Key_Escape);

        QWidget* field = child<QWidget>("widthEdit");
        field->setFocus();
        QTest::keyPress(field, Qt::Key_Alt);
        // Alt pressed and released with no other key between highlights the first menu without
        // opening it.
        QTest::keyRelease(field, Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(bar->activeAction(), file->menuAction());
        QVERIFY(!m_app->terminated());
    }

    // Last: once the program is terminated, Qt's event loops, the dialog's
    // among them, return at once.
    void exitAndCloseEndTheProgramWithoutAFile()
    {
        child<QMenu>("fileMenu")->actions().first()->trigger();
        QVERIFY(m_app->terminated());
        QVERIFY(!matrixExists());
        // The first Application is already terminated, so closing the window needs a new one to
        // prove that it ends the program by itself.
        init();
        QVERIFY(window->close());
        QVERIFY(m_app->terminated());
        QVERIFY(!matrixExists());
    }

private:
    // Declared before m_app and so destroyed after it, the same order cleanup uses. Both are
    // holders that can be empty because the test object outlives every single test.
    std::optional<ScratchDir> m_dir;
    std::unique_ptr<Application> m_app;
};

int main(int argc, char** argv)
{
    // Registers the compiled-in resources by hand, as Qt requires when they come from a static
    // library, and before any window is built.
    Q_INIT_RESOURCE(gridora);
    QApplication qt(argc, argv);
    // Created after the QApplication, because init passes *qApp to each Application. The result of
    // qExec becomes the exit code, which is zero when no test failed.
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
