/*
 * Runs the real updater program as a child process on a temporary installation, kills it with
 * SIGKILL and checks what a later start makes of the leftovers. Work reaches the child as rows of
 * the commandQueue table in command.dat; the answers are read from the status and report columns,
 * the hwstatus row in info.dat and the log files. One test kills at random moments over thirty
 * rounds on the same databases, the other at a chosen log line of a restore. Both end with a run
 * that may finish its work and is then stopped by SIGTERM.
 */
#include "engineharness.h"

#include <applyrecord.h>
#include <fileinfoparser.h>
#include <programfiles.h>

#include <platform/procwarden.h>
#include <support/childoutput.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>
#include <support/systemtoolstandins.h>
#include <support/testdatabases.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QUuid>

#include <memory>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

// The updater killed at random moments of its runs and started again: no row
// is left taken for ever by a run that died.
class TestUpdaterKill : public QObject
{
    Q_OBJECT
private slots:
    void killsDuringRuns();
    // Qt Test pairs this with the slot of the same name without _data and calls that slot once for
    // each row.
    void cutRestoreIsFinished_data();
    void cutRestoreIsFinished();
};

// The rounds share one set of databases, so rows left by one kill are still there for the next
// start. A round checks just that the child started, was alive at the kill and ended; the queue is
// judged once, after the last run.
void TestUpdaterKill::killsDuringRuns()
{
    // Declared before the site, so it is destroyed after it and the folder the site was built from
    // outlives the site.
    QTemporaryDir databases;
    QVERIFY(createCurrentDatabases(databases.path()));
    EngineSite site(databases.path());
    QVERIFY(site.ok);
    // Uploads get 201 and other requests 404, each after 300 ms. The delay stretches the
    // transfers, so that more of the random kills can fall inside one.
    site.http.setHandler([](const LocalHttpServer::Request& r) {
        LocalHttpServer::Reply reply = LocalHttpServer::Reply::withStatus(r.method == "PUT" ? 201 : 404);
        reply.delayMs = 300;
        return reply;
    });
    // No timed checks and no start delay: the kill comes at most about 1.5 seconds after the
    // start, and a delay of seconds would let it land before a row was taken.
    site.fixture.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::timedUpdates), 0);
    site.fixture.setSetting(Settings::keyPath<Setting::timeouts>(Setting::timeouts::updaterStartDelay), 0);
    site.fixture.write("logs/a.log", UpdaterFixture::bytes(20000, 1));
    const QString command = site.db("command.dat");
    const QString logs = site.fixture.path("logs");
    // Status 1 is a row waiting to be taken. Single quotes are doubled because params goes into an
    // SQL literal: type='dir' becomes type=''dir''. The three values are filled by one arg() call,
    // so a marker such as %1 inside params is not replaced in turn.
    auto add = [&](const QString& type, const QString& params) {
        sqliteCli(command, QString("INSERT INTO commandQueue (id, params, type, runOrder, postDate, stateUpdate, "
                                   "status, who, whom, report, reported) VALUES ('%1', '%2', '%3', 0, datetime('now'), "
                                   "datetime('now'), 1, 'server', 'updater', '', 0)")
                               .arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                    QString(params).replace("'", "''"), type));
    };
    const QString dirParams = QString("<p><data type='dir'>%1</data></p>").arg(logs);
    const int rounds = 30;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (int round = 0; round < rounds; ++round) {
        const QStringList types {"updateFiles", "restoreFiles", "checkUpdateManual", "loadFilesManual",
                                 "sendFilesStep1", "getFiles", "sendFilesStep2"};
        // The types take turns: round 0 adds updateFiles, round 6 sendFilesStep2 and round 7
        // updateFiles again. Thirty rounds give the first two types five rows and the others four.
        // The row is added before the start, so the child finds it beside whatever earlier rounds
        // left.
        add(types.at(round % types.size()), dirParams);
        QProcess updater;
        updater.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        updater.setStandardOutputFile(QProcess::nullDevice());
        ChildOutput::watch(updater);
        updater.start(QStringLiteral(UPDATER), {"-e"});
        QVERIFY2(updater.waitForStarted(10000), qPrintable(ChildOutput::ending(updater, QStringLiteral("the updater"))));
        // bounded(1200) gives 0 to 1199, so the wait is 300 to 1499 ms. qWait also runs the event
        // loop, in which QProcess learns that a child has ended; the id check below depends on
        // that.
        QTest::qWait(300 + int(QRandomGenerator::global()->bounded(1200)));
        // An updater that ended has no id, and id 0 would signal our own group.
        QVERIFY2(updater.processId() > 0,
                 qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(updater, QStringLiteral("the updater"))));
        ::kill(pid_t(updater.processId()), SIGKILL);
        // The killed child must be gone before the next round starts another on the same site.
        QVERIFY(updater.waitForFinished(10000));
    }

    // A last run serves what is left; then no queue command is still taken.
    // The status a killed run wrote goes first: the stop below must find this
    // updater up (its signal handling in place), not an earlier one's "WAITING".
    const QString info = site.db("info.dat");
    sqliteCli(info, "UPDATE hwstatus SET error='' WHERE hwid='updater'");
    QProcess updater;
    updater.setStandardOutputFile(QProcess::nullDevice());
    ChildOutput::watch(updater, false);
    updater.start(QStringLiteral(UPDATER), {"-e"});
    QVERIFY2(updater.waitForStarted(10000), qPrintable(ChildOutput::ending(updater, QStringLiteral("the updater"))));
    // Status 1 is waiting and 2 is taken, so a count of 0 means that each row of these four types
    // was brought to an end, those cut by a kill included. The upload types are left out here.
    const QString open = "SELECT count(*) FROM commandQueue WHERE whom='updater' AND type IN ('updateFiles', "
                         "'restoreFiles', 'checkUpdateManual', 'loadFilesManual') AND status IN (1, 2)";
    QVERIFY2(SignalWaiter::waitFor([&] { return sqliteCli(command, open) == "0"; }, 120000),
             qPrintable(sqliteCli(command, "SELECT type||'|'||status||'|'||ifnull(report,'') FROM commandQueue "
                                           "WHERE status IN (1,2)")));
    // Upload rows end or stay taken for their retake after ten minutes.
    const QString bad = sqliteCli(command, "SELECT count(*) FROM commandQueue WHERE whom='updater' AND status NOT IN "
                                           "(1, 2, 3, 4)");
    QCOMPARE(bad, QString("0"));
    QVERIFY(SignalWaiter::waitFor([&] {
        return sqliteCli(info, "SELECT error FROM hwstatus WHERE hwid='updater'") == "WAITING";
    }, 60000));
    QVERIFY(updater.processId() > 0);
    ::kill(pid_t(updater.processId()), SIGTERM);
    QVERIFY2(updater.waitForFinished(60000), qPrintable(ChildOutput::ending(updater, QStringLiteral("the updater"))));
    // QProcess reports a process that died from a signal as CrashExit, so NormalExit shows that
    // the updater handled SIGTERM itself.
    QVERIFY2(updater.exitStatus() == QProcess::NormalExit, qPrintable(ChildOutput::ending(updater, QStringLiteral("the updater"))));
    QCOMPARE(updater.exitCode(), 0);
}

void TestUpdaterKill::cutRestoreIsFinished_data()
{
    QTest::addColumn<int>("line");         // the "Restore" line of the kill
    QTest::addColumn<bool>("backupGone");  // a backup copy lost before the next start
    // Lines are counted from one, out of the eight files the test makes. The log is polled, so the
    // kill comes at this line or somewhat after it.
    QTest::newRow("first Restore line") << 1 << false;
    QTest::newRow("middle Restore line") << 4 << false;
    QTest::newRow("a backup copy gone") << 1 << true;
}

// A restore killed while it puts its files back, and the updater started
// again: the restore is finished (or, without its backup, undone) and its
// row tells which, the program of its files runs again.
void TestUpdaterKill::cutRestoreIsFinished()
{
    QFETCH(int, line);
    QFETCH(bool, backupGone);
    QTemporaryDir databases;
    QVERIFY(createCurrentDatabases(databases.path()));
    EngineSite site(databases.path());
    QVERIFY(site.ok);
    UpdaterFixture& fx = site.fixture;
    SystemToolStandIns tools(fx.appRoot);
    // getpwuid returns null when the user id has no entry, as can happen in a container; "root" is
    // used then.
    const passwd* pw = ::getpwuid(::geteuid());
    tools.setSession(QString::fromLocal8Bit(pw ? pw->pw_name : "root"), ::getpid());
    fx.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::timedUpdates), 0);
    fx.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::restoreByDate), 1);
    fx.setSetting(Settings::keyPath<Setting::timeouts>(Setting::timeouts::updaterStartDelay), 0);

    // The program of the files, running; eight files and their backups,
    // each backup copy with permissions of its own.
    const QString alpha = fx.path("bin/alpha");
    QDir().mkpath(fx.path("bin"));
    QVERIFY(QFile::copy(QStringLiteral(PWSTANDIN), alpha));
    QFile::setPermissions(alpha, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    fx.write("standin/alpha.sleep", "-1");
    QProcess::startDetached(alpha, {}, fx.root());
    // Without this wait a slow first start of alpha could be mistaken for the restart checked at
    // the end.
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 20000));
    ProgramFiles program;
    program.id = 1;
    program.name = alpha;
    const QString folder = fx.path("backups/2026_01_01_10_00");
    const int count = 8;
    // 2 << 20 is 2 MiB per file, 16 MiB for the eight, which gives the copying some length for the
    // kill to fall into.
    const int size = 2 << 20;
    QList<QPair<QString, QList<ProgramFiles>>> programs;
    QList<QFileDevice::Permissions> permissions;
    for (int i = 0; i < count; ++i) {
        // The file in place and its backup differ in the second argument of bytes(): f3 starts as
        // 103 and counts as restored once it reads as 3.
        const QString target = fx.write(QString("app/f%1.bin").arg(i), UpdaterFixture::bytes(size, 100 + i));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        const QString copy = fx.write(QString("backups/2026_01_01_10_00/f%1.bin").arg(i), UpdaterFixture::bytes(size, i));
        fx.write(QString("backups/2026_01_01_10_00/f%1.info").arg(i), target.toLatin1());
        // Odd files add group read and even ones other read, so giving all files the same
        // permissions would be noticed. The User flags are there because QFile reports them for
        // the current user and state() compares exactly.
        permissions << (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                        | (i % 2 ? QFile::ReadGroup : QFile::ReadOther));
        QFile::setPermissions(copy, permissions.last());
        programs << qMakePair(target, QList<ProgramFiles>{program});
    }
    QVERIFY(BackupPrograms::add(folder, programs));
    // Reduces the eight files to the distinct states found. A single word means that all eight
    // agree, while a half-done restore reads "restored,before". A file that matches neither
    // content, or cannot be opened, is "torn".
    auto state = [&] {
        QStringList states;
        for (int i = 0; i < count; ++i) {
            QFile f(fx.path(QString("app/f%1.bin").arg(i)));
            const QByteArray now = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            const bool restored = now == UpdaterFixture::bytes(size, i);
            if (restored && f.permissions() != permissions.at(i))
                states << QString("f%1 without its permissions").arg(i);
            else
                states << (restored ? "restored" : now == UpdaterFixture::bytes(size, 100 + i) ? "before" : "torn");
        }
        states.removeDuplicates();
        return states.join(',');
    };
    // Joins the logs in name order, so the text covers the killed run and the next one. It is read
    // from disk at each call because another process writes it.
    auto logs = [] {
        QString text;
        const QDir dir(UpdateManager::updaterLogDir());
        for (const QString& name : dir.entryList({"updater_log_*.log"}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(f.readAll());
        }
        return text;
    };
    const QString command = site.db("command.dat");
    // The date asked for is 09:00, and the backup folder above is named for 10:00 of the same day.
    sqliteCli(command, "INSERT INTO commandQueue (id, params, type, runOrder, postDate, stateUpdate, status, who, whom, "
                       "report, reported) VALUES ('restore-1', '2026-01-01 09:00:00', 'restoreFiles', 0, "
                       "datetime('now'), datetime('now'), 1, 'server', 'updater', '', 0)");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", tools.pathValue());
    // The changed PATH goes to the child alone, and must be set before start(), when the child
    // receives its environment.
    auto start = [&](QProcess& updater) {
        updater.setProcessEnvironment(env);
        updater.setStandardOutputFile(QProcess::nullDevice());
        ChildOutput::watch(updater, false);
        updater.start(QStringLiteral(UPDATER), {"-e"});
        return updater.waitForStarted(10000);
    };

    // Killed at its line.
    {
        QProcess updater;
        QVERIFY(start(updater));
        const QString mark = QString(" - Restore \"") + folder;
        // The wait also ends when the updater stops by itself, so the id check below fails soon
        // instead of after two minutes.
        QVERIFY2(SignalWaiter::waitFor([&] { return logs().count(mark) >= line || updater.state() != QProcess::Running; },
                                       120000),
                 qPrintable(logs().right(3000)));
        QVERIFY(updater.processId() > 0);
        ::kill(pid_t(updater.processId()), SIGKILL);
        QVERIFY(updater.waitForFinished(10000));
        // The kill must have come before the restore was complete, or the next start would have
        // nothing to finish.
        QVERIFY2(!logs().contains(" - Restore complite"), qPrintable(logs().right(3000)));
    }
    // Taken but not answered: this is the state the next start has to resolve.
    QCOMPARE(sqliteCli(command, "SELECT status FROM commandQueue WHERE id='restore-1'"), QString("2"));
    if (backupGone)
        QVERIFY(QFile::remove(fx.path("backups/2026_01_01_10_00/f5.bin")));

    // The next start ends it.
    QProcess updater;
    QVERIFY(start(updater));
    QVERIFY2(SignalWaiter::waitFor([&] {
        // Text that is no number becomes 0, so the wait goes on until a real end status, 3 or 4,
        // is there.
        return sqliteCli(command, "SELECT status FROM commandQueue WHERE id='restore-1'").toInt() > 2;
    }, 120000), qPrintable(logs().right(3000)));
    const QString report = sqliteCli(command, "SELECT report FROM commandQueue WHERE id='restore-1'");
    const QString log = logs();
    QVERIFY(SignalWaiter::waitFor([] { return ProcWarden().isRunning("alpha"); }, 30000));
    // Two processes would mean that the program had been started twice.
    QCOMPARE(ProcWarden::processIds("alpha").size(), 1);
    if (backupGone) {
        QCOMPARE(sqliteCli(command, "SELECT status FROM commandQueue WHERE id='restore-1'"), QString("4"));
        QVERIFY2(report.contains("<param name='restored'>false</param>") && report.contains("f5.bin")
                     && report.contains("is gone"), qPrintable(report));
        // One missing copy makes a full restore impossible, so files already put back must return
        // to their earlier content as well.
        QCOMPARE(state(), QString("before"));
        QVERIFY2(!log.contains(" - Restore complite"), qPrintable(log.right(3000)));
        QVERIFY2(log.contains(" - Restore not complite: "), qPrintable(log.right(3000)));
    } else {
        QCOMPARE(sqliteCli(command, "SELECT status FROM commandQueue WHERE id='restore-1'"), QString("3"));
        QVERIFY2(report.contains(QString("<param name='countRestoredFiles'>%1</param>").arg(count)), qPrintable(report));
        QCOMPARE(state(), QString("restored"));
        // The log spans both runs, and the first was checked to have no such line, so this one
        // belongs to the second.
        QCOMPARE(log.count(" - Restore complite"), 1);
    }
    QCOMPARE(log.count(" - Restore cut short found in its copy phase (8 files): "), 1);
    // Finished or undone, the restore must leave no record in the update folder.
    QVERIFY(!QFile::exists(ApplyRecord::fileName(FileInfoParser::updateFolder())));
    QVERIFY(updater.processId() > 0);
    ::kill(pid_t(updater.processId()), SIGTERM);
    QVERIFY(updater.waitForFinished(60000));
    // alpha was started detached and outlives the QProcess objects, so it is ended here, one id at
    // a time until none is found.
    for (qint64 pid = ProcWarden().findProcess("alpha"); pid > 0; pid = ProcWarden().findProcess("alpha")) {
        ::kill(pid_t(pid), SIGKILL);
        QTest::qWait(20);
    }
}

// A QCoreApplication is enough, so the test needs no display. The moc file is included because a
// Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestUpdaterKill)
#include "tst_updaterkill.moc"
