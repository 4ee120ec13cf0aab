#include "application.h"
#include "dialog_answerer.h"
#include "failures.h"
#include "form1.h"
#include "scratch_dir.h"
#include "start_up.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using gridora::test::DialogAnswerer;
using gridora::ui::TApplication;

namespace {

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
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        body(channel[1]);
        ::_exit(99);
    }
    ::close(channel[1]);
    ChildOutcome outcome;
    std::array<char, 512> chunk{};
    for (ssize_t n = 0; (n = ::read(channel[0], chunk.data(), chunk.size())) > 0;) {
        outcome.written.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

void tell(int channel, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    static_cast<void>(::write(channel, bytes.constData(), static_cast<std::size_t>(bytes.size())));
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

    void onlyTheFirstFormIsTheMainForm()
    {
        TApplication application(*qApp);
        TForm1* second = nullptr;
        application.createForm(Form1);
        application.createForm(second);
        QCOMPARE(application.mainForm(), Form1);
        QVERIFY(second != nullptr && second != Form1);
        QVERIFY(second->close());
        QVERIFY2(!application.terminated(), "closing another form does not end the program");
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
        const ChildOutcome outcome = outcomeOf([](int channel) {
            TApplication application(*qApp);
            DialogAnswerer answerer(QStringLiteral("Cancel"));
            answerer.onAnswer([&](const auto& dialog) { tell(channel, dialog.text); });
            application.handleException(std::make_exception_ptr(gridora::Exception("x")));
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
            TApplication application(*qApp);
            QTimer::singleShot(100, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    tell(channel, box->text().section('\n', 0, 0));
                }
                application.handleException(std::make_exception_ptr(gridora::Exception("second")));
                tell(channel, QStringLiteral("a second dialog"));
                ::_exit(98);
            });
            // The first dialog would only be answered long after.
            QTimer::singleShot(5000, [] { ::_exit(97); });
            application.handleException(std::make_exception_ptr(gridora::Exception("first")));
            ::_exit(96);
        });
        QCOMPARE(outcome.status, 0);
        QCOMPARE(QString::fromUtf8(outcome.written), QStringLiteral("first.\n"));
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
