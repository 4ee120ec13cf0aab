/*
 * Drives the real main form through Qt Test: its layout, keyboard handling, menu, the matrix file
 * it writes and the dialogs it shows on failure. Each test gets a new scratch directory,
 * application and form from init(), and cleanup() takes them down again. The random draw is not
 * renewed, since it belongs to the process, so the order of the tests matters: the one that
 * expects fixed digits must be the first to draw tiles. The test that ends the program must come
 * last.
 */
#include "application.h"
#include "dialog_answerer.h"
#include "form1.h"
#include "matrix_generator.h"
#include "scratch_dir.h"
#include "tile_draw.h"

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
using gridora::ui::TApplication;

namespace {

// Searches the whole tree below Form1, so a control is found on whichever page it sits. A missing
// name ends the entire run through qFatal, which is why callers use the result without a null
// check.
template <typename Widget> Widget* child(const char* name)
{
    auto* widget = Form1->findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no %s in the form", name);
    }
    return widget;
}

// True for a directory of that name too, so it can't tell whether a file was written once a test
// has put a directory there.
bool matrixExists()
{
    return std::filesystem::exists(gridora::kMatrixFileName);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after each test and each data row. A new test that draws tiles must go below
// spaceOnTheButtonGenerates, and any new test above exitAndCloseEndTheProgramWithoutAFile.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The directory comes first, so that it is there before the form exists. emplace() also
        // drops an earlier directory, which matters when a test calls init() a second time.
        m_dir.emplace();
        m_app = std::make_unique<TApplication>(*qApp);
        m_app->createForm(Form1);
        Form1->show();
        QApplication::setActiveWindow(Form1);
        // Without an active window QApplication::focusWidget() is null, and the keyboard tests
        // would have nothing to send keys to. A failure here skips the test that follows.
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    void cleanup()
    {
        // The reverse of init(): the application goes before the directory that its form may have
        // written to.
        m_app.reset();
        m_dir.reset();
    }

    void treeNamesAndTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("text");
        // Position and size as x, y, width and height, relative to the parent. Label4 and Label5
        // sit on the second page, so their places may overlap those of the first.
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Edit1") << "Edit1"
                               << "QLineEdit"
                               << "0" << QRect(8, 8, 80, 23);
        QTest::newRow("Edit2") << "Edit2"
                               << "QLineEdit"
                               << "0" << QRect(8, 40, 80, 23);
        QTest::newRow("Edit3") << "Edit3"
                               << "QLineEdit"
                               << "0" << QRect(8, 72, 80, 23);
        QTest::newRow("Button1") << "Button1"
                                 << "QPushButton"
                                 << "Сотворить!" << QRect(8, 104, 224, 25);
        QTest::newRow("Label1") << "Label1"
                                << "QLabel"
                                << "Ширина карты" << QRect(112, 15, 84, 16);
        QTest::newRow("Label2") << "Label2"
                                << "QLabel"
                                << "Длинна карты" << QRect(112, 47, 81, 16);
        QTest::newRow("Label3") << "Label3"
                                << "QLabel"
                                << "Количество тайлов" << QRect(112, 79, 108, 16);
        QTest::newRow("Label4") << "Label4"
                                << "QLabel"
                                << "Gridora 0.6.3 Lite by Brastel" << QRect(12, 16, 161, 16);
        QTest::newRow("Label5") << "Label5"
                                << "QLabel"
                                << "https://gridora.example.org" << QRect(8, 40, 128, 16);
    }

    void treeNamesAndTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        // Looked up directly and not through child(), so a missing control fails its own row and
        // the other rows still run.
        auto* widget = Form1->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        // Compares the exact class. A subclass with its own Q_OBJECT would pass the casts below
        // but report another name here.
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            QCOMPARE(edit->text(), text);
            QCOMPARE(edit->geometry(), geometry);
            // 32767 is QLineEdit's own default. With no shorter limit and no validator, the user
            // can type anything, and a bad number shows up only when the button is pressed.
            QCOMPARE(edit->maxLength(), 32767);
            QVERIFY(edit->validator() == nullptr);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
            QCOMPARE(button->geometry(), geometry);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            // At the designed place, and wide enough for the whole text.
            QCOMPARE(label->pos(), geometry.topLeft());
            // Label sizes depend on the font, so only the top left corner is compared exactly.
            // Label1 was designed 84 wide, but a wider font needs more, and a label kept at 84
            // would cut its text.
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(text));
            QVERIFY(label->height() >= label->fontMetrics().height());
        }
    }

    void windowFrameAndPages()
    {
        QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Gridora 0.6.3 Lite"));
        QCOMPARE(Form1->geometry(), QRect(453, 66, 278, 182));
        // Equal minimum and maximum sizes keep the user from resizing the window.
        QCOMPARE(Form1->minimumSize(), QSize(278, 182));
        QCOMPARE(Form1->maximumSize(), QSize(278, 182));
        const Qt::WindowFlags flags = Form1->windowFlags();
        QVERIFY(flags.testFlag(Qt::Dialog));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        auto* pages = child<QTabWidget>("PageControl1");
        QCOMPARE(pages->geometry(), QRect(0, 0, 278, 200));
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->widget(0)->objectName(), QStringLiteral("TabSheet1"));
        QCOMPARE(pages->widget(1)->objectName(), QStringLiteral("TabSheet2"));
        QCOMPARE(pages->tabText(0), QStringLiteral("Gridora"));
        QCOMPARE(pages->tabText(1), QStringLiteral("О Программе"));
        // Taller than the client area: its bottom is cut off by the window.
        QVERIFY(pages->mapTo(Form1, QPoint(0, pages->height())).y() > Form1->height());
        // Every control of the first page lies wholly inside the window.
        const QRect inside = Form1->rect();
        // A control's own geometry is relative to its page, so it is mapped to the form first.
        // Button1 ends at 104 + 25 = 129 within the page, which leaves 182 - 129 = 53 pixels for
        // the menu bar, the tab row and whatever else lies above the page.
        for (const char* name :
             {"Edit1", "Edit2", "Edit3", "Label1", "Label2", "Label3", "Button1"}) {
            QWidget* widget = child<QWidget>(name);
            const QRect area(widget->mapTo(Form1, QPoint(0, 0)), widget->size());
            QVERIFY2(inside.contains(area), name);
        }
        // Direct children only, so a widget nested in one of the labels would not change the
        // count.
        const QList<QWidget*> aboutChildren =
            child<QWidget>("TabSheet2")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(aboutChildren.size(), 2);
        for (QWidget* widget : aboutChildren) {
            QVERIFY(qobject_cast<QLabel*>(widget) != nullptr);
        }
    }

    // The buddy is Qt's link from a label to its field; assistive tools use it to give the field a
    // name.
    void labelsNameTheirFields()
    {
        QCOMPARE(child<QLabel>("Label1")->buddy(), child<QWidget>("Edit1"));
        QCOMPARE(child<QLabel>("Label2")->buddy(), child<QWidget>("Edit2"));
        QCOMPARE(child<QLabel>("Label3")->buddy(), child<QWidget>("Edit3"));
    }

    void menuHoldsExitOnly()
    {
        auto* bar = child<QMenuBar>("MainMenu1");
        QCOMPARE(Form1->menuBar(), bar);
        QCOMPARE(bar->actions().size(), 1);
        auto* file = child<QMenu>("MenuItem1");
        QCOMPARE(bar->actions().first(), file->menuAction());
        QCOMPARE(file->title(), QStringLiteral("Файл"));
        QCOMPARE(file->actions().size(), 1);
        QCOMPARE(file->actions().first()->objectName(), QStringLiteral("MenuItem2"));
        QCOMPARE(file->actions().first()->text(), QStringLiteral("Выход"));
        // The menu bar's height comes out of the designed 182.
        QCOMPARE(bar->height() + Form1->centralWidget()->height(), 182);
    }

    void focusStartsOnTheTabRowAndTabCycles()
    {
        QWidget* tabRow = child<QTabWidget>("PageControl1")->tabBar();
        QCOMPARE(QApplication::focusWidget(), tabRow);
        const QList<QWidget*> forward = {child<QWidget>("Edit1"), child<QWidget>("Edit2"),
                                         child<QWidget>("Edit3"), child<QWidget>("Button1"),
                                         tabRow};
        for (QWidget* expected : forward) {
            // Each key goes to whatever has the focus, so every step builds on the one before, and
            // the first wrong stop ends the test.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
            if (auto* field = qobject_cast<QLineEdit*>(expected)) {
                // QLineEdit normally selects its whole text when Tab enters it; the form has to
                // undo that, or the first typed character would replace the field's content.
                QVERIFY2(!field->hasSelectedText(), "no select-all on entry");
            }
        }
        // The forward walk ended on the tab row, so going back starts with the button. Qt reports
        // Shift+Tab as a key of its own, Key_Backtab.
        const QList<QWidget*> backward = {child<QWidget>("Button1"), child<QWidget>("Edit3"),
                                          child<QWidget>("Edit2"), child<QWidget>("Edit1"), tabRow};
        for (QWidget* expected : backward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
    }

    // Qt's buttons by default pass the focus to a neighbour on an arrow key. Here the focus has to
    // stay, and no arrow may set off the button.
    void arrowsStayInTheirControl()
    {
        auto* pages = child<QTabWidget>("PageControl1");
        QWidget* button = child<QWidget>("Button1");
        button->setFocus();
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
        // The second page holds only labels, which take no focus, so Tab and Shift+Tab both come
        // back to the tab row.
        QTest::keyClick(pages->tabBar(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), pages->tabBar());
        QTest::keyClick(pages->tabBar(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), pages->tabBar());
        QTest::keyClick(pages->tabBar(), Qt::Key_Left);
        QCOMPARE(pages->currentIndex(), 0);
    }

    void enterInAFieldOrOnTheTabRowDoesNothing()
    {
        for (const char* name : {"Edit1", "Edit3"}) {
            QWidget* field = child<QWidget>(name);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            // Qt tells the main Return key from the keypad's Enter, so both need a check.
            QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
            // The form has the dialog window flag, yet Escape must not close it, as the visibility
            // check at the end confirms.
            QTest::keyClick(field, Qt::Key_Escape);
        }
        QWidget* tabRow = child<QTabWidget>("PageControl1")->tabBar();
        tabRow->setFocus();
        QTest::keyClick(tabRow, Qt::Key_Return);
        QVERIFY(!matrixExists());
        QVERIFY(Form1->isVisible());
        QVERIFY(!m_app->terminated());
    }

    void spaceOnTheButtonGenerates()
    {
        // The first click of this process: the draw is still fresh.
        child<QLineEdit>("Edit1")->setText("3");
        // The first field sets the number of lines and the second the tiles in each: 3 and 4 give
        // three lines of four. With 10 tile kinds each tile is one digit.
        child<QLineEdit>("Edit2")->setText("4");
        child<QLineEdit>("Edit3")->setText("10");
        QWidget* button = child<QWidget>("Button1");
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        // The digits hold only for the first draw of the process. Any test that draws earlier, in
        // this run, would shift them. The line ends are CR LF on every platform.
        QCOMPARE(readFile(gridora::kMatrixFileName), std::string("5578\r\n6858\r\n4663\r\n"));
        // The override cursor has to be gone again once the file is written.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void enterOnTheButtonGeneratesWhenReleased()
    {
        QWidget* button = child<QWidget>("Button1");
        button->setFocus();
        QTest::keyPress(button, Qt::Key_Return);
        QVERIFY2(!matrixExists(), "Enter acts on release, not on press");
        QTest::keyRelease(button, Qt::Key_Return);
        QVERIFY(matrixExists());
        // The fields still hold their initial 0, so the file is created but has no lines.
        QCOMPARE(readFile(gridora::kMatrixFileName), std::string());
    }

    void releaseWithoutPressDoesNothing()
    {
        // The release of the Enter that closed a dialog arrives alone.
        QWidget* button = child<QWidget>("Button1");
        button->setFocus();
        // If a lone release counted, pressing Enter on a failure dialog's OK would click the
        // button again and bring the same dialog straight back.
        QTest::keyRelease(button, Qt::Key_Return);
        QVERIFY(!matrixExists());
    }

    void badNumberShowsTheDialogAndOkKeepsTheWindowUsable()
    {
        // Both fields are bad, but the first dialog names Edit1: the first failure stops the work,
        // so Edit2 is reported only after Edit1 is put right. The tags would vanish from the
        // dialog if its text were taken as rich text.
        child<QLineEdit>("Edit2")->setText("<b>x</b>");
        child<QLineEdit>("Edit1")->setText("abc");
        // Must exist before the click: click() does not return until the dialog has been answered.
        // seen() gains one entry for each dialog.
        DialogAnswerer answerer(QStringLiteral("&OK"));
        child<QPushButton>("Button1")->click();
        QCOMPARE(answerer.seen().size(), std::size_t{1});
        const auto& dialog = answerer.seen().front();
        QCOMPARE(dialog.text,
                 QStringLiteral("\"abc\" is an invalid integer.\n\nPress OK to ignore and "
                                "risk data corruption.\nPress Cancel to kill the program."));
        QCOMPARE(dialog.title, QStringLiteral("form1_test"));
        // No override cursor may be in force while the dialog waits for the user.
        QVERIFY(!dialog.overrideCursor);
        QVERIFY(!matrixExists());

        // Still usable: the next failure names the second field, shown as typed.
        child<QLineEdit>("Edit1")->setText("1");
        child<QPushButton>("Button1")->click();
        QCOMPARE(answerer.seen().size(), std::size_t{2});
        QVERIFY(answerer.seen().back().text.startsWith("\"<b>x</b>\" is an invalid integer."));
        QCOMPARE(answerer.seen().back().labelFormat, Qt::PlainText);

        // The draw goes on from where the process's earlier clicks left it.
        gridora::TileDraw expected = gridora::processTileDraw();
        std::string line;
        for (int i = 0; i < 4; ++i) {
            line += std::to_string(expected.draw(10));
        }
        child<QLineEdit>("Edit2")->setText("4");
        child<QLineEdit>("Edit3")->setText("10");
        child<QPushButton>("Button1")->click();
        // Still two, so the corrected fields raised no further dialog.
        QCOMPARE(answerer.seen().size(), std::size_t{2});
        QCOMPARE(readFile(gridora::kMatrixFileName), line + "\r\n");
        QVERIFY(Form1->isVisible());
    }

    void accessDeniedShowsItsMessageWithAFullStop()
    {
        // A directory can't be opened as a file for writing, whatever the user's rights, so this
        // failure also occurs for an administrator. The fields hold valid zeros, so it is the file
        // and not a number that fails.
        std::filesystem::create_directory(gridora::kMatrixFileName);
        DialogAnswerer answerer(QStringLiteral("&OK"));
        child<QPushButton>("Button1")->click();
        QCOMPARE(answerer.seen().size(), std::size_t{1});
        QVERIFY(answerer.seen().front().text.startsWith("Access denied.\n\nPress OK"));
        // The cursor must be restored on the failing path as well.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void menuKeysReachTheMenuBar()
    {
        auto* bar = child<QMenuBar>("MainMenu1");
        auto* file = child<QMenu>("MenuItem1");
        QTest::keyClick(Form1, Qt::Key_F10);
        // The menu opens and closes by way of the event loop, so these checks retry instead of
        // looking once.
        QTRY_VERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Escape);
        QTRY_VERIFY(!file->isVisible());
        // The first Escape only closes the menu; this one is for the bar, so that the Alt check
        // below doesn't start with the bar still active.
        QTest::keyClick(bar, Qt::Key_Escape);

        QWidget* field = child<QWidget>("Edit1");
        field->setFocus();
        QTest::keyPress(field, Qt::Key_Alt);
        // Alt activates the menu bar only when it is pressed and released with no key in between.
        // The first entry is then highlighted.
        QTest::keyRelease(field, Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(bar->activeAction(), file->menuAction());
        QVERIFY(!m_app->terminated());
    }

    // Last: once the program is terminated, Qt's event loops, the dialog's
    // among them, return at once.
    void exitAndCloseEndTheProgramWithoutAFile()
    {
        child<QMenu>("MenuItem1")->actions().first()->trigger();
        QVERIFY(m_app->terminated());
        QVERIFY(!matrixExists());
        // The program has already ended once, so closing the window needs a new application and
        // form. cleanup() later takes down this second set.
        init();
        QVERIFY(Form1->close());
        QVERIFY(m_app->terminated());
        QVERIFY(!matrixExists());
    }

private:
    // Both holders can be emptied and refilled between tests. Members are destroyed in reverse
    // order, so here too the application goes before the directory.
    std::optional<ScratchDir> m_dir;
    std::unique_ptr<TApplication> m_app;
};

int main(int argc, char** argv)
{
    // Registers the compiled-in resources by hand, which Qt needs when they are linked from a
    // static library. It comes before any form is built.
    Q_INIT_RESOURCE(gridora);
    // Has to exist before any widget, and init() reaches it through qApp. It lives through all the
    // tests; only TApplication is renewed.
    QApplication qt(argc, argv);
    Form1Test test;
    // The result is the number of failed tests, so the process exits with 0 only if all of them
    // pass.
    return QTest::qExec(&test, argc, argv);
}

#include "form1_test.moc"
