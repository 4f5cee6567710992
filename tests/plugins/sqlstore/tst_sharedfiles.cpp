#include "sqlstorefixture.h"

#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbutil.h>

#include <common/applicationpaths.h>
#include <moduleloader/moduleloader.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <QtTest>

// Another program (the sqlite3 tool here, as the updater with its own SQL)
// writes the same files while the plug-in works: a locked file is waited for.
class TestSharedFiles : public QObject
{
    Q_OBJECT

private slots:
    void writesWaitForOtherWriter();
    void twoProgramsConnectingRunEachFixOnce();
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

// Accepted bills of one open session: the migration takes a while.
void TestSharedFiles::twoProgramsConnectingRunEachFixOnce()
{
    SqlStoreFixture f;
    QVERIFY(f.createDatabases());
    const int bills = 20000;
    QVERIFY(f.exec("base.dat", "INSERT INTO payTransaction (state_id, data, amount, providerId, ptId, sesid, onlyCheck) "
                               "VALUES ('PsOk', '', 1, '1', 1, 1, 'false')"));
    QVERIFY(f.exec("base.dat", QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                                              "i<%1) INSERT INTO acceptedBill (nominal, sesid, isCoin) SELECT "
                                              "10 * (1 + i % 3), 1, 0 FROM n").arg(bills)));

    QList<QProcess*> programs;
    for (int i = 0; i < 2; ++i) {
        QProcess* p = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SQLSTORE_CONNECT_ONLY"), f.dbPath());
        p->setProcessEnvironment(env);
        programs << p;
    }
    QElapsedTimer clock;
    clock.start();
    for (QProcess* p : programs)
        p->start(QCoreApplication::applicationFilePath(), QStringList());
    QStringList outputs;
    for (QProcess* p : programs) {
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), 0);
        outputs << QString::fromUtf8(p->readAllStandardOutput());
        qInfo("program done after %lld ms", clock.elapsed());
    }
    QCOMPARE(outputs.join(QString()).count(QStringLiteral("Starting oneTimeFunction transferAcceptedBill...")), 1);
    QCOMPARE(f.scalar("base.dat", "SELECT count(*) FROM noteOperations").toInt(), bills);
    QCOMPARE(f.scalar("base.dat", "SELECT count(*) FROM acceptedBill").toInt(), 0);
    QCOMPARE(f.scalar("base.dat", "SELECT count(*) FROM oneTimeRunFunctions").toInt(), 6);
}

// Prints the plug-in's log lines of a second program.
class LogPrinter : public QObject
{
    Q_OBJECT
public slots:
    void print(const QString& text, CcMsgType)
    {
        QTextStream(stdout) << text << "\n";
    }
};

// Started by the test as a second program: connects the folder, printing the log.
static int connectOnly(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    const QString name = ModuleLoader::instance()->loadPluginFile(QStringLiteral("plugins/sqlstore.plugin.dll"));
    QObject* root = ModuleLoader::instance()->rootObject(name);
    AbstractDbUtil* util = qobject_cast<AbstractDbUtil*>(root);
    if (!util)
        return 2;
    LogPrinter printer;
    QObject::connect(root, SIGNAL(logMessage(QString, CcMsgType)), &printer, SLOT(print(QString, CcMsgType)));
    const int result = util->connectDb(qEnvironmentVariable("SQLSTORE_CONNECT_ONLY"));
    ModuleLoader::instance()->unloadPlugin(name);
    return result == 1 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("SQLSTORE_CONNECT_ONLY"))
        return connectOnly(argc, argv);
    QCoreApplication app(argc, argv);
    TestSharedFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharedfiles.moc"
