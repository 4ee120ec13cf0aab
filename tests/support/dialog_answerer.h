// SPDX-License-Identifier: MIT

#pragma once

#include "support/widget_watcher.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QDialog;

namespace gridora::test {

// What the error dialog showed when it came up.
struct SeenDialog {
    QString title;
    QString text;
    bool criticalIcon = false;
    QStringList buttons;
    QString defaultButton;
    bool overrideCursor = false;
    bool modal = false;
};

// Watches for the modal error dialog and answers each with the button of the
// given text, keeping what each one showed.
class DialogAnswerer : public QObject {
    Q_OBJECT

public:
    explicit DialogAnswerer(QString answer);

    [[nodiscard]] const std::vector<SeenDialog>& seen() const noexcept { return m_seen; }

    // Called with each dialog just before it is answered: for a process
    // that the answer ends.
    void onAnswer(std::function<void(const SeenDialog&)> callback)
    {
        m_onAnswer = std::move(callback);
    }

private:
    void reply(QDialog& box);

    QString m_answer;
    std::vector<SeenDialog> m_seen;
    std::function<void(const SeenDialog&)> m_onAnswer;
    ErrorDialogWatcher m_watcher; // last: it may call reply() once the rest is made
};

} // namespace gridora::test
