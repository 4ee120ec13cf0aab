#include "application.h"
#include "dialog_answerer.h"
#include "failures.h"
#include "form1.h"
#include "scratch_dir.h"
#include "start_up.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using gridora::test::DialogAnswerer;
using gridora::ui::TApplication;

namespace {

// Runs body in a forked copy of this test process and returns its exit
// status, or -1 when it did not exit normally: for outcomes that end the
// process.
int exitStatusOf(const std::function<void()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(99);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void failInStartUp(TApplication& application)
{
    application.createForm(Form1);
    throw gridora::EInOutError(5, "Access denied");
}

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void titleIsTheExecutableNameAndTheIconHasSixSizes()
    {
        const TApplication application(*qApp);
        QCOMPARE(application.title(), QStringLiteral("application_test"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("application_test"));
        QVERIFY(QGuiApplication::applicationDisplayName() == application.title());
        QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        std::sort(sizes.begin(), sizes.end(),
                  [](QSize a, QSize b) { return a.width() < b.width(); });
        QCOMPARE(sizes,
                 QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
    }

    void form1IsTheMainFormWhileTheApplicationLives()
    {
        {
            TApplication application(*qApp);
            application.createForm(Form1);
            QVERIFY(Form1 != nullptr);
            QCOMPARE(application.mainForm(), Form1);
        }
        QVERIFY(Form1 == nullptr);
    }

    void abortIsSilent()
    {
        TApplication application(*qApp);
        DialogAnswerer answerer(QStringLiteral("&OK"));
        application.handleException(std::make_exception_ptr(gridora::EAbort("quiet")));
        QTest::qWait(50);
        QVERIFY(answerer.seen().empty());
    }

    void okInTheDialogGoesOn()
    {
        TApplication application(*qApp);
        DialogAnswerer answerer(QStringLiteral("&OK"));
        application.handleException(std::make_exception_ptr(std::runtime_error("boom")));
        QCOMPARE(answerer.seen().size(), std::size_t{1});
        QVERIFY(answerer.seen().front().text.startsWith("boom.\n\n"));
        QVERIFY(!application.terminated());
    }

    void cancelInTheDialogEndsAtOnceWithZero()
    {
        const int status = exitStatusOf([] {
            TApplication application(*qApp);
            DialogAnswerer answerer(QStringLiteral("Cancel"));
            application.handleException(std::make_exception_ptr(gridora::Exception("x")));
        });
        QCOMPARE(status, 0);
    }

    void secondFailureWhileTheDialogIsOpenEndsAtOnceWithZero()
    {
        const int status = exitStatusOf([] {
            TApplication application(*qApp);
            QTimer::singleShot(100, [&] {
                application.handleException(std::make_exception_ptr(gridora::Exception("second")));
                ::_exit(98);
            });
            // The first dialog would only be answered long after.
            QTimer::singleShot(5000, [] { ::_exit(97); });
            application.handleException(std::make_exception_ptr(gridora::Exception("first")));
            ::_exit(96);
        });
        QCOMPARE(status, 0);
    }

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
        QCOMPARE(gridora::ui::startUp(*qApp, failInStartUp), exitCode);
        QCOMPARE(answerer.seen().size(), std::size_t{1});
        QVERIFY(answerer.seen().front().text.startsWith("Access denied.\n\nPress OK"));
        QCOMPARE(answerer.seen().front().title, QStringLiteral("application_test"));
        QVERIFY(Form1 == nullptr);
    }

    void startUpShowsTheMainFormAndExitEndsWithZero()
    {
        bool shownAtStart = false;
        QTimer::singleShot(100, [&] {
            shownAtStart = Form1 != nullptr && Form1->isVisible();
            if (Form1 != nullptr) {
                Form1->findChild<QAction*>(QStringLiteral("MenuItem2"))->trigger();
            }
        });
        const gridora::test::ScratchDir dir;
        QCOMPARE(gridora::ui::startUp(*qApp), 0);
        QVERIFY(shownAtStart);
        QVERIFY(Form1 == nullptr);
        QVERIFY(!std::filesystem::exists("matrix.txt"));
    }
};

int main(int argc, char** argv)
{
    Q_INIT_RESOURCE(gridora);
    QApplication qt(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
