#include "sqlstorefixture.h"

#include <dbinterfaces/abstractdbutil.h>

#include <common/command.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QtTest>

class TestCleanup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oldEventsGoByUtcDay();
    void oldCommandsGo();
    void pendingWakeUpSurvives();
    void onlyNewestEncashmentsStay_data();
    void onlyNewestEncashmentsStay();
    void clearCommandsKeepsRecentKeptTypes();
    void clearCommandsEmptyListDeletesAll();
    void compressReportsShrink();
    void compressMissingFile();
    void compressAllUsesAbsoluteFolder();

private:
    void addCommand(const QString& id, const QString& type, int status, const QString& who,
                    const QString& whom, const QString& postDate, const QString& report = QString());
    bool hasCommand(const QString& id);

    SqlStoreFixture* f = nullptr;
    AbstractDbUtil* util = nullptr;
};

void TestCleanup::init()
{
    f = new SqlStoreFixture;
    QVERIFY(f->createDatabases());
    QVERIFY(f->load());
    QCOMPARE(f->connectDb(), 1);
    util = f->util();
    f->logs.clear();
}

void TestCleanup::cleanup()
{
    delete f;
    f = nullptr;
}

void TestCleanup::addCommand(const QString& id, const QString& type, int status, const QString& who,
                             const QString& whom, const QString& postDate, const QString& report)
{
    QVERIFY(f->exec("command.dat",
                    QStringLiteral("INSERT INTO commandQueue (id,params,type,runOrder,postDate,stateUpdate,status,"
                                   "who,whom,report) VALUES ('%1','','%2',0,%3,%3,%4,'%5','%6',%7)")
                        .arg(id, type, postDate)
                        .arg(status)
                        .arg(who, whom, report.isNull() ? QStringLiteral("NULL") : "'" + report + "'")));
}

bool TestCleanup::hasCommand(const QString& id)
{
    return f->scalar("command.dat", QStringLiteral("SELECT count(*) FROM commandQueue WHERE id='%1'").arg(id))
               .toInt()
           == 1;
}

static QString cutoff()
{
    return QDateTime::currentDateTimeUtc().date().addDays(-3).toString(QStringLiteral("yyyy-MM-dd"));
}

void TestCleanup::oldEventsGoByUtcDay()
{
    const QString d = cutoff();
    const QString before = QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    QVERIFY(f->exec("info.dat", QStringLiteral("INSERT INTO events (eventId,eventCode,source,creationDate,state) VALUES "
                                               "('old',1101,'device','%1 23:59:59',3),"
                                               "('cut',1101,'device','%2 00:00:00',3),"
                                               "('new1',1101,'device','2001-01-01 00:00:00',1),"
                                               "('new2',1101,'device','2001-01-01 00:00:00',2)")
                                    .arg(before, d)));
    util->clearOldData();
    QCOMPARE(f->scalar("info.dat", "SELECT group_concat(eventId) FROM (SELECT eventId FROM events ORDER BY eventId)")
                 .toString(),
             QStringLiteral("cut,new1,new2"));
    QVERIFY(f->logged(QStringLiteral("Clear old data from db [info].[events]")));
    QVERIFY(f->logged(QStringLiteral("Clear old data from db [command].[commandQueue]")));
    QVERIFY(f->logged(QStringLiteral("Clear old data from db [base].[encashment]")));
    QVERIFY(!f->loggedStartingWith(QStringLiteral("clearOldData error: ")));
}

void TestCleanup::oldCommandsGo()
{
    const QString d = cutoff();
    addCommand("doneOld", "Sql", 3, "server", "procwarden", "datetime('" + d + " 00:00:00','-1 second')");
    addCommand("doneCut", "Sql", 3, "server", "procwarden", "'" + d + " 00:00:00'");
    addCommand("errorOld", "Sql", 4, "server", "procwarden", "'2001-01-01 00:00:00'");
    addCommand("settingsNew", "GetRates", 1, "settings", "tarvikgate", "DATETIME()");
    addCommand("settingsTaken", "GetRates", 2, "settings", "tarvikgate", "DATETIME()");
    util->clearOldData();
    QVERIFY(!hasCommand("doneOld"));
    QVERIFY(hasCommand("doneCut"));
    QVERIFY(hasCommand("errorOld"));
    QVERIFY(!hasCommand("settingsNew"));
    QVERIFY(hasCommand("settingsTaken"));
}

void TestCleanup::pendingWakeUpSurvives()
{
    const QString suspend = Command::typeName(Command::SuspendInterface);
    addCommand("suspend", suspend, 1, "tarvikgate", "tarvikinterface", "DATETIME()", "authorisation error");
    addCommand("wakeup", suspend, 1, "tarvikgate", "tarvikinterface", "DATETIME()", "");
    addCommand("wakeupNull", suspend, 1, "tarvikgate", "tarvikinterface", "DATETIME()");
    addCommand("otherSender", suspend, 1, "procwarden", "tarvikinterface", "DATETIME()", "reason");
    util->clearOldData();
    QVERIFY(!hasCommand("suspend"));
    QVERIFY(hasCommand("wakeup"));
    QVERIFY(hasCommand("wakeupNull"));
    QVERIFY(hasCommand("otherSender"));
}

void TestCleanup::onlyNewestEncashmentsStay_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("left");
    QTest::newRow("100") << 100 << 100;
    QTest::newRow("101") << 101 << 100;
    QTest::newRow("150") << 150 << 100;
}

void TestCleanup::onlyNewestEncashmentsStay()
{
    QFETCH(int, count);
    QFETCH(int, left);
    QVERIFY(f->exec("base.dat", QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                                               "INSERT INTO encashment (ecId) SELECT i FROM n").arg(count)));
    util->clearOldData();
    QCOMPARE(f->scalar("base.dat", "SELECT count(*) FROM encashment").toInt(), left);
    QCOMPARE(f->scalar("base.dat", "SELECT min(ecId) FROM encashment").toInt(), count - left + 1);
}

void TestCleanup::clearCommandsKeepsRecentKeptTypes()
{
    addCommand("keptRecent", Command::typeName(Command::KillAll), 1, "server", "procwarden",
               "datetime('now','-23 hours')");
    addCommand("keptOld", Command::typeName(Command::KillAll), 1, "server", "procwarden",
               "datetime('now','-25 hours')");
    addCommand("keptCase", Command::typeName(Command::RebootComputer).toUpper(), 1, "server", "procwarden",
               "DATETIME()");
    addCommand("otherType", Command::typeName(Command::Sql), 1, "server", "procwarden", "DATETIME()");
    QVERIFY(util->clearCommands({ Command::Program, Command::KillAll, Command::KillAllWoPM,
                                  Command::RebootComputer, Command::PowerOff }));
    QVERIFY(hasCommand("keptRecent"));
    QVERIFY(!hasCommand("keptOld"));
    QVERIFY(hasCommand("keptCase"));
    QVERIFY(!hasCommand("otherType"));
    QVERIFY(f->logged(QStringLiteral("clearCommands from db [command].[commandQueue]")));

    QVERIFY(f->exec("command.dat", "DROP TABLE commandQueue"));
    QVERIFY(!util->clearCommands({ Command::KillAll }));
    QVERIFY(f->loggedStartingWith(QStringLiteral("clearCommands error: ")));
}

void TestCleanup::clearCommandsEmptyListDeletesAll()
{
    addCommand("a", "KillAll", 1, "server", "procwarden", "DATETIME()");
    addCommand("b", "Sql", 3, "server", "procwarden", "DATETIME()");
    QVERIFY(util->clearCommands({}));
    QCOMPARE(f->scalar("command.dat", "SELECT count(*) FROM commandQueue").toInt(), 0);
}

void TestCleanup::compressReportsShrink()
{
    QVERIFY(f->exec("advert.dat", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
                                  "INSERT INTO advTran (createDate, state, data) SELECT DATETIME(), 1, "
                                  "printf('%.500c', 'x') FROM n"));
    QVERIFY(f->exec("advert.dat", "DELETE FROM advTran WHERE advId > 1000"));
    const QString file = f->dbPath() + QStringLiteral("advert.dat");
    const qint64 before = QFileInfo(file).size();
    util->compressDB(file);
    const qint64 after = QFileInfo(file).size();
    QVERIFY(after < before);
    const QString percent = QString::number(double((before - after) * 100 / before), 'f', 2);
    QVERIFY(f->logged(QStringLiteral("Compress <%1> %2%. Old/New size=%3/%4").arg(file, percent).arg(before).arg(after)));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("compressDB")));
    QCOMPARE(f->scalar("advert.dat", "SELECT count(*) FROM advTran").toInt(), 1000);
}

void TestCleanup::compressMissingFile()
{
    const QString file = f->dbPath() + QStringLiteral("nothing/here.dat");
    util->compressDB(file);
    QVERIFY(f->logged(QStringLiteral("Compress <%1> 0.00%. Old/New size=0/0").arg(file)));
}

void TestCleanup::compressAllUsesAbsoluteFolder()
{
    const QString old = QDir::currentPath();
    QDir::setCurrent(f->dbPath() + QStringLiteral(".."));
    util->compressAllDB(QDir(f->dbPath()).dirName());
    QDir::setCurrent(old);
    QStringList files;
    for (const auto& l : f->logs) {
        if (l.first.startsWith(QLatin1String("Compress <")))
            files << QFileInfo(l.first.section(QLatin1Char('<'), 1).section(QLatin1Char('>'), 0, 0)).fileName();
    }
    QCOMPARE(files, QStringList({ "base.dat", "static.dat", "advert.dat", "command.dat", "info.dat" }));
    QVERIFY(f->logs.first().first.contains(QDir(f->dbPath()).absolutePath() + QStringLiteral("/base.dat")));
}

QTEST_GUILESS_MAIN(TestCleanup)
#include "tst_cleanup.moc"
