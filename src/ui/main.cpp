// SPDX-License-Identifier: MIT

#include "ui/start_up.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// Without a display Qt would abort with advice to reinstall, which does not
// help; the reason and the way out help more.
bool hasGraphicalSession()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr ||
           std::getenv("QT_QPA_PLATFORM") != nullptr;
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (!hasGraphicalSession()) {
        std::fputs("gridora: the window needs a graphical session, and none of DISPLAY, "
                   "WAYLAND_DISPLAY and QT_QPA_PLATFORM is set; without one, use gridora-matrix "
                   "WIDTH LENGTH TILES\n",
                   stderr);
        return 1;
    }
    // The icon resource is registered before anything else.
    Q_INIT_RESOURCE(gridora);
    QApplication qt(argc, argv);
    return gridora::ui::startUp(qt);
}
