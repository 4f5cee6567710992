#include "detector.h"

#include <common/rootaccess.h>

#include <QApplication>
#include <QDir>

int main(int argc, char** argv)
{
    RootAccess::restrictNewFiles();
    // Printer plug-ins may need a GUI application.
    QApplication app(argc, argv);
    if (QDir::currentPath() != QCoreApplication::applicationDirPath())
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    const bool force = Detector::forceRequested(QCoreApplication::arguments());
    Detector detector;
    detector.start(force);
    return app.exec();
}
