// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

class QApplication;

namespace gridora::ui {

class Application;

// What start-up does between making the application object and running the
// event loop; by default it creates the main window.
using StartUpStep = std::function<void(Application&)>;

void createMainWindow(Application& application);

// The program's life: the application object, the main window, the event
// loop. A failure before the loop shows the error dialog and decides the
// exit status.
[[nodiscard]] int startUp(QApplication& qt, const StartUpStep& step = createMainWindow);

} // namespace gridora::ui
