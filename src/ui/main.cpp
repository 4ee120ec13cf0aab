#include "start_up.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The icon resource is registered before anything else.
    Q_INIT_RESOURCE(gridora);
    QApplication qt(argc, argv);
    return gridora::ui::startUp(qt);
}
