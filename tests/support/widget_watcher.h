// SPDX-License-Identifier: MIT

#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QDialog;

namespace gridora::test {

// Calls act with each widget that find returns once it is shown, once per
// widget. It looks every 10 ms from whichever event loop runs (a dialog's
// own, the application's), so a test acts when the widget is up, not after
// a guessed delay.
class WidgetWatcher {
public:
    WidgetWatcher(std::function<QWidget*()> find, std::function<void(QWidget&)> act);
    WidgetWatcher(const WidgetWatcher&) = delete;
    WidgetWatcher& operator=(const WidgetWatcher&) = delete;

private:
    void look();

    std::function<QWidget*()> m_find;
    std::function<void(QWidget&)> m_act;
    QPointer<QWidget> m_last;
    QTimer m_timer;
};

// Calls act with each error dialog once it is shown.
class ErrorDialogWatcher : public WidgetWatcher {
public:
    explicit ErrorDialogWatcher(const std::function<void(QDialog&)>& act);
};

} // namespace gridora::test
