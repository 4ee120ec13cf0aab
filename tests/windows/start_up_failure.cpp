// SPDX-License-Identifier: MIT

// The window program with a start-up that fails while it creates the main
// window, as a file failure would: the error dialog comes up before any event
// loop, and its answer decides the exit status.

#include "core/failures.h"
#include "win32/application.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/)
{
    return gridora::win32::startUp(instance, [](gridora::win32::Application& application) {
        application.createMainWindow();
        gridora::throwRunTimeError(gridora::kAccessDenied);
    });
}
