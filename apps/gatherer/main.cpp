#include "gatherer.h"

#include <common/rootaccess.h>

#include <QApplication>

int main(int argc, char* argv[])
{
    RootAccess::restrictNewFiles();
    // The console way shows nothing: it needs no display.
    if (argc > 1 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Gatherer gatherer;
    if (argc == 1)
        gatherer.showLogsForm();
    else
        gatherer.collectLogs(argc, argv);
    return app.exec();
}
