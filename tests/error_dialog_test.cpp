#include "dialog_answerer.h"
#include "error_dialog.h"

#include <QApplication>
#include <QScreen>
#include <QStringDecoder>
#include <QTest>
#include <QTimer>

using gridora::test::DialogAnswerer;
using gridora::ui::dialogMessage;
using gridora::ui::ErrorAnswer;
using gridora::ui::errorDialogText;
using gridora::ui::showErrorDialog;

class ErrorDialogTest : public QObject {
    Q_OBJECT

private slots:
    void messageGetsAFullStop_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("plain") << QByteArray("Access denied") << QByteArray("Access denied.");
        QTest::newRow("has one") << QByteArray("Disk Full.") << QByteArray("Disk Full.");
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        QTest::newRow("ends in blank") << QByteArray("\"12 \" is an invalid integer")
                                       << QByteArray("\"12 \" is an invalid integer.");
        QTest::newRow("ends in quote") << QByteArray("\"1.\"") << QByteArray("\"1.\".");
        QTest::newRow("cyrillic") << QByteArray("\"ж\" is an invalid integer")
                                  << QByteArray("\"ж\" is an invalid integer.");
    }

    void messageGetsAFullStop()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, shown);
        QCOMPARE(QByteArray::fromStdString(dialogMessage(message.toStdString())), shown);
    }

    void invalidUtf8IsConvertedFromTheLocale()
    {
        const std::string shown = dialogMessage("\"\xFF\xFE\" is an invalid integer");
        QStringDecoder decoder(QStringDecoder::Utf8);
        static_cast<void>(decoder.decode(QByteArrayView(shown.data(), qsizetype(shown.size()))));
        QVERIFY(!decoder.hasError());
        QVERIFY(shown.ends_with("\" is an invalid integer."));
    }

    void textUsesCarriageReturnsOnly()
    {
        QCOMPARE(QByteArray::fromStdString(errorDialogText("\"abc\" is an invalid integer")),
                 QByteArray("\"abc\" is an invalid integer.\r\rPress OK to ignore and risk data "
                            "corruption.\rPress Cancel to kill the program."));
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
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QStringList({"&OK", "Cancel"}));
        QCOMPARE(seen.defaultButton, QStringLiteral("&OK"));
        QCOMPARE(seen.escapeButton, QStringLiteral("Cancel"));
        QCOMPARE(seen.labelFormat, Qt::PlainText);
        QVERIFY(seen.modal);
        QVERIFY(seen.text.startsWith("\"<img src=x>\" is an invalid integer.\n\n"));
    }

    void cancelKills()
    {
        DialogAnswerer answerer(QStringLiteral("Cancel"));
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
        QTimer::singleShot(50, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box != nullptr);
            frame = box->frameGeometry();
            screen = QGuiApplication::primaryScreen()->availableGeometry();
            QTest::keyClick(box, Qt::Key(key));
        });
        QCOMPARE(showErrorDialog(QStringLiteral("t"), "Access denied"), answer);
        // Centred on the screen, give or take a pixel of rounding.
        QVERIFY(qAbs(frame.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(frame.center().y() - screen.center().y()) <= 1);
    }
};

QTEST_MAIN(ErrorDialogTest)
#include "error_dialog_test.moc"
