#include <common/applicationpaths.h>
#include <common/ccmsgtype.h>
#include <common/settings.h>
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
    // Arguments "group/key=value" are stored as settings before the update.
    const QStringList args = app.arguments().mid(1);
    for (const QString& arg : args) {
        const int eq = arg.indexOf('=');
        if (eq <= 0 || !arg.left(eq).contains('/')) {
            out << "dbsetup: expected group/key=value, got " << arg << '\n';
            return 2;
        }
        Settings::instance()->setStorageValue(arg.left(eq), arg.mid(eq + 1));
    }
    if (!args.isEmpty())
        Settings::instance()->save();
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
