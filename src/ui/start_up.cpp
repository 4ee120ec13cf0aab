// SPDX-License-Identifier: MIT

#include "ui/start_up.h"

#include "app/caught_failure.h"
#include "ui/application.h"

namespace gridora::ui {

// Runs the start-up step under catchFailure, then either enters the event loop or returns the exit
// status that the handled failure gave.
void createMainWindow(Application& application)
{
    application.createMainWindow();
}

int startUp(QApplication& qt, const StartUpStep& step)
{
    Application application(qt);
    if (const auto failure = catchFailure([&] { step(application); })) {
        return application.handleStartUpFailure(*failure);
    }
    return application.run();
}

} // namespace gridora::ui
