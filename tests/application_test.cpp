// SPDX-License-Identifier: MIT

#include "core/failures.h"
#include "support/dialog_answerer.h"
#include "support/scratch_dir.h"
#include "support/widget_watcher.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/start_up.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using gridora::test::DialogAnswerer;
using gridora::test::ErrorDialogWatcher;
using gridora::ui::Application;

namespace {

// Tests the application object, its failure dialog and start-up with real widgets on one shared
// QApplication. Dialogs block their caller, so each test sets up an answerer or watcher before the
// call that opens one. Outcomes that end the process run in a forked child, which reports lines
// through a pipe; the parent compares them and the exit status. Exit codes from 96 to 99 mark
// places a child should not reach.
struct ChildOutcome {
    int status = -1;     // exit status, or -1 when it did not exit normally
    std::string written; // what the child wrote to its channel
};

// Runs body in a forked copy of this test process, for outcomes that end the
// process; body gets a descriptor to tell the parent what it saw.
ChildOutcome outcomeOf(const std::function<void(int channel)>& body)
{
    std::array<int, 2> channel{};
    if (::pipe(channel.data()) != 0) {
        // The default status of -1 makes the caller's comparison fail.
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        // Body should end the process itself. If it returns, the child leaves with 99 instead of
        // going on with the parent's tests, and _exit skips the exit handlers copied by the fork.
        body(channel[1]);
        ::_exit(99);
    }
    ::close(channel[1]);
    ChildOutcome outcome;
    std::array<char, 512> chunk{};
    // Reading ends when no write end is open, which is why the parent closed its own first. It
    // comes before waitpid, as a child blocked on a full pipe would never exit.
    for (ssize_t n = 0; (n = ::read(channel[0], chunk.data(), chunk.size())) > 0;) {
        outcome.written.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, so a crash cannot pass for an exit with 0.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

void tell(int channel, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    // A short report would fail the parent's comparison, so it is not retried here.
    if (::write(channel, bytes.constData(), static_cast<std::size_t>(bytes.size())) < 0) {
        std::perror("report to the parent");
    }
}

// The main window that the failing start-up made before it failed.
QPointer<gridora::ui::MainWindow> madeBeforeFailing;

void failInStartUp(Application& application)
{
    application.createMainWindow();
    // A QPointer turns null when the window is destroyed, so the test can ask about it after
    // start-up has returned.
    madeBeforeFailing = application.mainWindow();
    // Thrown with the window already made, so the test also covers its clean-up.
    throw gridora::FileError(5, "Access denied");
}

// Takes the first MainWindow among the top-level widgets, without asking whether it is visible;
// null when there is none.
gridora::ui::MainWindow* shownMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<gridora::ui::MainWindow*>(widget)) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void titleIsTheExecutableNameAndTheIconHasSixSizes()
    {
        const Application application(*qApp);
        QCOMPARE(application.title(), QStringLiteral("application_test"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("application_test"));
        QVERIFY(QGuiApplication::applicationDisplayName() == application.title());
        QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        // Sorted so that the comparison does not depend on the order in which the icon lists its
        // sizes.
        std::sort(sizes.begin(), sizes.end(),
                  [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(sizes,
                 QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    }

    void theApplicationOwnsTheMainWindow()
    {
        // Declared outside the block so that it outlives the application object and can show that
        // the window went with it.
        QPointer<gridora::ui::MainWindow> window;
        {
            Application application(*qApp);
            QVERIFY(application.mainWindow() == nullptr);
            application.createMainWindow();
            window = application.mainWindow();
            QVERIFY(!window.isNull());
            QVERIFY2(!window->isVisible(), "created hidden; run() shows it");
        }
        QVERIFY2(window.isNull(), "destroyed with the application object");
    }

    void okInTheDialogGoesOn()
    {
        Application application(*qApp);
        DialogAnswerer answerer(QStringLiteral("&OK"));
        application.handleFailure({"boom"});
        QCOMPARE(answerer.seen().size(), std::size_t{1});
        // The dialog ends the message with a full stop: "boom" is shown as "boom."
        QVERIFY(answerer.seen().front().text.startsWith("boom.\n\n"));
        QVERIFY(!application.terminated());
    }

    void cancelInTheDialogEndsAtOnceWithZero()
    {
        // Cancel ends the process, so this runs in a child to keep the test run alive.
        const ChildOutcome outcome = outcomeOf([](int channel) {
            Application application(*qApp);
            DialogAnswerer answerer(QStringLiteral("Cancel"));
            answerer.onAnswer([&](const auto& dialog) { tell(channel, dialog.text); });
            application.handleFailure({"x"});
            // Written only if handleFailure returns; the extra line would then break the
            // comparison below.
            tell(channel, QStringLiteral("went on"));
        });
        QCOMPARE(outcome.status, 0);
        QCOMPARE(QString::fromUtf8(outcome.written),
                 QStringLiteral("x.\n\nPress OK to ignore and risk data corruption.\n"
                                "Press Cancel to kill the program.\n"));
    }

    void secondFailureWhileTheDialogIsOpenEndsAtOnceWithZero()
    {
        const ChildOutcome outcome = outcomeOf([](int channel) {
            Application application(*qApp);
            const ErrorDialogWatcher watcher([&](QDialog& box) {
                if (const auto* view = box.findChild<QTextEdit*>()) {
                    // The first line alone, the message without the advice on the buttons.
                    tell(channel, view->toPlainText().section('\n', 0, 0));
                }
                // Called while the first dialog is still open, and should not return. An exit with
                // 98 means that it did, 97 that the timer ran out, and 96 that the first dialog
                // closed.
                application.handleFailure({"second"});
                tell(channel, QStringLiteral("a second dialog"));
                ::_exit(98);
            });
            // The first dialog would only be answered long after.
            QTimer::singleShot(5000, [] { ::_exit(97); });
            application.handleFailure({"first"});
            ::_exit(96);
        });
        QCOMPARE(outcome.status, 0);
        QCOMPARE(QString::fromUtf8(outcome.written), QStringLiteral("first.\n"));
    }

    // Qt Test runs the test of the same name without _data once for each row added here.
    void startUpFailureOkEndsWith217AndCancelWithZero_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("OK") << QStringLiteral("&OK") << 217;
        QTest::newRow("Cancel") << QStringLiteral("Cancel") << 0;
    }

    void startUpFailureOkEndsWith217AndCancelWithZero()
    {
        QFETCH(QString, answer);
        QFETCH(int, exitCode);
        DialogAnswerer answerer(answer);
        bool made = false;
        QCOMPARE(gridora::ui::startUp(*qApp,
                                      [&](Application& application) {
                                          made = true;
                                          failInStartUp(application);
                                      }),
                 exitCode);
        // The pointer checked next is also null if no window was ever made, so this first shows
        // that the callback ran.
        QVERIFY(made);
        QVERIFY2(madeBeforeFailing.isNull(), "the window went with the application object");
        QCOMPARE(answerer.seen().size(), std::size_t{1});
        QVERIFY(answerer.seen().front().text.startsWith("Access denied.\n\nPress OK"));
        QCOMPARE(answerer.seen().front().title, QStringLiteral("application_test"));
    }

    void startUpShowsTheMainWindowAndExitEndsWithZero()
    {
        bool shownAtStart = false;
        // Set before startUp, which runs until the program exits: triggering the exit action from
        // here is what lets it return.
        const gridora::test::WidgetWatcher watcher(shownMainWindow, [&](QWidget& window) {
            shownAtStart = true;
            window.findChild<QAction*>(QStringLiteral("exitAction"))->trigger();
        });
        const gridora::test::ScratchDir dir;
        QCOMPARE(gridora::ui::startUp(*qApp), 0);
        QVERIFY(shownAtStart);
        QVERIFY2(shownMainWindow() == nullptr, "the window is gone once the program ends");
        // Starting and leaving alone must not write this file, looked for in the current
        // directory.
        QVERIFY(!std::filesystem::exists("matrix.txt"));
    }
};

int main(int argc, char** argv)
{
    // Registers the resources explicitly, which Qt needs when they are linked in from a static
    // library.
    Q_INIT_RESOURCE(gridora);
    // Made before the tests run, since they build their Application objects on qApp and create
    // widgets.
    QApplication qt(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
