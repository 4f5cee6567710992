#include "qnightlywork.h"

#include <common/settings.h>
#include <platform/procwarden.h>

#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>

#include <QFile>
#include <QSettings>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

// One entry of the stored task array. A null timeRun or lastExeced means the key is left out; an
// empty but non-null string is stored as an empty value.
struct Task
{
    QString command;
    QString timeRun;
    QString lastExeced;
};

// Replaces the whole stored task list. Call it before constructing QNightlyWork: on an untouched
// store the constructor leaves a reboot task of its own, as defaultTaskWaitsForTheNextNight
// checks.
void writeTasks(const QList<Task>& tasks)
{
    QSettings* s = Settings::instance()->getStorage();
    // Without this, entries of a longer earlier list would stay behind, and so would optional keys
    // that the new entry leaves out.
    s->remove(QStringLiteral("task"));
    s->beginWriteArray(QStringLiteral("task"));
    for (int i = 0; i < tasks.size(); ++i) {
        // The index is zero-based here, but QSettings numbers the keys from one: tasks[0] ends up
        // under task/1.
        s->setArrayIndex(i);
        s->setValue(QStringLiteral("command"), tasks[i].command);
        if (!tasks[i].timeRun.isNull())
            s->setValue(QStringLiteral("timeRun"), tasks[i].timeRun);
        if (!tasks[i].lastExeced.isNull())
            s->setValue(QStringLiteral("lastExeced"), tasks[i].lastExeced);
    }
    s->endArray();
    s->sync();
}

// Takes the one-based number used in the key, so the second task written is entry 2. A missing key
// gives an empty string.
QString lastExeced(int entry)
{
    return Settings::instance()->getStorage()->value(QStringLiteral("task/%1/lastExeced").arg(entry)).toString();
}

// Gives an invalid QDateTime for empty or non-matching text. A stamp with milliseconds, such as
// "2013-05-04 09:00:00.000", does not match this format, so the tests compare those as strings.
QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

// Qt Test finds the private slots by name: init and cleanup run around each data row, and a slot
// ending in _data supplies the rows for the slot it is named after.
class TstNightlyWork : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dueRule_data();
    void dueRule();
    void defaultTaskWaitsForTheNextNight();
    void commandNamesWithoutCase_data();
    void commandNamesWithoutCase();
    void lastRunIsWrittenAtItsOwnEntry();
    void clockSetBackRunsOnTheNewDates();
    void delayedRebootShootsLater();
    void softwareRestartLogsTheOutcome();
    void monitorOffAndOn();

private:
    std::unique_ptr<TempAppRoot> root;
    // Built on *root, so it is declared after root and is destroyed before it.
    std::unique_ptr<SystemToolStandIns> tools;
    // Log texts in order of arrival, filled only in tests that connect writeToLog to it.
    QStringList lines;
};

void TstNightlyWork::init()
{
    root.reset(new TempAppRoot);
    tools.reset(new SystemToolStandIns(*root));
    tools->putFirstOnPath();
    lines.clear();
}

void TstNightlyWork::cleanup()
{
    tools.reset();
    root.reset();
}

void TstNightlyWork::dueRule_data()
{
    QTest::addColumn<QString>("runTime");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("now");
    QTest::addColumn<bool>("due");
    QTest::newRow("02:00, ran yesterday, 01:55") << "02:00:00" << "2013-05-03 02:00:01" << "2013-05-04 01:55:00" << true;
    // The window opens ten minutes before the run time, with that moment included: 02:00:00 less
    // ten minutes is 01:50:00, and one second earlier is still too early.
    QTest::newRow("02:00, ran yesterday, 01:50 sharp") << "02:00:00" << "2013-05-03 02:00:01" << "2013-05-04 01:50:00" << true;
    QTest::newRow("02:00, ran yesterday, 01:49:59") << "02:00:00" << "2013-05-03 02:00:01" << "2013-05-04 01:49:59" << false;
    // The time is inside the window, but the last run carries today's date, and that alone rules
    // out another run.
    QTest::newRow("02:00, ran today") << "02:00:00" << "2013-05-04 00:10:00" << "2013-05-04 01:55:00" << false;
    // A missed night is made up later in the day; there is no upper limit near the run time.
    QTest::newRow("missed, runs at 09:00") << "02:00:00" << "2013-05-02 02:00:00" << "2013-05-04 09:00:00" << true;
    QTest::newRow("23:55 at 23:45") << "23:55:00" << "2013-05-03 23:50:00" << "2013-05-04 23:45:00" << true;
    QTest::newRow("23:55 at 23:49:59") << "23:55:00" << "2013-05-03 23:50:00" << "2013-05-04 23:49:59" << true;
    // Ten minutes added to 23:50:00 wraps to 00:00:00, which is less than 23:55:00, so the task is
    // not due. At 23:49:59 the sum is 23:59:59 and it still is. A run time this late therefore has
    // a window of only five minutes.
    QTest::newRow("23:55 at 23:50 (lead wraps)") << "23:55:00" << "2013-05-03 23:50:00" << "2013-05-04 23:50:00" << false;
    QTest::newRow("23:55 at 23:58") << "23:55:00" << "2013-05-03 23:50:00" << "2013-05-04 23:58:00" << false;
    // With no usable run time only the date counts: the task is due one second into the new day,
    // although less than 24 hours have passed. "25:00:00" does not parse and is treated the same
    // way.
    QTest::newRow("no run time, after midnight") << "" << "2013-05-03 00:00:05" << "2013-05-04 00:00:01" << true;
    QTest::newRow("invalid run time") << "25:00:00" << "2013-05-03 00:00:05" << "2013-05-04 00:00:01" << true;
    // A missing last run does not make a task due at once; the run time still has to be reached,
    // as the next row shows.
    QTest::newRow("no last run") << "02:00:00" << "" << "2013-05-04 01:52:00" << true;
    QTest::newRow("no last run, early") << "02:00:00" << "" << "2013-05-04 01:00:00" << false;
    // A clock set back: a last run ahead counts as run today.
    QTest::newRow("last run years ahead") << "02:00:00" << "2026-06-15 02:00:00" << "2013-05-04 09:00:00" << false;
    QTest::newRow("last run years ahead, early") << "02:00:00" << "2026-06-15 02:00:00" << "2013-05-04 01:00:00" << false;
    QTest::newRow("last run a day and a second ahead") << "02:00:00" << "2013-05-05 09:00:01" << "2013-05-04 09:00:00" << false;
    QTest::newRow("last run tomorrow, 01:55") << "02:00:00" << "2013-05-05 00:00:01" << "2013-05-04 01:55:00" << false;
    QTest::newRow("last run later today") << "02:00:00" << "2013-05-04 23:00:00" << "2013-05-04 09:00:00" << false;
}

void TstNightlyWork::dueRule()
{
    QFETCH(QString, runTime);
    QFETCH(QString, last);
    QFETCH(QString, now);
    QFETCH(bool, due);
    // First the bare rule; an empty or impossible run time arrives here as an invalid QTime, an
    // empty last run as an invalid QDateTime.
    QCOMPARE(QNightlyWork::isDue(QTime::fromString(runTime, QStringLiteral("hh:mm:ss")), at(last), at(now)), due);

    // The same through the array: a monitor task runs at once, inside the call.
    writeTasks({{QStringLiteral("monitoron"), runTime, last.isEmpty() ? QString() : last}});
    QNightlyWork work;
    const QList<int> ran = work.runDueTasks({QNightlyWork::MonitorOn}, 0, at(now));
    QCOMPARE(ran, due ? QList<int>{QNightlyWork::MonitorOn} : QList<int>());
    QCOMPARE(tools->calls(QStringLiteral("xset")).size(), due ? 1 : 0);
}

void TstNightlyWork::defaultTaskWaitsForTheNextNight()
{
    // No writeTasks here: the constructor itself has to fill the empty store.
    QNightlyWork work;
    QSettings* s = Settings::instance()->getStorage();
    QCOMPARE(s->value(QStringLiteral("task/size")).toInt(), 1);
    QCOMPARE(s->value(QStringLiteral("task/1/command")).toString(), QStringLiteral("reboot"));
    QCOMPARE(s->value(QStringLiteral("task/1/timeRun")).toString(), QStringLiteral("02:00:00"));
    const QDateTime made = at(lastExeced(1));
    QVERIFY(qAbs(made.secsTo(QDateTime::currentDateTime())) < 5);

    // The same night: not due; the next night from 01:50 on.
    const QDate today = made.date();
    // The second operand lets the check pass when the test is started after 01:55, since the
    // probed moment then lies before the stored last run.
    QVERIFY(work.runDueTasks({QNightlyWork::Reboot}, 0, QDateTime(today, QTime(1, 55))).isEmpty()
            || made.time() > QTime(1, 55));
    QVERIFY(work.runDueTasks({QNightlyWork::Reboot}, 0, QDateTime(today.addDays(1), QTime(1, 49))).isEmpty());
    QCOMPARE(work.runDueTasks({QNightlyWork::Reboot}, 0, QDateTime(today.addDays(1), QTime(1, 50))),
             QList<int>{QNightlyWork::Reboot});
    QCOMPARE(tools->calls(QStringLiteral("systemctl")), QStringList{"reboot -i"});
    // Once a day.
    QVERIFY(work.runDueTasks({QNightlyWork::Reboot}, 0, QDateTime(today.addDays(1), QTime(2, 30))).isEmpty());
    QCOMPARE(tools->calls(QStringLiteral("systemctl")).size(), 1);
}

void TstNightlyWork::commandNamesWithoutCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("SoftwareRestart") << "SoftwareRestart" << int(QNightlyWork::SoftwareRestart);
    QTest::newRow("REBOOT") << "REBOOT" << int(QNightlyWork::Reboot);
    QTest::newRow("monitorOFF") << "monitorOFF" << int(QNightlyWork::MonitorOff);
    QTest::newRow("MonitorOn") << "MonitorOn" << int(QNightlyWork::MonitorOn);
    QTest::newRow("shutdown") << "shutdown" << int(QNightlyWork::Unsupported);
}

void TstNightlyWork::commandNamesWithoutCase()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QCOMPARE(QNightlyWork::commandCode(name), code);
    // Supported names are checked for their code only; the rest shows what an unknown name does in
    // a stored task.
    if (code != QNightlyWork::Unsupported)
        return;
    writeTasks({{name, QStringLiteral("02:00:00"), QStringLiteral("2013-05-01 02:00:00")}});
    QNightlyWork work;
    connect(&work, QOverload<QString, CcMsgType>::of(&QNightlyWork::writeToLog), this,
            [this](const QString& t, CcMsgType) { lines << t; });
    for (int check = 0; check < 2; ++check)
        QVERIFY(work.runDueTasks({0, 1, 2, 3}, 0, at("2013-05-04 03:00:00")).isEmpty());
    // One line per call, not one per requested code: two calls with four codes each give two
    // lines. The wording is compared exactly.
    QCOMPARE(lines, (QStringList{"Unsupport command 'shutdown'", "Unsupport command 'shutdown'"}));
}

void TstNightlyWork::lastRunIsWrittenAtItsOwnEntry()
{
    // The requested task is deliberately second: a stamp written by position among the tasks that
    // ran, instead of by stored entry, would land on entry 1.
    writeTasks({{QStringLiteral("monitoroff"), QStringLiteral("22:00:00"), QStringLiteral("2013-05-01 22:00:00")},
                {QStringLiteral("reboot"), QStringLiteral("02:00:00"), QStringLiteral("2013-05-01 02:00:00")}});
    QNightlyWork work;
    QCOMPARE(work.runDueTasks({QNightlyWork::Reboot}, 0, at("2013-05-04 09:00:00")), QList<int>{QNightlyWork::Reboot});
    QCOMPARE(lastExeced(1), QStringLiteral("2013-05-01 22:00:00"));
    QCOMPARE(lastExeced(2), QStringLiteral("2013-05-04 09:00:00.000"));
    QCOMPARE(Settings::instance()->getStorage()->value(QStringLiteral("task/size")).toInt(), 2);
    // Durable before the action: another reader of the file sees it.
    QSettings::Format format = Settings::instance()->getStorage()->format();
    QSettings reread(Settings::instance()->getStorage()->fileName(), format);
    QCOMPARE(reread.value(QStringLiteral("task/2/lastExeced")).toString(), QStringLiteral("2013-05-04 09:00:00.000"));
}

void TstNightlyWork::clockSetBackRunsOnTheNewDates()
{
    // Run last night on dates the clock is then set back years from, in the
    // afternoon; a monitor task of the evening beside it.
    writeTasks({{QStringLiteral("reboot"), QStringLiteral("02:00:00"), QStringLiteral("2026-06-15 02:00:05")},
                {QStringLiteral("monitoron"), QStringLiteral("23:00:00"), QStringLiteral("2026-06-14 23:00:00")}});
    QNightlyWork work;
    connect(&work, QOverload<QString, CcMsgType>::of(&QNightlyWork::writeToLog), this,
            [this](const QString& t, CcMsgType) { lines << t; });
    const QList<int> all{QNightlyWork::Reboot, QNightlyWork::MonitorOn};
    // Both stored runs lie ahead of now, so nothing runs; each entry is stamped with the current
    // time and logged once.
    QVERIFY(work.runDueTasks(all, 0, at("2023-06-15 17:00:00")).isEmpty());
    QCOMPARE(lastExeced(1), QStringLiteral("2023-06-15 17:00:00.000"));
    QCOMPARE(lines.filter(QStringLiteral("clock set back: ")),
             QStringList({"clock set back: task 'reboot' last ran at 2026-06-15 02:00:05.000, later than now: "
                          "counted as run today, next at its time",
                          "clock set back: task 'monitoron' last ran at 2026-06-14 23:00:00.000, later than now: "
                          "counted as run today, next at its time"}));
    // Nothing that day; each at its own time the next.
    for (const char* now : {"2023-06-15 17:05:00", "2023-06-15 23:30:00", "2023-06-16 01:49:59"})
        QVERIFY2(work.runDueTasks(all, 0, at(QLatin1String(now))).isEmpty(), now);
    QCOMPARE(work.runDueTasks(all, 0, at("2023-06-16 01:50:00")), QList<int>{QNightlyWork::Reboot});
    QCOMPARE(tools->calls(QStringLiteral("systemctl")).size(), 1);

    // The clock set right while procwarden runs: the reboot, due by its
    // date three years on, counts as run today; the evening task keeps its time.
    QVERIFY(work.runDueTasks(all, 0, at("2026-06-16 17:00:00"), true).isEmpty());
    QCOMPARE(lines.filter(QStringLiteral("clock set forward: ")),
             QStringList{"clock set forward: task 'reboot' last ran at 2023-06-16 01:50:00.000, no night missed: "
                         "counted as run today, next at its time"});
    QCOMPARE(lastExeced(1), QStringLiteral("2026-06-16 17:00:00.000"));
    QCOMPARE(work.runDueTasks(all, 0, at("2026-06-16 22:50:00")), QList<int>{QNightlyWork::MonitorOn});
    QCOMPARE(work.runDueTasks(all, 0, at("2026-06-17 01:50:00")), QList<int>{QNightlyWork::Reboot});
    QCOMPARE(tools->calls(QStringLiteral("systemctl")).size(), 2);
    // Two lines for setting back and one for setting forward; the ordinary runs afterwards add
    // none.
    QCOMPARE(lines.filter(QStringLiteral("clock set ")).size(), 3);
}

void TstNightlyWork::delayedRebootShootsLater()
{
    writeTasks({{QStringLiteral("reboot"), QStringLiteral("02:00:00"), QStringLiteral("2013-05-01 02:00:00")}});
    QNightlyWork work;
    // With a non-zero delay the reboot is reported as run at once, while the systemctl call is
    // still to come.
    QCOMPARE(work.runDueTasks({QNightlyWork::Reboot}, 150, at("2013-05-04 03:00:00")), QList<int>{QNightlyWork::Reboot});
    QVERIFY(tools->calls(QStringLiteral("systemctl")).isEmpty());
    // Keeps the event loop turning while it waits, which a plain sleep would not do.
    QTRY_COMPARE_WITH_TIMEOUT(tools->calls(QStringLiteral("systemctl")), QStringList{"reboot -i"}, 20000);
}

void TstNightlyWork::softwareRestartLogsTheOutcome()
{
    tools->setSession(QStringLiteral("root"), ::getpid());
    writeTasks({{QStringLiteral("softwarerestart"), QStringLiteral("02:00:00"), QStringLiteral("2013-05-01 02:00:00")}});
    QNightlyWork work;
    connect(&work, QOverload<QString, CcMsgType>::of(&QNightlyWork::writeToLog), this,
            [this](const QString& t, CcMsgType) { lines << t; });
    // No kiosk program there yet: its start fails; the services are not installed.
    QCOMPARE(work.runDueTasks({QNightlyWork::SoftwareRestart}, 0, at("2013-05-04 03:00:00")),
             QList<int>{QNightlyWork::SoftwareRestart});
    QVERIFY2(lines.contains(QStringLiteral("Restart tarvikinterface failed: 2")), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(QStringLiteral("Restart Tarvik Monitoring Daemon failed")));
    QVERIFY(lines.contains(QStringLiteral("Restart Tarvik Gate Daemon failed")));
    // contains compares whole entries, so the "failed: 2" line does not count as a match here.
    QVERIFY(!lines.contains(QStringLiteral("Restart tarvikinterface")));

    // With the program in place it is started again.
    const QString kiosk = root->filePath(QStringLiteral("tarvikinterface"));
    // A program that exits at once with success; QFile::copy carries over the executable
    // permission.
    QVERIFY(QFile::copy(QStringLiteral("/bin/true"), kiosk));
    lines.clear();
    // The first run stamped the entry with 2013-05-04, so it has to be rewritten to be due again.
    // The same object picks up the change, as the second call shows.
    writeTasks({{QStringLiteral("softwarerestart"), QStringLiteral("02:00:00"), QStringLiteral("2013-05-01 02:00:00")}});
    QCOMPARE(work.runDueTasks({QNightlyWork::SoftwareRestart}, 0, at("2013-05-04 03:00:00")),
             QList<int>{QNightlyWork::SoftwareRestart});
    QVERIFY2(lines.contains(QStringLiteral("Restart tarvikinterface")), qPrintable(lines.join('\n')));
    QCOMPARE(lines.first(), QStringLiteral("Executing command 'softwarerestart'..."));
    QCOMPARE(lines.last(), QStringLiteral("***Stop nightly software restart***"));
}

void TstNightlyWork::monitorOffAndOn()
{
    writeTasks({{QStringLiteral("monitoroff"), QStringLiteral("22:00:00"), QStringLiteral("2013-05-01 22:00:00")},
                {QStringLiteral("monitoron"), QStringLiteral("06:00:00"), QStringLiteral("2013-05-01 06:00:00")}});
    QNightlyWork work;
    connect(&work, QOverload<QString, CcMsgType>::of(&QNightlyWork::writeToLog), this,
            [this](const QString& t, CcMsgType) { lines << t; });
    // At 23:00 both run times have passed and both last runs are days old, so one call runs both.
    // Off comes first although its run time, 22:00, is later than 06:00: the order does not follow
    // the run times.
    QCOMPARE(work.runDueTasks({0, 1, 2, 3}, 0, at("2013-05-04 23:00:00")),
             (QList<int>{QNightlyWork::MonitorOff, QNightlyWork::MonitorOn}));
    QCOMPARE(tools->calls(QStringLiteral("xset")), (QStringList{"dpms force off", "dpms force on"}));
    QVERIFY(lines.contains(QStringLiteral("monitorOff command send")));
    QVERIFY(lines.contains(QStringLiteral("monitorOn command send")));
}

// Creates a QCoreApplication, so no display is needed, while the event loop the delayed reboot
// waits on is available.
QTEST_GUILESS_MAIN(TstNightlyWork)
#include "tst_nightlywork.moc"
