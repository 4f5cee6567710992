#include "debuglog.h"
#include "updateservice.h"

#include <common/applicationpaths.h>
#include <common/rootaccess.h>

#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv)
{
    RootAccess::restrictNewFiles();
    QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (program.isEmpty())
        program = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath();
    const QString programFolder = QFileInfo(program).absolutePath();
    if (QDir::currentPath() != programFolder)
        QDir::setCurrent(programFolder);
    UpdateService service(argc, argv);
    // The debug log lies under the application root from the first line on.
    ApplicationPaths::Create(programFolder);
    qInstallMessageHandler(updaterMessageHandler);
    return service.exec();
}
