#include "engineharness.h"

#include <support/childoutput.h>
#include <support/signalwaiter.h>
#include <support/sqlitecli.h>
#include <support/testdatabases.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QUuid>

#include <memory>
#include <signal.h>

// The updater killed at random moments of its runs and started again: no row
// is left taken for ever by a run that died.
class TestUpdaterKill : public QObject
{
    Q_OBJECT
private slots:
    void killsDuringRuns();
};

void TestUpdaterKill::killsDuringRuns()
{
    QTemporaryDir databases;
    QVERIFY(createCurrentDatabases(databases.path()));
    EngineSite site(databases.path());
    QVERIFY(site.ok);
    site.http.setHandler([](const LocalHttpServer::Request& r) {
        LocalHttpServer::Reply reply = LocalHttpServer::Reply::withStatus(r.method == "PUT" ? 201 : 404);
        reply.delayMs = 300;
        return reply;
    });
    site.fixture.setSetting(Settings::keyPath<Setting::updater>(Setting::updater::timedUpdates), 0);
    site.fixture.setSetting(Settings::keyPath<Setting::timeouts>(Setting::timeouts::updaterStartDelay), 0);
    site.fixture.write("logs/a.log", UpdaterFixture::bytes(20000, 1));
    const QString command = site.db("command.dat");
    const QString logs = site.fixture.path("logs");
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
        add(types.at(round % types.size()), dirParams);
        QProcess updater;
        updater.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        updater.setStandardOutputFile(QProcess::nullDevice());
        ChildOutput::watch(updater);
        updater.start(QStringLiteral(UPDATER), {"-e"});
        QVERIFY2(updater.waitForStarted(10000), qPrintable(ChildOutput::ending(updater, QStringLiteral("the updater"))));
        QTest::qWait(300 + int(QRandomGenerator::global()->bounded(1200)));
        // An updater that ended has no id, and id 0 would signal our own group.
        QVERIFY2(updater.processId() > 0,
                 qPrintable(QStringLiteral("round %1: ").arg(round) + ChildOutput::ending(updater, QStringLiteral("the updater"))));
        ::kill(pid_t(updater.processId()), SIGKILL);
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
    QVERIFY2(updater.exitStatus() == QProcess::NormalExit, qPrintable(ChildOutput::ending(updater, QStringLiteral("the updater"))));
    QCOMPARE(updater.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestUpdaterKill)
#include "tst_updaterkill.moc"
