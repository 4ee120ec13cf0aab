// SPDX-License-Identifier: MIT

#include "ui/start_up.h"

#include "ui/application.h"

namespace gridora::ui {

void createMainWindow(Application& application)
{
    application.createMainWindow();
}

int startUp(QApplication& qt, const StartUpStep& step)
{
    Application application(qt);
    try {
        step(application);
    } catch (...) {
        return application.handleStartUpException(std::current_exception());
    }
    return application.run();
}

} // namespace gridora::ui
