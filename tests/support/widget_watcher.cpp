// SPDX-License-Identifier: MIT

#include "support/widget_watcher.h"

#include <QApplication>
#include <QDialog>

namespace gridora::test {

// Polls for a widget with a timer and acts once it is visible. Each tick runs look(), which asks
// m_find for a candidate and passes a new one to m_act; ErrorDialogWatcher supplies a finder for
// the active modal error dialog.
WidgetWatcher::WidgetWatcher(std::function<QWidget*()> find, std::function<void(QWidget&)> act)
    : m_find(std::move(find)), m_act(std::move(act))
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    m_timer.start(10);
}

void WidgetWatcher::look()
{
    QWidget* widget = m_find();
    if (widget == nullptr || !widget->isVisible() || widget == m_last) {
        return;
    }
    // Noted before acting, since the action may delete the widget. QPointer turns null on
    // deletion, so a later widget at the same address still counts as new.
    m_last = widget;
    m_act(*widget);
}

namespace {

QWidget* shownErrorDialog()
{
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr || box->objectName() != QStringLiteral("ErrorDialog")) {
        return nullptr;
    }
    return box;
}

} // namespace

ErrorDialogWatcher::ErrorDialogWatcher(const std::function<void(QDialog&)>& act)
    : WidgetWatcher(shownErrorDialog, [act](QWidget& box) { act(static_cast<QDialog&>(box)); })
{
}

} // namespace gridora::test
