// SPDX-License-Identifier: MIT

#pragma once

#include "app/enter_key.h"

#include <QMainWindow>
#include <memory>

class QCloseEvent;

namespace Ui {
class MainWindow;
}

namespace gridora::ui {

class EventDelivery;

// The program's one window: the page with the three fields and the generate
// button, the about page and the File menu, all declared in main_window.ui;
// this class adds the two slots and the keys a form file cannot state.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(EventDelivery& delivery);
    ~MainWindow() override;

signals:
    // The window agreed to close: the program ends.
    void closeAccepted();

private slots:
    void generate();
    void closeWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::MainWindow> m_ui;
    EventDelivery& m_delivery;
    EnterKeyRule m_enterKey;
};

} // namespace gridora::ui
