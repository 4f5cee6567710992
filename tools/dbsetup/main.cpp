#include <common/applicationpaths.h>
#include <common/ccmsgtype.h>
#include <common/rootaccess.h>
#include <common/settings.h>
#include <procwardenresources.h>
#include <schemaupdater/schemaupdater.h>
#include <schemaupdater/schemaupdaterconstants.h>

#include "samplecatalogue.h"

#include <dbinterfaces/abstractdbpay.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace {

const char* const catalogueOption = "--sample-catalogue";
const char* const demoOption = "--demo";

// The demo's way into the service zone: the phone that the built-in
// administrator and collector share, typed on a number screen, brings the
// service key; their passwords then open the menu or the encashment screen.
const char* const demoSettings[][2] = {
    {"general/collectorPhone", "7000000000"},
    {"general/adminPassword", "7001"},
    {"general/collectorPassword", "7002"},
};

// The built-in administrator and collector reach the password screen through
// their shared phone: passwords of the installation's own without it let no
// collector in while the kiosk takes payments.
void warnOfMissingPhone(QTextStream& out)
{
    using namespace Setting;
    Settings* settings = Settings::instance();
    const auto own = [settings](general::key k) {
        const QString value = settings->getValue<general>(k).toString();
        return !value.isEmpty() && value != Settings::defaultValue(k).toString();
    };
    if (!own(general::adminPassword) && !own(general::collectorPassword))
        return;
    if (!settings->getValue<general>(general::collectorPhone).toString().trimmed().isEmpty())
        return;
    out << "dbsetup: warning: general/collectorPhone is empty: no number screen offers the service zone, so the "
           "administrator and the collector cannot log in while the kiosk is in service; set it to their phone "
           "(general/collectorPhone=7000000000, say)\n";
}

// The sample catalogue through the kiosk's own database plug-in.
bool writeSampleCatalogue(QTextStream& out)
{
    const QString file = Settings::instance()->getValue<Setting::plugins>(Setting::plugins::database).toString();
    ModuleLoader* loader = ModuleLoader::instance();
    QObject* root = loader->rootObject(loader->loadPluginFile(file));
    auto* util = dynamic_cast<AbstractDbUtil*>(root);
    auto* pay = dynamic_cast<AbstractDbPay*>(root);
    QString error;
    if (!util || !pay)
        error = QStringLiteral("no database plug-in ") + file;
    else if (util->connectDb(ApplicationPaths::getInstance()->dbPath()) != 1)
        error = QStringLiteral("cannot open the databases");
    else if (SampleCatalogue::write(pay, &error) && SampleCatalogue::writeFiles(&error))
        out << "sample catalogue written\n";
    if (util)
        util->disconnectDb();
    loader->unloadPlugin(file);
    if (!error.isEmpty())
        out << "dbsetup: " << error << '\n';
    return error.isEmpty();
}

// The receipt templates an installation starts with (payment, fiscal
// payment, test receipt, service operation), each written only where the
// root has no file of its name: an operator's own template is never touched.
bool writeDefaultTemplates(QTextStream& out)
{
    const QString folder = ApplicationPaths::getInstance()->templatesPath();
    if (!QDir().mkpath(folder)) {
        out << "dbsetup: cannot create the templates folder " << folder << '\n';
        return false;
    }
    bool ok = true;
    const QDir defaults(QStringLiteral(":/templates"));
    for (const QString& name : defaults.entryList(QDir::Files, QDir::Name)) {
        QFile target(folder + name);
        if (target.exists())
            continue;
        QFile source(defaults.filePath(name));
        // NewOnly: a file that appeared meanwhile is left as it is.
        if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (!target.exists()) {
                out << "dbsetup: cannot write " << target.fileName() << ": " << target.errorString() << '\n';
                ok = false;
            }
            continue;
        }
        if (target.write(source.readAll()) < 0 || !target.flush()) {
            out << "dbsetup: cannot write " << target.fileName() << ": " << target.errorString() << '\n';
            target.remove();
            ok = false;
            continue;
        }
        out << "receipt template " << target.fileName() << " written\n";
    }
    return ok;
}

}

int main(int argc, char* argv[])
{
    RootAccess::restrictNewFiles();
    // The logos are drawn with fonts: a display is not needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ApplicationPaths* paths = ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    initProcwardenResources();

    QTextStream out(stdout);
    // Arguments "group/key=value" are stored as settings before the update
    // (after the demo's, which they override); --demo stores the demo's
    // settings; --sample-catalogue writes the sample catalogue after the update.
    // On a file it cannot read the store holds the defaults and saves nothing:
    // the settings given here would be lost, the databases made elsewhere.
    const QString unreadable = Settings::instance()->readProblem();
    if (!unreadable.isEmpty()) {
        out << "dbsetup: " << unreadable << ": nothing is stored\n";
        return 1;
    }
    const QString owner = RootAccess::ownerProblem(*paths);
    if (!owner.isEmpty())
        out << "dbsetup: warning: " << owner << '\n';
    // A root an older version or a wide umask left open to other accounts.
    const QString narrowed = RootAccess::narrow(*paths);
    if (!narrowed.isEmpty())
        out << ccMsgTypeTag(CcWarning) << ' ' << narrowed << '\n';
    QStringList args = app.arguments().mid(1);
    const bool catalogue = args.removeAll(QLatin1String(catalogueOption)) > 0;
    const bool demo = args.removeAll(QLatin1String(demoOption)) > 0;
    if (demo) {
        for (const auto& setting : demoSettings)
            Settings::instance()->setStorageValue(QLatin1String(setting[0]), QLatin1String(setting[1]));
    }
    for (const QString& arg : args) {
        const int eq = arg.indexOf('=');
        if (eq <= 0 || !arg.left(eq).contains('/')) {
            out << "dbsetup: expected group/key=value, got " << arg << '\n';
            return 2;
        }
        Settings::instance()->setStorageValue(arg.left(eq), arg.mid(eq + 1));
    }
    if (demo || !args.isEmpty())
        Settings::instance()->save();
    warnOfMissingPhone(out);
    if (!writeDefaultTemplates(out))
        return 1;
    SchemaUpdater updater;
    // A settings change must not move a kiosk's payments out of its database:
    // the backup and fresh start of a file over the limit is procwarden's.
    updater.setRebuildOversize(false);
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
    for (const QString& file : updater.oversizeFiles())
        out << "dbsetup: warning: " << file << " is " << QFileInfo(file).size() << " bytes, over the limit of "
            << SchemaUpdaterConstants::dbSizeLimit << ": left as it is; procwarden's next start zips it beside itself and starts it afresh\n";
    out.flush();
    if (catalogue && !writeSampleCatalogue(out))
        return 1;
    return 0;
}
