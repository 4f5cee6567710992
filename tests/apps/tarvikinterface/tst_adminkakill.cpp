// The service zone killed with SIGKILL at its delicate moments, then started
// again on the same files: the lock-out keeps its remaining time, a Z report
// killed before the day was marked runs again and one marked does not, and
// the reboot command is queued once. The test binary is its own harness:
// started with "child <step>" it runs one step of the zone on the test's
// root and prints what it saw.

#include "kioskfixture.h"

#include <support/childoutput.h>
#include <support/fakedevices.h>
#include <support/recordingprinter.h>

#include "adminka.h"

#include <common/applicationpaths.h>
#include <common/settinggroups.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>

#include <QApplication>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {

// A fiscal register that dies in the middle of the report or of the new shift.
class DyingRegister : public RecordingPrinter
{
    Q_OBJECT
public:
    QString dieIn;
    int reports = 0;
    DyingRegister() { fiscal = true; }
    void zReport() override
    {
        ++reports;
        if (dieIn == QLatin1String("zReport"))
            std::raise(SIGKILL);
    }
    void openShift() override
    {
        if (dieIn == QLatin1String("openShift"))
            std::raise(SIGKILL);
    }
};

int child(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString step = QString::fromLatin1(argv[2]);
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    ModuleLoader* loader = ModuleLoader::instance();
    QObject* root = loader->rootObject(loader->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll")));
    auto* util = dynamic_cast<AbstractDbUtil*>(root ? dynamic_cast<AbstractDbAccess*>(root) : nullptr);
    if (!util || util->connectDb(ApplicationPaths::getInstance()->dbPath()) != 1)
        return 3;

    FakeDevices devices;
    DyingRegister printer;
    devices.printer = &printer;
    Adminka zone;
    zone.setExit([](int) {});
    // The reboot step dies as the command is queued: procwarden would take it.
    zone.setProcessManagerCheck([] { return true; });
    int logins = 0;
    QObject::connect(&zone, &Adminka::logInInAdminZone, [&logins] { ++logins; });
    QObject::connect(&zone, &Adminka::toLog, [](const QString&, const QString& text) {
        // Dies the moment the lock is stored.
        if (qEnvironmentVariableIsSet("KILL_AT_LOCK") && text.contains(QLatin1String("logins refused for")))
            std::raise(SIGKILL);
    });
    QObject::connect(&zone, &Adminka::needReboot, [] { std::raise(SIGKILL); });
    zone.setDatabase(root);
    printer.dieIn = step == QLatin1String("zReport") || step == QLatin1String("openShift") ? step : QString();
    zone.setDevices(&devices);

    if (step == QLatin1String("wrong")) {
        for (int i = 0; i < 10; ++i)
            QMetaObject::invokeMethod(&zone, "findCollector", Q_ARG(QString, QStringLiteral("1111")));
    } else if (step == QLatin1String("login")) {
        QMetaObject::invokeMethod(&zone, "findCollector", Q_ARG(QString, QStringLiteral("7001")));
        const QDateTime until = zone.lockedUntil();
        std::printf("left %lld\nlogins %d\n", until.isValid() ? QDateTime::currentDateTimeUtc().secsTo(until) : -1LL,
                    logins);
    } else if (step == QLatin1String("reboot")) {
        QMetaObject::invokeMethod(&zone, "reboot");
    } else {
        QMetaObject::invokeMethod(&zone, "checkTimeForAutoZReport");
        std::printf("reports %d\n", printer.reports);
    }
    std::fflush(stdout);
    util->disconnectDb();
    return 0;
}

}  // namespace

class AdminkaKillTest : public QObject
{
    Q_OBJECT

    // Runs one step in a process of its own; its output, and whether SIGKILL ended it.
    QString step(const QString& name, bool* killed = nullptr, const QByteArray& killAtLock = QByteArray())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!killAtLock.isEmpty())
            env.insert(QStringLiteral("KILL_AT_LOCK"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        ChildOutput::watch(p, false);
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("child"), name});
        if (!p.waitForFinished(120000))
            return QStringLiteral("hung");
        // Only the SIGKILL the step sends itself; any other end by a signal is a crash.
        if (ChildOutput::crashed(p))
            qWarning("%s", qPrintable(ChildOutput::ending(p, QStringLiteral("the step ") + name)));
        if (killed)
            *killed = p.exitStatus() == QProcess::CrashExit && !ChildOutput::crashed(p);
        return QString::fromLatin1(p.readAllStandardOutput());
    }
    static int value(const QString& output, const QString& name)
    {
        for (const QString& line : output.split(QLatin1Char('\n')))
            if (line.startsWith(name + QLatin1Char(' ')))
                return line.section(QLatin1Char(' '), 1).toInt();
        return -100;
    }
    static void passwords()
    {
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::adminPassword), "7001");
        KioskFixture::setSetting(Settings::keyPath<Setting::general>(Setting::general::collectorPassword), "7002");
    }

private slots:
    void lockOutHoldsAfterAKill()
    {
        KioskFixture fx;
        passwords();
        bool killed = false;
        step(QStringLiteral("wrong"), &killed, "kill");
        QVERIFY(killed);
        const QString out = step(QStringLiteral("login"));
        QCOMPARE(value(out, QStringLiteral("logins")), 0);
        const int left = value(out, QStringLiteral("left"));
        QVERIFY2(left > 0 && left <= 60, qPrintable(out));
    }

    void zReportKilled_data()
    {
        QTest::addColumn<QString>("dieIn");
        QTest::addColumn<int>("again");
        QTest::newRow("before the day was marked") << "zReport" << 1;
        QTest::newRow("after the day was marked") << "openShift" << 0;
    }
    void zReportKilled()
    {
        QFETCH(QString, dieIn);
        QFETCH(int, again);
        KioskFixture fx;
        passwords();
        KioskFixture::setSetting(Settings::keyPath<Setting::kkm>(Setting::kkm::autoZReport), 1);
        KioskFixture::setSetting(Settings::keyPath<Setting::kkm>(Setting::kkm::zReportTime), "00:00");
        KioskFixture::setSetting(Settings::keyPath<Setting::kkm>(Setting::kkm::lastZReport), "");
        bool killed = false;
        step(dieIn, &killed);
        QVERIFY(killed);
        QCOMPARE(value(step(QStringLiteral("check")), QStringLiteral("reports")), again);
        // Either way the day ends with one report marked.
        QCOMPARE(value(step(QStringLiteral("check")), QStringLiteral("reports")), 0);
    }

    void rebootQueuedOnce()
    {
        KioskFixture fx;
        passwords();
        bool killed = false;
        step(QStringLiteral("reboot"), &killed);
        QVERIFY(killed);
        step(QStringLiteral("check"));
        QCOMPARE(fx.count(QStringLiteral("command.dat"),
                          QStringLiteral("SELECT count(*) FROM commandQueue WHERE type='RebootComputer' AND status=1")),
                 1);
    }
};

int main(int argc, char** argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "child") == 0)
        return child(argc, argv);
    QApplication app(argc, argv);
    AdminkaKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_adminkakill.moc"
