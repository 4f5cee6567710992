#include <common/applicationpaths.h>
#include <common/ccmsgtype.h>
#include <procwardenresources.h>
#include <schemaupdater/schemaupdater.h>

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    initProcwardenResources();

    QTextStream out(stdout);
    SchemaUpdater updater;
    QObject::connect(&updater, &SchemaUpdater::writeToLog, [&out](const QString& text, CcMsgType type) {
        out << ccMsgTypeTag(type) << ' ' << text << '\n';
        out.flush();
    });
    if (!updater.initialize(paths->dbPath(), QStringLiteral(":/xml"), paths->backupsPath())) {
        out << "dbsetup: " << updater.lastTextError() << '\n';
        return 1;
    }
    if (!updater.updateDatabases()) {
        out << "dbsetup: " << updater.lastTextError() << '\n';
        return 1;
    }
    return 0;
}
