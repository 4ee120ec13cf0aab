// SPDX-License-Identifier: MIT

#include "win32/application.h"

#include <windows.h>

// Hands startUp a callback that creates the main window, and returns its result as the exit code.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/)
{
    return gridora::win32::startUp(
        instance, [](gridora::win32::Application& application) { application.createMainWindow(); });
}
