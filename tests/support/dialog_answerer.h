#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

namespace gridora::test {

// What a modal message box showed when it came up.
struct SeenDialog {
    QString title;
    QString text;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    bool overrideCursor = false;
    bool modal = false;
};

// Watches for modal message boxes and answers each with the button of the
// given text, keeping what each one showed.
class DialogAnswerer : public QObject {
    Q_OBJECT

public:
    explicit DialogAnswerer(QString answer);

    [[nodiscard]] const std::vector<SeenDialog>& seen() const noexcept { return m_seen; }

private:
    void look();

    QString m_answer;
    QTimer m_timer;
    std::vector<SeenDialog> m_seen;
};

} // namespace gridora::test
