#include <dbmanager.h>

#include "updaterfixture.h"

#include <support/sqlitecli.h>
#include <support/testdatabases.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

class TestDBManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectsByFolderOrFile_data();
    void connectsByFolderOrFile();
    void ownCommandsAreInsertedWithBoundValues();
    void newCommandQueries_data();
    void newCommandQueries();
    void staleTakenUploadsAreRetaken_data();
    void staleTakenUploadsAreRetaken();
    void restoreCommandNamesItsDate_data();
    void restoreCommandNamesItsDate();
    void statusChangeKeepsReportWhenNoneGiven();
    void hwStatusInsertsThenUpdates_data();
    void hwStatusInsertsThenUpdates();
    void eventDataIsEscapedXml_data();
    void eventDataIsEscapedXml();
    void catalogueIdsAndGroups();
    void failedInsertsReturnNoId();
    void threeThreadsAllLand();

private:
    QString file(const QString& name) const { return m_dir->filePath(name); }
    QString sql(const QString& db, const QString& command) const { return sqliteCli(file(db), command); }
    std::unique_ptr<DBManager> connected();

    QTemporaryDir m_template;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDBManager::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral("3.3.3.0"));
    qRegisterMetaType<EventCodes>("EventCodes");
    QVERIFY(createCurrentDatabases(m_template.path()));
}

void TestDBManager::init()
{
    m_dir.reset(new QTemporaryDir);
    for (const QString& name : { "info.dat", "command.dat", "static.dat" })
        QVERIFY(QFile::copy(m_template.filePath(name), file(name)));
}

void TestDBManager::cleanup()
{
    m_dir.reset();
}

std::unique_ptr<DBManager> TestDBManager::connected()
{
    std::unique_ptr<DBManager> db(new DBManager(m_dir->path()));
    db->connectDatabases();
    return db;
}

void TestDBManager::connectsByFolderOrFile_data()
{
    QTest::addColumn<QStringList>("remove");
    QTest::addColumn<QString>("path");           // relative to the folder; "." the folder
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("names");      // event, command, static
    QTest::addColumn<bool>("noInfo");
    QTest::addColumn<QStringList>("debug");      // in order, each a part of one line

    QTest::newRow("whole folder") << QStringList() << "." << true << QStringList{"InfosDB", "CommandDB", "StaticDB"}
                                  << false
                                  << QStringList{"Tables from DB 'InfosDB':", "\\thwstatus", "Tables from DB 'CommandDB':",
                                                 "\\tcommandQueue", "Tables from DB 'StaticDB':", "\\tprovider"};
    QTest::newRow("no info.dat") << QStringList{"info.dat"} << "." << true
                                 << QStringList{"CommandDB1", "CommandDB", "StaticDB"} << true
                                 << QStringList{"Tables from DB 'CommandDB1':", "Tables from DB 'CommandDB':"};
    QTest::newRow("no command.dat") << QStringList{"command.dat"} << "." << false
                                    << QStringList{"InfosDB", "CommandDB", "StaticDB"} << false
                                    << QStringList{"DB files: %1/info.dat or %1/command.dat not found!"};
    QTest::newRow("one file") << QStringList() << "info.dat" << true << QStringList{"BaseDB", "BaseDB", "BaseDB"}
                              << false << QStringList{"Tables from DB 'BaseDB':", "\\thwstatus"};
    QTest::newRow("missing file") << QStringList() << "nothing.dat" << false << QStringList{"", "", ""} << false
                                  << QStringList{"DB files: ../%1/nothing.dat not found!"};
}

void TestDBManager::connectsByFolderOrFile()
{
    QFETCH(QStringList, remove);
    QFETCH(QString, path);
    QFETCH(bool, result);
    QFETCH(QStringList, names);
    QFETCH(bool, noInfo);
    QFETCH(QStringList, debug);
    for (const QString& name : remove)
        QVERIFY(QFile::remove(file(name)));
    const QString folder = QDir(m_dir->path()).absolutePath();

    DebugCapture capture;
    DBManager db(path == "." ? folder : file(path));
    QVERIFY(!db.isConnected());
    QCOMPARE(db.connectDatabases(), result);
    QCOMPARE(db.isConnected(), result);
    QCOMPARE(QStringList({db.eventConnectionName(), db.commandConnectionName(), db.staticConnectionName()}), names);
    QCOMPARE(db.noInfo(), noInfo);

    // Debug texts go out as a debug stream prints a string: quoted.
    QString joined = capture.lines().join('\n');
    int at = 0;
    for (QString part : debug) {
        part = part.arg(folder);
        const int found = joined.indexOf(part, at);
        QVERIFY2(found >= 0, qPrintable(part + " in\n" + joined));
        at = found + part.size();
    }
    if (names.first() == "BaseDB" && result)
        QVERIFY(!joined.contains("Tables from DB 'CommandDB'"));
    db.closeDatabases();
    QVERIFY(!db.isConnected());
}

void TestDBManager::ownCommandsAreInsertedWithBoundValues()
{
    auto db = connected();
    const QString tricky = "a'b\";c); DROP TABLE commandQueue; --";
    const QString id = db->addCommand(tricky, "Program", "3", "procwarden");
    QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$").match(id).hasMatch());
    const QString done = db->addUpdateCompleteCommand("<report>it's \"done\"</report>");
    const QString reboot = db->addNeedRebootCommand();
    QVERIFY(!done.isEmpty() && !reboot.isEmpty());

    const QString row = "SELECT params||'|'||type||'|'||runOrder||'|'||status||'|'||who||'|'||whom||'|'||"
                        "ifnull(report,'NULL')||'|'||reported FROM commandQueue WHERE id='%1'";
    QCOMPARE(sql("command.dat", row.arg(id)), tricky + "|Program|3|1|updater|procwarden||0");
    QCOMPARE(sql("command.dat", row.arg(done)), QString("|updateComplete|0|1|updater|tarvikgate|<report>it's \"done\"</report>|0"));
    QCOMPARE(sql("command.dat", row.arg(reboot)), QString("|needReboot|0|1|updater|tarvikinterface||0"));
    // Both stamps are the database's UTC time, as the other programs write them.
    const QString stamps = sql("command.dat", QString("SELECT postDate||'|'||stateUpdate||'|'||"
                                                      "(abs(strftime('%s',postDate)-strftime('%s','now'))<60) "
                                                      "FROM commandQueue WHERE id='%1'").arg(id));
    QVERIFY2(QRegularExpression("^(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)\\|\\1\\|1$").match(stamps).hasMatch(),
             qPrintable(stamps));

    QVERIFY(!db->isCommandDone(id));
    db->setCommandStatus(id, 3, QString());
    QVERIFY(db->isCommandDone(id));
    QVERIFY(!db->isCommandDone("no-such-id"));
    QVERIFY(!db->isCommandDone(QString("x' OR '1'='1")));
}

void TestDBManager::newCommandQueries_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("whom");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("found");

    QTest::newRow("new") << "updateFiles" << "updater" << 1 << true;
    QTest::newRow("type in capitals") << "UPDATEFILES" << "updater" << 1 << true;
    QTest::newRow("receiver in capitals") << "updateFiles" << "Updater" << 1 << false;
    QTest::newRow("taken long ago") << "updateFiles" << "updater" << 2 << false;
    QTest::newRow("done") << "updateFiles" << "updater" << 3 << false;
    QTest::newRow("wildcard type") << "update%" << "updater" << 1 << false;
    QTest::newRow("other type") << "getFiles" << "updater" << 1 << false;
}

void TestDBManager::newCommandQueries()
{
    QFETCH(QString, type);
    QFETCH(QString, whom);
    QFETCH(int, status);
    QFETCH(bool, found);
    sql("command.dat", QString("INSERT INTO commandQueue (id,params,type,runOrder,postDate,stateUpdate,status,who,whom) "
                               "VALUES ('c1','','%1',0,datetime('now','-1 day'),datetime('now','-1 day'),%2,'server','%3')")
                           .arg(type, QString::number(status), whom));
    auto db = connected();
    QCOMPARE(db->getUpdateFilesCommand(), found ? QString("c1") : QString());
    QCOMPARE(db->getCheckUpdateManualCommand(), QString());
    QCOMPARE(db->getLoadFilesManualCommand(), QString());
}

void TestDBManager::staleTakenUploadsAreRetaken_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("minutesAgo");
    QTest::addColumn<bool>("found");

    QTest::newRow("step 1 new") << "sendFilesStep1" << 1 << 0 << true;
    QTest::newRow("step 1 taken 9 min") << "sendFilesStep1" << 2 << 9 << false;
    QTest::newRow("step 1 taken 11 min") << "sendFilesStep1" << 2 << 11 << true;
    QTest::newRow("step 2 taken 11 min") << "sendFilesStep2" << 2 << 11 << true;
    QTest::newRow("get files taken 11 min") << "GETFILES" << 2 << 11 << true;
    QTest::newRow("get files failed") << "getFiles" << 4 << 60 << false;
    // Taken later than now: the clock was set back since.
    QTest::newRow("step 1 taken 9 min ahead") << "sendFilesStep1" << 2 << -9 << false;
    QTest::newRow("step 1 taken 11 min ahead") << "sendFilesStep1" << 2 << -11 << true;
    QTest::newRow("get files taken years ahead") << "getFiles" << 2 << -5000000 << true;
}

void TestDBManager::staleTakenUploadsAreRetaken()
{
    QFETCH(QString, type);
    QFETCH(int, status);
    QFETCH(int, minutesAgo);
    QFETCH(bool, found);
    sql("command.dat", QString("INSERT INTO commandQueue (id,params,type,runOrder,postDate,stateUpdate,status,who,whom) "
                               "VALUES ('c1','a;b','%1',0,datetime('now'),datetime('now','%2 minutes'),%3,'server','updater')")
                           .arg(type, QString::number(-minutesAgo), QString::number(status)));
    auto db = connected();
    QString ids[3] = {"stale", "stale", "stale"};
    QString params[3] = {"stale", "stale", "stale"};
    db->getSendFilesStep1Command(ids[0], params[0]);
    db->getSendFilesStep2Command(ids[1], params[1]);
    db->getGetFilesCommand(ids[2], params[2]);
    const int which = type.toLower() == "sendfilesstep1" ? 0 : type.toLower() == "sendfilesstep2" ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
        const bool here = found && i == which;
        QCOMPARE(ids[i], here ? QString("c1") : QString());
        QCOMPARE(params[i], here ? QString("a;b") : QString());
    }
    // The update commands know no retake.
    QCOMPARE(db->getUpdateFilesCommand(), QString());
}

void TestDBManager::restoreCommandNamesItsDate_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QDateTime>("date");

    QTest::newRow("space") << "2026-03-04 05:06:07" << QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    QTest::newRow("T") << "2026-03-04T05:06:07" << QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    QTest::newRow("not a date") << "yesterday" << QDateTime();
    QTest::newRow("no row") << QString() << QDateTime(QDate(2000, 1, 1), QTime(0, 0));
}

void TestDBManager::restoreCommandNamesItsDate()
{
    QFETCH(QString, params);
    QFETCH(QDateTime, date);
    if (!params.isNull())
        sql("command.dat", QString("INSERT INTO commandQueue (id,params,type,runOrder,postDate,stateUpdate,status,who,whom) "
                                   "VALUES ('r1','%1','restoreFiles',0,datetime('now'),datetime('now'),1,'server','updater')")
                               .arg(params));
    auto db = connected();
    QString id = "stale";
    QDateTime got(QDate(2000, 1, 1), QTime(0, 0));
    db->getRestoreFilesCommand(id, got);
    QCOMPARE(id, params.isNull() ? QString() : QString("r1"));
    QCOMPARE(got.isValid(), date.isValid());
    if (date.isValid())
        QCOMPARE(got, date);
}

void TestDBManager::statusChangeKeepsReportWhenNoneGiven()
{
    auto db = connected();
    const QString id = db->addCommand("", "Program", "1", "procwarden");
    sql("command.dat", QString("UPDATE commandQueue SET stateUpdate='2000-01-01 00:00:00' WHERE id='%1'").arg(id));
    db->setCommandStatus(id, 4, "<report>it's; \"bad\"</report>");
    db->setCommandStatus(id, 2, QString());
    QCOMPARE(sql("command.dat", QString("SELECT status||'|'||report||'|'||(stateUpdate>'2001') FROM commandQueue "
                                        "WHERE id='%1'").arg(id)),
             QString("2|<report>it's; \"bad\"</report>|1"));
}

void TestDBManager::hwStatusInsertsThenUpdates_data()
{
    QTest::addColumn<bool>("withInfo");
    QTest::newRow("info.dat") << true;
    QTest::newRow("command.dat standing in") << false;
}

void TestDBManager::hwStatusInsertsThenUpdates()
{
    QFETCH(bool, withInfo);
    QString target = "info.dat";
    QString column = "state_update";
    if (!withInfo) {
        QVERIFY(QFile::remove(file("info.dat")));
        target = "command.dat";
        column = "stateUpdate";
        sql(target, "CREATE TABLE hwstatus (hwid VARCHAR(32) PRIMARY KEY NOT NULL, error VARCHAR(32) NOT NULL, "
                    "ready BOOL NOT NULL, description VARCHAR(255), version VARCHAR(32), stateUpdate DATETIME, "
                    "serverRecId INTEGER)");
    } else {
        sql(target, "DELETE FROM hwstatus");
    }
    auto db = connected();
    QVERIFY(db->isConnected());
    db->setHWStatus("CREATE_COMPLITE", true, "Service is ready to work.");
    const QString row = QString("SELECT count(*)||'|'||error||'|'||ready||'|'||description||'|'||version||'|'||%1 "
                                "FROM hwstatus WHERE hwid='updater'").arg(column);
    QString first = sql(target, row);
    QVERIFY2(QRegularExpression("^1\\|CREATE_COMPLITE\\|true\\|Service is ready to work\\.\\|3\\.3\\.3\\.0\\|"
                                "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3}$")
                 .match(first).hasMatch(),
             qPrintable(first));
    db->setHWStatus("WAITING", false, "it's \"quoted\"; ok");
    QVERIFY(sql(target, row).startsWith("1|WAITING|false|it's \"quoted\"; ok|3.3.3.0|"));
}

void TestDBManager::eventDataIsEscapedXml_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("data");     // "NULL" for a null column

    QTest::newRow("none") << QStringList() << "NULL";
    QTest::newRow("one string") << QStringList{"prog"} << "NULL";
    QTest::newRow("two pairs") << QStringList{"file", "a.zip", "error", "timeout"}
                               << "<xml><param id='file'>a.zip</param><param id='error'>timeout</param></xml>";
    QTest::newRow("odd tail left out") << QStringList{"prog", "x.exe", "orphan"} << "<xml><param id='prog'>x.exe</param></xml>";
    QTest::newRow("markup escaped, quotes kept")
        << QStringList{"file", "a<b>&'c\".zip</param><param id='x'>"}
        << "<xml><param id='file'>a&lt;b&gt;&amp;'c\".zip&lt;/param&gt;&lt;param id='x'&gt;</param></xml>";
    QTest::newRow("an address without its login")
        << QStringList{"url", "ftp://user:secret@mirror/u/a.xml", "error", "Error transferring http://u:p@h/x"}
        << "<xml><param id='url'>ftp://mirror/u/a.xml</param><param id='error'>Error transferring http://h/x</param></xml>";
}

void TestDBManager::eventDataIsEscapedXml()
{
    QFETCH(QStringList, params);
    QFETCH(QString, data);
    auto db = connected();
    QVERIFY(db->addEvent(FileDownloadFailed, params));
    QCOMPARE(sql("info.dat", "SELECT eventCode||'|'||source||'|'||ifnull(data,'NULL')||'|'||state||'|'||"
                             "(creationDate IS NOT NULL)||'|'||length(eventId) FROM events"),
             QString("2501|updater|%1|1|1|36").arg(data));
}

void TestDBManager::catalogueIdsAndGroups()
{
    auto db = connected();
    QCOMPARE(db->providerAndGroupIds(), QStringList());
    sql("static.dat", "DELETE FROM provider; DELETE FROM providerGroup; "
                      "INSERT INTO provider (provider_id, name) VALUES ('101','a'),('7','b'); "
                      "INSERT INTO providerGroup (groupId, name) VALUES (5,'g'),(12,'h')");
    QStringList ids = db->providerAndGroupIds();
    ids.sort();
    QCOMPARE(ids, QStringList({"101", "7", "group_12", "group_5"}));
}

void TestDBManager::failedInsertsReturnNoId()
{
    auto db = connected();
    db->closeDatabases();
    QVERIFY(!db->isConnected());
    QCOMPARE(db->addCommand("", "Program", "1", "procwarden"), QString());
    QCOMPARE(db->addUpdateCompleteCommand("r"), QString());
    QCOMPARE(db->addNeedRebootCommand(), QString());
    QVERIFY(!db->addEvent(UpdaterStopped, {}));
    QCOMPARE(sql("command.dat", "SELECT count(*) FROM commandQueue"), QString("0"));
    QCOMPARE(sql("info.dat", "SELECT count(*) FROM events"), QString("0"));
}

void TestDBManager::threeThreadsAllLand()
{
    // The worker, the service's main thread and the program controller share
    // one object.
    auto db = connected();
    const int rounds = 150;
    auto work = [&db, rounds](const QString& tag) {
        for (int i = 0; i < rounds; ++i) {
            const QString id = db->addCommand(tag, "Program", "1", "procwarden");
            db->setCommandStatus(id, 3, tag);
            db->addEvent(ProgramStarted, {"prog", tag});
            db->setHWStatus("WAITING", true, tag);
        }
    };
    std::unique_ptr<QThread> a(QThread::create(work, QString("a")));
    std::unique_ptr<QThread> b(QThread::create(work, QString("b")));
    a->start();
    b->start();
    work("main");
    QVERIFY(a->wait(60000));
    QVERIFY(b->wait(60000));
    QCOMPARE(sql("command.dat", "SELECT count(*) FROM commandQueue WHERE status=3 AND report=params"),
             QString::number(3 * rounds));
    QCOMPARE(sql("info.dat", "SELECT count(*) FROM events WHERE eventCode=3513"), QString::number(3 * rounds));
    QCOMPARE(sql("info.dat", "SELECT count(*) FROM hwstatus WHERE hwid='updater'"), QString("1"));
}

QTEST_GUILESS_MAIN(TestDBManager)
#include "tst_dbmanager.moc"
