#include <common/applicationpaths.h>
#include <common/settings.h>
#include <platform/procwarden.h>

#include <support/childoutput.h>
#include <support/installationrun.h>
#include <support/signalwaiter.h>
#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>

#include <unistd.h>

class TstPmKill : public QObject
{
    Q_OBJECT
private slots:
    void killedDuringStartUp();

private:
    QString logText(const TempAppRoot& root) const;
};

// Whichever day's files the runs wrote, in order.
QString TstPmKill::logText(const TempAppRoot& root) const
{
    return InstallationRun::logs(root.filePath(QStringLiteral("logs/pm")), QStringLiteral("pm_*.log"));
}

namespace {

void removeLogs(const TempAppRoot& root)
{
    const QDir folder(root.filePath(QStringLiteral("logs/pm")));
    for (const QString& name : folder.entryList({QStringLiteral("pm_*.log")}, QDir::Files))
        QFile::remove(folder.filePath(name));
}

} // namespace

void TstPmKill::killedDuringStartUp()
{
    TempAppRoot root;
    root.storeDefaultSettings();
    SystemToolStandIns tools(root);
    tools.setSession(QStringLiteral("root"), ::getpid());
    for (const char* name : {"tarviksplashscreen", "portprobe"})
        QVERIFY(!root.installProgram(QStringLiteral(PWSTANDIN), QLatin1String(name)).isEmpty());
    // procwarden starts the programs that lie beside it.
    const QString procwarden = root.installProgram(QStringLiteral(PROCWARDEN));
    QVERIFY(!procwarden.isEmpty());
    QDir().mkpath(root.filePath(QStringLiteral("standin")));
    QFile sleep(root.filePath(QStringLiteral("standin/portprobe.sleep")));
    QVERIFY(sleep.open(QIODevice::WriteOnly));
    sleep.write("200");
    sleep.close();

    // A reboot that is due: at most one start may carry it out today.
    QSettings* tasks = Settings::instance()->getStorage();
    tasks->beginWriteArray(QStringLiteral("task"));
    tasks->setArrayIndex(0);
    tasks->setValue(QStringLiteral("command"), QStringLiteral("reboot"));
    tasks->setValue(QStringLiteral("timeRun"), QStringLiteral("00:00:00"));
    tasks->setValue(QStringLiteral("lastExeced"), QStringLiteral("2013-05-01 02:00:00"));
    tasks->endArray();
    tasks->sync();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), tools.pathValue());
    env.insert(QStringLiteral("TARVIK_FLASH_TRUST"), root.filePath(QStringLiteral("flashtrust")));
    ProcWarden warden;
    int completed = 0;
    for (int round = 0; round < 20; ++round) {
        removeLogs(root);
        QProcess pm;
        pm.setProcessEnvironment(env);
        pm.setStandardOutputFile(QProcess::nullDevice());
        ChildOutput::watch(pm, false);
        pm.start(procwarden, {QStringLiteral("-e")});
        QVERIFY(pm.waitForStarted());
        // Somewhere in the start-up: the schema update, the detector's wait,
        // the plug-ins, the clean-up.
        const int killAfter = QRandomGenerator::global()->bounded(20, 1200);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < killAfter && !logText(root).contains(QLatin1String("Start after connected")))
            QTest::qWait(5);
        if (logText(root).contains(QLatin1String("Start after connected")))
            ++completed;
        QVERIFY2(!ChildOutput::crashed(pm),
                 qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(pm, QStringLiteral("procwarden"))));
        pm.kill();
        QVERIFY(pm.waitForFinished(30000));
        for (const char* name : {"tarviksplashscreen", "portprobe"})
            while (warden.killProcess(QLatin1String(name)) == 1) {
            }

        // Every restart gets through.
        QProcess again;
        again.setProcessEnvironment(env);
        again.setStandardOutputFile(QProcess::nullDevice());
        ChildOutput::watch(again, false);
        removeLogs(root);
        again.start(procwarden, {QStringLiteral("-e")});
        QVERIFY(again.waitForStarted());
        QVERIFY2(SignalWaiter::waitFor([&] {
                     return logText(root).contains(QLatin1String("Start after connected"))
                         || logText(root).contains(QLatin1String("Ignore starting by reboot"))
                         || ChildOutput::crashed(again);
                 }, 90000) && !ChildOutput::crashed(again),
                 qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(again)));
        if (logText(root).contains(QLatin1String("Ignore starting by reboot"))) {
            // The reboot goes 5 s later; the start after it gets through.
            QTRY_COMPARE_WITH_TIMEOUT(tools.calls(QStringLiteral("systemctl")).size(), 1, 60000);
            again.kill();
            QVERIFY(again.waitForFinished(30000));
            removeLogs(root);
            again.start(procwarden, {QStringLiteral("-e")});
            QVERIFY(again.waitForStarted());
            QVERIFY2(SignalWaiter::waitFor([&] {
                         return logText(root).contains(QLatin1String("Start after connected"))
                             || ChildOutput::crashed(again);
                     }, 90000) && !ChildOutput::crashed(again),
                     qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(again)));
        }
        again.kill();
        QVERIFY(again.waitForFinished(30000));
        for (const char* name : {"tarviksplashscreen", "portprobe"})
            while (warden.killProcess(QLatin1String(name)) == 1) {
            }
    }
    qInfo("%d of 20 starts had completed when killed", completed);

    // Sound files of the newest schema.
    const QString db = ApplicationPaths::getInstance()->dbPath();
    for (const char* file : {"base.dat", "static.dat", "advert.dat", "command.dat", "info.dat"}) {
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            c.setDatabaseName(db + QLatin1String(file));
            QVERIFY(c.open());
            QSqlQuery q(c);
            QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
            QVERIFY2(q.exec(QStringLiteral("SELECT * FROM version")) && q.next(), file);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }
    // The reboot ran at most once, and the task counts as done today.
    QVERIFY(tools.calls(QStringLiteral("systemctl")).size() <= 1);
    tasks->sync();
    QCOMPARE(tasks->value(QStringLiteral("task/size")).toInt(), 1);
    QCOMPARE(QDateTime::fromString(tasks->value(QStringLiteral("task/1/lastExeced")).toString(),
                                   QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).date(),
             QDate::currentDate());
}

QTEST_GUILESS_MAIN(TstPmKill)
#include "tst_pmkill.moc"
