#include <common/settings.h>
#include <platform/procwarden.h>

#include <support/childoutput.h>
#include <support/installationrun.h>
#include <support/movableclock.h>
#include <support/signalwaiter.h>
#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <memory>
#include <unistd.h>

// procwarden as a real process whose wall clock libfaketime moves while it
// runs: the clock is read from a file the test rewrites.
class TstPmClock : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clockSetBackStopsNothing();

private:
    void setClock(const QByteArray& spec);
    QString logText() const;
    bool watchPassAt(const QString& stamp) const;
    QString lastExeced() const;
    QString calls(const QString& program) const;

    std::unique_ptr<TempAppRoot> root;
    std::unique_ptr<SystemToolStandIns> tools;
    std::unique_ptr<QProcess> procwarden;
};

void TstPmClock::init()
{
    if (!MovableClock::available())
        QSKIP("libfaketime is not installed");
    root.reset(new TempAppRoot);
    root->storeDefaultSettings();
    tools.reset(new SystemToolStandIns(*root));
    tools->setSession(QStringLiteral("root"), ::getpid());
    for (const char* name : {"tarvikinterface", "tarvikservice", "tarvikmonitoring", "Updater", "tarviksplashscreen",
                             "portprobe"})
        QVERIFY(!root->installProgram(QStringLiteral(PWSTANDIN), QLatin1String(name)).isEmpty());
    QVERIFY(!root->installProgram(QStringLiteral(PROCWARDEN)).isEmpty());
    QDir().mkpath(root->filePath(QStringLiteral("standin")));
    QFile sleep(root->filePath(QStringLiteral("standin/portprobe.sleep")));
    QVERIFY(sleep.open(QIODevice::WriteOnly));
    sleep.write("300");
    // The kiosk program runs until it is killed.
    QFile kiosk(root->filePath(QStringLiteral("standin/tarvikinterface.sleep")));
    QVERIFY(kiosk.open(QIODevice::WriteOnly));
    kiosk.write("-1");
}

void TstPmClock::cleanup()
{
    if (procwarden && procwarden->state() != QProcess::NotRunning) {
        procwarden->kill();
        procwarden->waitForFinished(5000);
    }
    procwarden.reset();
    ProcWarden warden;
    for (const char* name : {"tarviksplashscreen", "portprobe", "tarvikinterface", "tarvikservice", "tarvikmonitoring"})
        while (warden.killProcess(QLatin1String(name)) == 1) {
        }
    tools.reset();
    root.reset();
}

void TstPmClock::setClock(const QByteArray& spec)
{
    QVERIFY(MovableClock(root->filePath(QStringLiteral("faketime"))).set(spec));
}

QString TstPmClock::logText() const
{
    return InstallationRun::logs(root->filePath(QStringLiteral("logs/pm")), QStringLiteral("pm_*.log"));
}

QString TstPmClock::calls(const QString& program) const
{
    QFile f(root->filePath(QStringLiteral("standin/%1.calls").arg(program)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TstPmClock::clockSetBackStopsNothing()
{
    // The nightly reboot ran last night; the check comes every second.
    QSettings* s = Settings::instance()->getStorage();
    s->beginWriteArray(QStringLiteral("task"));
    s->setArrayIndex(0);
    s->setValue(QStringLiteral("command"), QStringLiteral("reboot"));
    s->setValue(QStringLiteral("timeRun"), QStringLiteral("02:00:00"));
    s->setValue(QStringLiteral("lastExeced"), QStringLiteral("2026-06-15 02:00:05"));
    s->endArray();
    Settings::instance()->setStorageValue(QStringLiteral("timeouts/nightlyCheck"), 1000);
    s->sync();
    setClock("@2026-06-15 12:00:00");

    procwarden.reset(new QProcess);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), tools->pathValue());
    env.insert(QStringLiteral("TARVIK_FLASH_TRUST"), root->filePath(QStringLiteral("flashtrust")));
    MovableClock(root->filePath(QStringLiteral("faketime"))).apply(env);
    procwarden->setProcessEnvironment(env);
    procwarden->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    procwarden->setStandardOutputFile(QProcess::nullDevice());
    ChildOutput::watch(*procwarden);
    procwarden->start(root->filePath(QStringLiteral("procwarden")), {QStringLiteral("-e")});
    QVERIFY(procwarden->waitForStarted(5000));

    // The watch's first pass starts the kiosk program.
    QVERIFY2(SignalWaiter::waitFor([&] { return calls(QStringLiteral("tarvikinterface")).contains(QLatin1String("run")); },
                                   120000),
             qPrintable(ChildOutput::ending(*procwarden, QStringLiteral("procwarden"))));
    QVERIFY(logText().contains(QLatin1String("***Start Watch Process***")));

    // Set back three years, in the afternoon: the kiosk program killed then
    // is started again by the next passes.
    setClock("@2023-06-15 17:00:00");
    ProcWarden warden;
    QFile::remove(root->filePath(QStringLiteral("standin/tarvikinterface.calls")));
    while (warden.killProcess(QStringLiteral("tarvikinterface")) == 1) {
    }
    QVERIFY2(SignalWaiter::waitFor([&] { return calls(QStringLiteral("tarvikinterface")).contains(QLatin1String("run")); },
                                   120000),
             "the watch started the killed program no more after the clock was set back");
    QVERIFY(watchPassAt(QStringLiteral("2023-06-15 1")));

    // The reboot that ran "later" counts as run today: nothing in the day,
    // nor in the evening, nor before the next night's lead.
    QVERIFY(SignalWaiter::waitFor([&] { return logText().contains(QLatin1String("clock set back: task 'reboot'")); },
                                  60000));
    QVERIFY2(SignalWaiter::waitFor([&] { return lastExeced().startsWith(QLatin1String("2023-06-15 1")); }, 60000),
             qPrintable(lastExeced()));
    for (const char* now : {"2023-06-15 23:30:00", "2023-06-16 01:49:00"}) {
        setClock(QByteArray("@") + now);
        QVERIFY2(watchPassAt(QString::fromLatin1(now).left(13)), now);
        QVERIFY2(!tools->calls(QStringLiteral("systemctl")).contains(QLatin1String("reboot -i")), now);
    }
    setClock("@2023-06-16 01:52:00");
    QVERIFY(SignalWaiter::waitFor([&] { return tools->calls(QStringLiteral("systemctl")).contains(QLatin1String("reboot -i")); },
                                  60000));
    QVERIFY2(SignalWaiter::waitFor([&] { return lastExeced().startsWith(QLatin1String("2023-06-16 01:5")); }, 60000),
             qPrintable(lastExeced()));

    // The clock set right: three years on is no missed night.
    setClock("@2026-06-16 17:00:00");
    QVERIFY(SignalWaiter::waitFor([&] { return logText().contains(QLatin1String("clock set forward: task 'reboot'")); },
                                  60000));
    QVERIFY(watchPassAt(QStringLiteral("2026-06-16 1")));
    QCOMPARE(logText().count(QLatin1String("clock set back: task 'reboot'")), 1);
    QCOMPARE(logText().count(QLatin1String("clock set forward: task 'reboot'")), 1);
    QCOMPARE(tools->calls(QStringLiteral("systemctl")).count(QLatin1String("reboot -i")), 1);
}

QString TstPmClock::lastExeced() const
{
    // The file as procwarden last wrote it.
    QSettings* s = Settings::instance()->getStorage();
    s->sync();
    return s->value(QStringLiteral("task/1/lastExeced")).toString();
}

bool TstPmClock::watchPassAt(const QString& stamp) const
{
    // A watch pass comes every 15 s, the nightly check every second: one
    // logged at the clock's new time follows checks at that time. The stamp
    // is a prefix: the moved clock may read a moment before its instant.
    const QRegularExpression pass(QStringLiteral("^%1\\S* \\S+ QCommandExecuter: \\*\\*\\*Start Watch Process")
                                      .arg(QRegularExpression::escape(stamp)),
                                  QRegularExpression::MultilineOption);
    return SignalWaiter::waitFor([&] { return pass.match(logText()).hasMatch(); }, 120000);
}

QTEST_GUILESS_MAIN(TstPmClock)
#include "tst_pmclock.moc"
