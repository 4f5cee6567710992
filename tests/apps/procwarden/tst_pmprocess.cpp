#include <common/applicationpaths.h>
#include <common/settings.h>
#include <platform/procwarden.h>

#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uint KioskUid = 65534;   // nobody
const uint KioskGid = 65534;

uint ownerOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : uint(-1);
}

} // namespace

class TstPmProcess : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void coldStartAsAService();
    void missingDatabasePluginFailsTheService();

private:
    void place(const QString& name, const QString& source);
    void startProcwarden();
    QString logText() const;

    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<SystemToolStandIns> tools;
    std::unique_ptr<QProcess> procwarden;
};

void TstPmProcess::init()
{
    root.reset(new TempAppRoot);
    root->storeDefaultSettings();
    tools.reset(new SystemToolStandIns(*root));
    tools->setSession(QStringLiteral("root"), ::getpid());
    QDir().mkpath(root->filePath(QStringLiteral("standin")));
    for (const char* name : {"tarvikinterface", "tarvikservice", "tarvikmonitoring", "Updater", "tarviksplashscreen",
                             "portprobe"})
        place(QLatin1String(name), QStringLiteral(PWSTANDIN));
    // procwarden starts the programs that lie beside it.
    place(QStringLiteral("procwarden"), QStringLiteral(PROCWARDEN));
    QFile sleep(root->filePath(QStringLiteral("standin/portprobe.sleep")));
    QVERIFY(sleep.open(QIODevice::WriteOnly));
    sleep.write("300");
}

void TstPmProcess::cleanup()
{
    if (procwarden && procwarden->state() != QProcess::NotRunning) {
        procwarden->kill();
        procwarden->waitForFinished(5000);
    }
    procwarden.reset();
    ProcWarden warden;
    for (const char* name : {"tarviksplashscreen", "portprobe", "tarvikinterface"})
        while (warden.killProcess(QLatin1String(name)) == 1) {
        }
    tools.reset();
    root.reset();
}

void TstPmProcess::place(const QString& name, const QString& source)
{
    const QString path = root->filePath(name);
    QVERIFY(QFile::copy(source, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                    | QFile::ExeOther);
}

void TstPmProcess::startProcwarden()
{
    procwarden.reset(new QProcess);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), tools->pathValue());
    env.insert(QStringLiteral("TARVIK_FLASH_TRUST"), root->filePath(QStringLiteral("flashtrust")));
    procwarden->setProcessEnvironment(env);
    procwarden->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    procwarden->setStandardOutputFile(QProcess::nullDevice());
    procwarden->start(root->filePath(QStringLiteral("procwarden")), {QStringLiteral("-e")});
    QVERIFY(procwarden->waitForStarted(5000));
}

QString TstPmProcess::logText() const
{
    QFile f(root->filePath(QStringLiteral("logs/pm/pm_%1.log").arg(QDate::currentDate().toString(Qt::ISODate))));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TstPmProcess::coldStartAsAService()
{
    // The kiosk's user owns the installation; procwarden runs as root.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot)
        QVERIFY(::chown(QFile::encodeName(root->path()).constData(), KioskUid, KioskGid) == 0);

    startProcwarden();
    // The last lines of the start-up: the executer's workers.
    QTRY_VERIFY_WITH_TIMEOUT(logText().contains(QLatin1String("Creating CmdWatch")), 90000);
    const QString log = logText();
    QVERIFY(log.contains(QString(69, '*')));
    QVERIFY(QRegularExpression(QStringLiteral("Process Manager Daemon 2\\.5\\.2\\.0 \\(hash: [0-9a-f]{40}, build date: "))
                .match(log)
                .hasMatch());
    for (const char* line : {"Starting tarviksplashscreen...", "Success update databases", "Loading db plugin - done",
                             "db connection succesfull", "Creating QCommandExecuter"})
        QVERIFY2(log.contains(QLatin1String(line)), line);
    QCOMPARE(QDir(root->filePath(QStringLiteral("logs/pm"))).entryList(QDir::Files),
             QStringList{QStringLiteral("pm_%1.log").arg(QDate::currentDate().toString(Qt::ISODate))});

    // The splash screen stand-in was told about five workers and the controller's.
    auto splashCalls = [this] {
        QFile f(root->filePath(QStringLiteral("standin/tarviksplashscreen.calls")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(splashCalls().contains(QLatin1String("complete pm internet ok")), 30000);
    const QString calls = splashCalls();
    QVERIFY(calls.contains(QLatin1String("init 5\nregister pm\n")));
    QVERIFY(calls.contains(QLatin1String("complete pm portprobe ok")));

    // The version of the process manager, and the databases of the scripts.
    QSettings* settings = Settings::instance()->getStorage();
    settings->sync();
    QTRY_COMPARE_WITH_TIMEOUT(Settings::instance()->getStorageValue(QStringLiteral("version/processManager")).toString(),
                              QStringLiteral("2.5.2.0"), 10000);
    const QString db = ApplicationPaths::getInstance()->dbPath();
    for (const char* file : {"base.dat", "static.dat", "advert.dat", "command.dat", "info.dat"}) {
        QVERIFY2(QFile::exists(db + file), file);
        if (asRoot)
            QCOMPARE(ownerOf(db + file), KioskUid);
    }
    if (asRoot) {
        QCOMPARE(ownerOf(ApplicationPaths::getInstance()->settingsFile()), KioskUid);
        QCOMPARE(ownerOf(root->filePath(QStringLiteral("logs/pm/pm_%1.log").arg(QDate::currentDate().toString(Qt::ISODate)))),
                 KioskUid);
        QCOMPARE(ownerOf(root->filePath(QStringLiteral("registry.ini"))), KioskUid);
    }

    // A stop from the service manager ends it cleanly.
    procwarden->terminate();
    QVERIFY(procwarden->waitForFinished(60000));
    QCOMPARE(procwarden->exitStatus(), QProcess::NormalExit);
    QCOMPARE(procwarden->exitCode(), 0);
}

void TstPmProcess::missingDatabasePluginFailsTheService()
{
    Settings::instance()->setStorageValue(QStringLiteral("plugins/database"), QStringLiteral("plugins/nothere.plugin.dll"));
    Settings::instance()->save();
    // Skip the cold steps: the kiosk runs.
    QFile sleepForever(root->filePath(QStringLiteral("standin/tarvikinterface.sleep")));
    QVERIFY(sleepForever.open(QIODevice::WriteOnly));
    sleepForever.write("-1");
    sleepForever.close();
    QProcess kiosk;
    kiosk.start(root->filePath(QStringLiteral("tarvikinterface")), QStringList());
    QVERIFY(kiosk.waitForStarted());
    startProcwarden();
    QVERIFY(procwarden->waitForFinished(90000));
    QCOMPARE(procwarden->exitStatus(), QProcess::NormalExit);
    QCOMPARE(procwarden->exitCode(), 1);
    QVERIFY(logText().contains(QLatin1String("Loading db plugin - fail")));
    kiosk.kill();
    kiosk.waitForFinished();
}

QTEST_GUILESS_MAIN(TstPmProcess)
#include "tst_pmprocess.moc"
