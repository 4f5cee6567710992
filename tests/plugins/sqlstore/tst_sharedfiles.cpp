#include "sqlstorefixture.h"

#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

// Another program (the sqlite3 tool here, as the updater with its own SQL)
// writes the same files while the plug-in works: a locked file is waited for.
class TestSharedFiles : public QObject
{
    Q_OBJECT

private slots:
    void writesWaitForOtherWriter();
};

// Each transaction holds the write lock while it counts to a large number.
static QByteArray writerScript(int transactions)
{
    QByteArray script = ".timeout 20000\n";
    for (int i = 0; i < transactions; ++i) {
        script += "BEGIN IMMEDIATE;\n";
        script += QStringLiteral("INSERT INTO commandQueue (id,params,type,runOrder,postDate,stateUpdate,status,who,"
                                 "whom) VALUES ('updater-%1','','updateComplete',0,DATETIME(),DATETIME(),1,"
                                 "'updater','tarvikgate');\n").arg(i).toUtf8();
        script += "SELECT count(*) FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c "
                  "WHERE x<400000) SELECT x FROM c);\n";
        script += "COMMIT;\n";
    }
    return script;
}

void TestSharedFiles::writesWaitForOtherWriter()
{
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    QVERIFY(f.load());
    QCOMPARE(f.connectDb(), 1);
    AbstractDbMon* mon = qobject_cast<AbstractDbMon*>(f.root());
    AbstractDbHW* hw = qobject_cast<AbstractDbHW*>(f.root());

    const int transactions = 15;
    QProcess writer;
    writer.start(QStringLiteral("sqlite3"), { f.dbPath() + QStringLiteral("command.dat") });
    QVERIFY2(writer.waitForStarted(), "the sqlite3 tool is missing");
    writer.write(writerScript(transactions));
    writer.closeWriteChannel();

    int done = 0;
    qint64 longestWait = 0;
    QElapsedTimer clock;
    while (writer.state() != QProcess::NotRunning || done < 20) {
        Command c;
        c.type = Command::Ping;
        c.who = QStringLiteral("monitoring");
        c.whom = QStringLiteral("tarvikgate");
        clock.start();
        QCOMPARE(mon->addCommand(c), 0);
        Command read;
        read.whom = QStringLiteral("tarvikgate");
        QCOMPARE(mon->getCommandForWhom(read), 1);
        QVERIFY(mon->changeCommandState(c.id, 2));
        longestWait = qMax(longestWait, clock.elapsed());
        QCOMPARE(hw->addEvent(1101, QStringLiteral("%1").arg(done), esMonitoring), 0);
        ++done;
        writer.waitForFinished(5);
    }
    QCOMPARE(writer.exitCode(), 0);
    QCOMPARE(f.scalar("command.dat", "SELECT count(*) FROM commandQueue WHERE who='updater'").toInt(), transactions);
    QCOMPARE(f.scalar("command.dat", "SELECT count(*) FROM commandQueue WHERE who='monitoring' AND status=2").toInt(),
             done);
    QVERIFY(!f.loggedStartingWith(QStringLiteral("changeCommandState error: ")));
    qInfo("%d rounds, longest wait %lld ms", done, longestWait);
}

QTEST_GUILESS_MAIN(TestSharedFiles)
#include "tst_sharedfiles.moc"
