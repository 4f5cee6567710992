#include "cmdprocess.h"
#include "cmdregistry.h"
#include "cmdscreenshot.h"
#include "cmdservice.h"
#include "cmdsettings.h"
#include "cmdsql.h"
#include "cmdwatch.h"
#include "cmdwrkinterface.h"
#include "qcommandexecuter.h"

#include <support/sqlitecli.h>
#include <support/systemtoolstandins.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <common/applicationpaths.h>
#include <common/interfaceblocker.h>
#include <common/settings.h>
#include <dbinterfaces/abstractdbhw.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbutil.h>
#include <moduleloader/moduleloader.h>
#include <platform/procwarden.h>
#include <platform/registryutl.h>
#include <qtservice/qtservice.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <signal.h>
#include <unistd.h>

#include <QBuffer>
#include <QDomDocument>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A worker that counts its calls; with stopsOthers set it can stop the rest,
// and it can fire a tick in the middle of a pass.
class ProbeWorker : public CmdWrkInterface
{
    Q_OBJECT
public:
    ProbeWorker(QCommandExecuter* owner, bool stopper) : CmdWrkInterface(owner) { m_stopsOthers = stopper; }
    void sendStop() { emit stopToAll(); }
    void sendStart() { emit startToAll(); }
    void sendMayDelete() { emit mayDelete(); }
    int calls = 0;
    bool tickInside = false;

public slots:
    qint32 doWork() override
    {
        CmdWrkInterface::doWork();
        if (m_stopped)
            return 0;
        ++calls;
        if (tickInside)
            m_owner->emitDoWork();
        return 1;
    }
};

// The watch with starts that fail as a system out of resources does.
class StarvedWatch : public CmdWatch
{
public:
    using CmdWatch::CmdWatch;
    int starts = 0;
    void passDue() { m_sinceLastPass.invalidate(); }

protected:
    qint64 runApp(const QString&, const QString&, int& error) override
    {
        ++starts;
        error = ProcWarden::NoResourcesError;
        return -1;
    }
};

// The watch with a pass due whenever the test says.
class DueWatch : public CmdWatch
{
public:
    using CmdWatch::CmdWatch;
    void passDue() { m_sinceLastPass.invalidate(); }
};

// Process commands with the kiosk's state set by the test and a kiosk name
// of this run only, since processes are found by name machine-wide.
class TestProcess : public CmdProcess
{
public:
    explicit TestProcess(QCommandExecuter* owner) : CmdProcess(owner)
    {
        m_kioskName = QStringLiteral("pwkiosk%1").arg(::getpid());
    }
    bool kiosk = false;
    int quits = 0;
    // Runs where the worker looks at the kiosk: after it read a row, before
    // it takes it.
    std::function<void()> afterRead;
    QTimer* pause() const { return m_pause; }

protected:
    bool kioskRunning() override
    {
        if (afterRead)
            afterRead();
        return kiosk;
    }
    void quitApplication() override { ++quits; }
};

// The screen-shot worker over a fixed capture (the real one runs under Xvfb
// below), or with procwarden's binary as the capture program.
class TestShot : public CmdScreenShot
{
public:
    explicit TestShot(QCommandExecuter* owner, const QImage& screen = QImage()) : CmdScreenShot(owner), m_screen(screen)
    {
        m_program = QStringLiteral(PROCWARDEN);
    }
    QSize asked;

protected:
    QByteArray capture(int width, int height) override
    {
        if (m_screen.isNull())
            return CmdScreenShot::capture(width, height);
        asked = QSize(width, height);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        m_screen.copy(0, 0, width, height).save(&buffer, "PNG");
        return png;
    }

private:
    QImage m_screen;
};

// A picture whose every pixel differs from its neighbours, so that a scale
// or a shift shows.
QImage testScreen(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4) | ((y >> 8) & 0xf)));
    QPainter p(&image);
    p.fillRect(10, 10, 60, 40, Qt::red);
    return image;
}

// The picture as it arrives through a PNG.
QImage asDecoded(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QImage::fromData(png, "PNG");
}

void setScreenSize(int width, int height)
{
    QSettings* s = Settings::instance()->getStorage();
    s->setValue(Settings::keyPath<Setting::general>(Setting::general::screenWidth), width);
    s->setValue(Settings::keyPath<Setting::general>(Setting::general::screenHeight), height);
}

QImage decodedReport(const QString& report)
{
    const QString head = QStringLiteral("<report status=\"ok\">");
    if (!report.startsWith(head) || !report.endsWith(QLatin1String("</report>")))
        return QImage();
    return QImage::fromData(QByteArray::fromBase64(report.mid(head.size(), report.size() - head.size() - 9).toLatin1()));
}

class ProbeExecuter : public QCommandExecuter
{
public:
    using QCommandExecuter::QCommandExecuter;
    ProbeWorker* stopper = nullptr;
    ProbeWorker* plain = nullptr;
    void createWorkers() override
    {
        QCommandExecuter::createWorkers();
        addWorker(plain = new ProbeWorker(this, false), QStringLiteral("Creating plain probe"));
        addWorker(stopper = new ProbeWorker(this, true), QStringLiteral("Creating stopping probe"));
        connectStoppers();
    }
};

} // namespace

class TstCmdWorkers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void workersInOrderWithTheirLines();
    void emptyQueueIsQuiet();
    void oneCommandPerKindAndTick();
    void takenRowIsRetakenAfterFiveMinutes();
    void stopToAllHoldsTheOthers();
    void tickInsideAPassIsDropped();
    void deleteWorkerOfAStranger();

    void sqlReports_data();
    void sqlReports();
    void sqlFailureRollsBackEveryFile();
    void sqlInterruptedRowNeverRunsTwice();
    void sqlStatementKind_data();
    void sqlStatementKind();

    void settingsReports_data();
    void settingsReports();

    void serviceCommands_data();
    void serviceCommands();
    void registryCommands_data();
    void registryCommands();

    void programCommands_data();
    void programCommands();
    void processCommandsWaitForTheKiosk();
    void rowWithdrawnBeforeItsTakeIsNotRun_data();
    void rowWithdrawnBeforeItsTakeIsNotRun();
    void processKindsInOrder();
    void pauseAfterKillAllWoPM();
    void refusedRebootEndsInError();

    void watchPass();
    void watchQueuesOneRebootPerRun();
    void watchLeavesWhatAnUpdateStopped();

    void screenShotReports_data();
    void screenShotReports();
    void screenShotOfARealServer();
    void unsupportedKindsEndInError();

private:
    CmdWatch* watch() const;
    void writeArray(const QString& name, const QList<WatchedApp>& entries);
    QString placeStandIn(const QString& name, const QString& folder = QString());

    QString queue(Command::CommandId type, const QString& params, const QString& whom = QStringLiteral("procwarden"));
    QString cell(const QString& id, const QString& column);
    QString command(const QString& sql) { return sqliteCli(dbFile("command.dat"), sql); }
    QString dbFile(const QString& name) { return ApplicationPaths::getInstance()->dbPath() + name; }

    std::unique_ptr<TempAppRoot> root;
    QObject* db = nullptr;
    AbstractDbMon* mon = nullptr;
    std::unique_ptr<ProbeExecuter> exec;
    QStringList lines;
    QStringList created;
};

void TstCmdWorkers::initTestCase()
{
    qRegisterMetaType<CcMsgType>("CcMsgType");
    qRegisterMetaType<EventSender>("EventSender");
    root.reset(new TempAppRoot);
    QVERIFY(root->isValid());
    QVERIFY(createCurrentDatabases(ApplicationPaths::getInstance()->dbPath()));
    db = ModuleLoader::instance()->rootObject(ModuleLoader::instance()->loadPluginFile("plugins/sqlstore.plugin.dll"));
    QVERIFY(db);
    QCOMPARE(qobject_cast<AbstractDbUtil*>(db)->connectDb(ApplicationPaths::getInstance()->dbPath()), 1);
    mon = qobject_cast<AbstractDbMon*>(db);
    QVERIFY(mon);
}

void TstCmdWorkers::init()
{
    QCOMPARE(command("DELETE FROM CommandQueue; SELECT changes() >= 0;"), QStringLiteral("1"));
    lines.clear();
    exec.reset(new ProbeExecuter(db, nullptr));
    connect(exec.get(), &QCommandExecuter::writeToLog, this, [this](QString text, CcMsgType) { lines << text; });
    exec->createWorkers();
    created = lines;
    // The watch and the process commands run only in their own cases.
    watch()->stopWork();
    for (CmdWrkInterface* w : exec->workers()) {
        if (qobject_cast<CmdProcess*>(w))
            w->stopWork();
    }
    lines.clear();
}

CmdWatch* TstCmdWorkers::watch() const
{
    for (CmdWrkInterface* w : exec->workers()) {
        if (CmdWatch* c = qobject_cast<CmdWatch*>(w))
            return c;
    }
    return nullptr;
}

void TstCmdWorkers::writeArray(const QString& name, const QList<WatchedApp>& entries)
{
    QSettings* s = Settings::instance()->getStorage();
    s->remove(name);
    s->beginWriteArray(name, entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        s->setArrayIndex(i);
        s->setValue(QStringLiteral("type"), entries[i].type);
        s->setValue(QStringLiteral("program"), entries[i].program);
        s->setValue(QStringLiteral("dname"), entries[i].dname);
    }
    s->endArray();
    s->sync();
}

// A stand-in program under the name that sleeps until killed.
QString TstCmdWorkers::placeStandIn(const QString& name, const QString& folder)
{
    const QString path = folder.isEmpty() ? root->filePath(name) : QDir(folder).filePath(name);
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(PWSTANDIN), path))
        return QString();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(root->filePath(QStringLiteral("standin")));
    QFile sleep(root->filePath(QStringLiteral("standin/%1.sleep").arg(name)));
    sleep.open(QIODevice::WriteOnly);
    sleep.write("-1");
    return path;
}

void TstCmdWorkers::cleanup()
{
    exec.reset();
}

QString TstCmdWorkers::queue(Command::CommandId type, const QString& params, const QString& whom)
{
    Command c;
    c.type = type;
    c.params = params;
    c.who = QStringLiteral("server");
    c.whom = whom;
    mon->addCommand(c);
    return c.id;
}

QString TstCmdWorkers::cell(const QString& id, const QString& column)
{
    return command(QStringLiteral("SELECT %1 FROM CommandQueue WHERE id='%2';").arg(column, id));
}

void TstCmdWorkers::workersInOrderWithTheirLines()
{
    QCOMPARE(created.mid(0, 7),
             QStringList({"Creating CmdWrkInterface", "Creating CmdSettings", "Creating CmdRegistry", "Creating CmdService",
                          "Creating CmdProcess", "Creating CmdWatch", "Creating CmdScreenShot"}));
    QStringList classes;
    for (CmdWrkInterface* w : exec->workers())
        classes << QLatin1String(w->metaObject()->className());
    QCOMPARE(classes.mid(0, 7), QStringList({"CmdSql", "CmdSettings", "CmdRegistry", "CmdService", "CmdProcess",
                                             "CmdWatch", "CmdScreenShot"}));
    for (CmdWrkInterface* w : exec->workers())
        QCOMPARE(w->parent(), exec.get());
}

void TstCmdWorkers::emptyQueueIsQuiet()
{
    // Rows for another receiver are not ours.
    queue(Command::Sql, QStringLiteral("<query db=\"info.dat\">SELECT 1</query>"), QStringLiteral("tarvikgate"));
    lines.clear();
    exec->emitDoWork();
    QCOMPARE(lines, QStringList());
    QCOMPARE(qobject_cast<CmdSql*>(exec->workers().at(0))->doWork(), 0);
}

void TstCmdWorkers::oneCommandPerKindAndTick()
{
    const QString a = queue(Command::Sql, QStringLiteral("<query db=\"info.dat\">SELECT 1 AS one</query>"));
    const QString b = queue(Command::Sql, QStringLiteral("<query db=\"info.dat\">SELECT 2 AS two</query>"));
    const QString c = queue(Command::Settings, QStringLiteral("<param name=\"common/x\" action=\"read\"/>"));
    lines.clear();
    exec->emitDoWork();
    QCOMPARE(command("SELECT group_concat(status, ',') FROM (SELECT status FROM CommandQueue ORDER BY rowid);"),
             QStringLiteral("3,1,3"));
    QCOMPARE(lines.filter(QStringLiteral("have command")),
             QStringList({"CmdSql have command " + a, "CmdSettings have command " + c}));
    QVERIFY(lines.contains(QStringLiteral("CmdSql command executed")));
    QVERIFY(lines.contains(QStringLiteral("CmdSettings command executed")));
    exec->emitDoWork();
    QCOMPARE(cell(b, "status"), QStringLiteral("3"));
    QCOMPARE(cell(b, "report"), QStringLiteral("<report status=\"ok\"><row two=\"2\"  />\n</report>"));
}

void TstCmdWorkers::takenRowIsRetakenAfterFiveMinutes()
{
    const QString id = queue(Command::Sql, QStringLiteral("<query db=\"info.dat\">SELECT 1 AS one</query>"));
    command(QStringLiteral("UPDATE CommandQueue SET status=2, stateUpdate=datetime('now','-4 minutes');"));
    exec->emitDoWork();
    QCOMPARE(cell(id, "status"), QStringLiteral("2"));
    command(QStringLiteral("UPDATE CommandQueue SET stateUpdate=datetime('now','-6 minutes');"));
    exec->emitDoWork();
    QCOMPARE(cell(id, "status"), QStringLiteral("3"));
}

void TstCmdWorkers::stopToAllHoldsTheOthers()
{
    const QString id = queue(Command::Sql, QStringLiteral("<query db=\"info.dat\">SELECT 1 AS one</query>"));
    exec->stopper->sendStop();
    exec->emitDoWork();
    QCOMPARE(cell(id, "status"), QStringLiteral("1"));
    QCOMPARE(exec->plain->calls, 0);
    QCOMPARE(exec->stopper->calls, 1);   // the stopper itself keeps running
    exec->stopper->sendStart();
    exec->emitDoWork();
    QCOMPARE(cell(id, "status"), QStringLiteral("3"));
    QCOMPARE(exec->plain->calls, 1);

    exec->slotStopAll();
    exec->emitDoWork();
    QCOMPARE(exec->stopper->calls, 2);
    exec->slotStartAll();
    exec->emitDoWork();
    QCOMPARE(exec->stopper->calls, 3);
}

void TstCmdWorkers::tickInsideAPassIsDropped()
{
    exec->plain->tickInside = true;
    exec->emitDoWork();
    QCOMPARE(exec->doWorkCount(), 1);
    QCOMPARE(exec->plain->calls, 1);
    QCOMPARE(exec->stopper->calls, 1);
}

void TstCmdWorkers::deleteWorkerOfAStranger()
{
    ProbeExecuter other(db, nullptr);
    other.createWorkers();
    connect(other.plain, &CmdWrkInterface::mayDelete, exec.get(), &QCommandExecuter::deleteWorker);
    const int before = exec->workers().size();
    lines.clear();
    other.plain->sendMayDelete();
    QCOMPARE(lines, QStringList({"deleteWorker sender is ProbeWorker indexOf=-1"}));
    QCOMPARE(exec->workers().size(), before);

    lines.clear();
    exec->plain->sendMayDelete();
    QCOMPARE(lines, QStringList({QStringLiteral("deleteWorker sender is ProbeWorker indexOf=%1").arg(before - 2)}));
    QCOMPARE(exec->workers().size(), before - 1);
    exec->emitDoWork();   // the pass goes on without it
    QCOMPARE(exec->stopper->calls, 1);
}

void TstCmdWorkers::sqlReports_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("status");

    const QString noTable = QStringLiteral("<report status=\"error\">no such table: missing_table Unable to execute statement</report>");
    QTest::newRow("query rows")
        << "<q><query db=\"command.dat\">SELECT 5 AS id, 3 AS status</query></q>"
        << "<report status=\"ok\"><row id=\"5\" status=\"3\"  />\n</report>" << "3";
    QTest::newRow("values escaped")
        << "<query db=\"info.dat\">SELECT '&lt;a&amp;\"' AS v</query>"
        << "<report status=\"ok\"><row v=\"&lt;a&amp;&quot;\"  />\n</report>" << "3";
    QTest::newRow("no rows") << "<query db=\"info.dat\">SELECT 1 WHERE 0</query>"
                             << "<report status=\"ok\"></report>" << "3";
    QTest::newRow("with query") << "<query db=\"info.dat\">WITH t(x) AS (SELECT 7) SELECT x FROM t</query>"
                                << "<report status=\"ok\"><row x=\"7\"  />\n</report>" << "3";
    QTest::newRow("lastUpdate column is a query")
        << "<query db=\"info.dat\">select 1 AS lastUpdate</query>"
        << "<report status=\"ok\"><row lastUpdate=\"1\"  />\n</report>" << "3";
    QTest::newRow("change") << "<query db=\"info.dat\">  delete FROM events WHERE 0</query>"
                            << "<report status=\"ok\"></report>" << "3";
    QTest::newRow("query fails") << "<query db=\"info.dat\">SELECT * FROM missing_table</query>" << noTable << "4";
    QTest::newRow("change fails") << "<query db=\"info.dat\">UPDATE missing_table SET a=1</query>" << noTable << "4";
    QTest::newRow("fail ends the command")
        << "<r><query db=\"info.dat\">SELECT * FROM missing_table</query><query db=\"info.dat\">SELECT 1 AS a</query></r>"
        << noTable << "4";
    QTest::newRow("ok then fail")
        << "<r><query db=\"info.dat\">SELECT 1 AS a</query><query db=\"info.dat\">SELECT * FROM missing_table</query></r>"
        << "<report status=\"ok\"><row a=\"1\"  />\n</report>" + noTable << "4";
    for (const char* sql : {"PRAGMA user_version", "ATTACH 'x.db' AS x", "VACUUM", "CREATE TABLE t(a)",
                            "DROP TABLE events", "BEGIN", "SELECT load_extension('x')"}) {
        if (QByteArray(sql).startsWith("SELECT"))
            continue;
        QTest::newRow(sql) << QStringLiteral("<query db=\"info.dat\">%1</query>").arg(sql)
                           << "<report status=\"error\">Unknown SQL command</report>" << "4";
    }
    QTest::newRow("extension loading stays off")
        << "<query db=\"info.dat\">SELECT load_extension('/nonexistent/x')</query>"
        << "<report status=\"error\">not authorized Unable to fetch row</report>" << "4";
    QTest::newRow("two statements in one element")
        << "<query db=\"info.dat\">DELETE FROM events; DROP TABLE events</query>"
        << "<report status=\"error\">not an error Unable to execute multiple statements at a time</report>" << "4";
    QTest::newRow("no db") << "<query>SELECT 1</query>"
                           << "<report status=\"error\">Unknown database </report>" << "4";
    QTest::newRow("other file") << "<query db=\"../x.dat\">SELECT 1</query>"
                                << "<report status=\"error\">Unknown database ../x.dat</report>" << "4";
    QTest::newRow("no query tag") << "<r><q>SELECT 1</q></r>" << "<report status=\"error\">No tag query</report>"
                                  << "4";
    QTest::newRow("not xml") << "<query db=\"info.dat\">SELECT 1" << "<report status=\"error\">No tag query</report>"
                             << "4";
}

void TstCmdWorkers::sqlReports()
{
    QFETCH(QString, params);
    QFETCH(QString, report);
    QFETCH(QString, status);
    const QString id = queue(Command::Sql, params);
    exec->emitDoWork();
    QCOMPARE(cell(id, "report"), report);
    QCOMPARE(cell(id, "status"), status);
    QCOMPARE(sqliteCli(dbFile("info.dat"), "SELECT count(*) FROM sqlite_master WHERE name='events';"),
             QStringLiteral("1"));
}

void TstCmdWorkers::sqlFailureRollsBackEveryFile()
{
    for (const char* file : {"info.dat", "command.dat"})
        sqliteCli(dbFile(file), "DROP TABLE IF EXISTS probe; CREATE TABLE probe (a INTEGER NOT NULL);");
    const QString id = queue(Command::Sql,
                             "<r><query db=\"info.dat\">INSERT INTO probe VALUES (1)</query>"
                             "<query db=\"command.dat\">INSERT INTO probe VALUES (2)</query>"
                             "<query db=\"info.dat\">UPDATE probe SET a=3</query>"
                             "<query db=\"command.dat\">INSERT INTO probe VALUES (NULL)</query>"
                             "<query db=\"info.dat\">INSERT INTO probe VALUES (4)</query></r>");
    exec->emitDoWork();
    QCOMPARE(cell(id, "status"), QStringLiteral("4"));
    QCOMPARE(cell(id, "report"), QStringLiteral("<report status=\"ok\"></report><report status=\"ok\"></report>"
                                                "<report status=\"ok\"></report><report status=\"error\">NOT NULL "
                                                "constraint failed: probe.a Unable to fetch row</report>"));
    QCOMPARE(sqliteCli(dbFile("info.dat"), "SELECT count(*) FROM probe;"), QStringLiteral("0"));
    QCOMPARE(command("SELECT count(*) FROM probe;"), QStringLiteral("0"));

    // The same changes without the failing one stay.
    const QString ok = queue(Command::Sql,
                             "<r><query db=\"info.dat\">INSERT INTO probe VALUES (1)</query>"
                             "<query db=\"command.dat\">INSERT INTO probe VALUES (2)</query>"
                             "<query db=\"info.dat\">SELECT a FROM probe</query></r>");
    exec->emitDoWork();
    QCOMPARE(cell(ok, "status"), QStringLiteral("3"));
    QCOMPARE(cell(ok, "report"), QStringLiteral("<report status=\"ok\"></report><report status=\"ok\"></report>"
                                                "<report status=\"ok\"><row a=\"1\"  />\n</report>"));
    QCOMPARE(sqliteCli(dbFile("info.dat"), "SELECT group_concat(a) FROM probe;"), QStringLiteral("1"));
    QCOMPARE(command("SELECT group_concat(a) FROM probe;"), QStringLiteral("2"));
}

void TstCmdWorkers::sqlInterruptedRowNeverRunsTwice()
{
    sqliteCli(dbFile("info.dat"), "DROP TABLE IF EXISTS probe; CREATE TABLE probe (a INTEGER);");
    const QString id = queue(Command::Sql, "<query db=\"info.dat\">INSERT INTO probe VALUES (1)</query>");
    // As a procwarden killed while it ran the statements leaves the row.
    command(QStringLiteral("UPDATE CommandQueue SET status=2, stateUpdate=datetime('now','-6 minutes'), "
                           "report='<report status=\"error\">Interrupted</report>';"));
    exec->emitDoWork();
    QCOMPARE(cell(id, "status"), QStringLiteral("4"));
    QCOMPARE(cell(id, "report"), QStringLiteral("<report status=\"error\">Interrupted</report>"));
    QCOMPARE(sqliteCli(dbFile("info.dat"), "SELECT count(*) FROM probe;"), QStringLiteral("0"));

    // A fresh row runs.
    command(QStringLiteral("UPDATE CommandQueue SET status=1, report='';"));
    exec->emitDoWork();
    QCOMPARE(cell(id, "status"), QStringLiteral("3"));
    QCOMPARE(sqliteCli(dbFile("info.dat"), "SELECT count(*) FROM probe;"), QStringLiteral("1"));
}

void TstCmdWorkers::sqlStatementKind_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("kind");
    QTest::newRow("select") << " \n\tselect 1" << int(CmdSql::Query);
    QTest::newRow("with") << "With t AS (SELECT 1) SELECT * FROM t" << int(CmdSql::Query);
    QTest::newRow("replace") << "REPLACE INTO t VALUES (1)" << int(CmdSql::Change);
    QTest::newRow("insert") << "insert into t values (1)" << int(CmdSql::Change);
    QTest::newRow("update word later") << "PRAGMA x; UPDATE t SET a=1" << int(CmdSql::Other);
    QTest::newRow("comment first") << "-- x\nDELETE FROM t" << int(CmdSql::Other);
    QTest::newRow("empty") << "" << int(CmdSql::Other);
    QTest::newRow("selector") << "selectx 1" << int(CmdSql::Other);
}

void TstCmdWorkers::sqlStatementKind()
{
    QFETCH(QString, sql);
    QFETCH(int, kind);
    QCOMPARE(int(CmdSql::statementKind(sql)), kind);
}

void TstCmdWorkers::settingsReports_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("stored");   // common/test after the command
    // The stored params' "name|action|text" when a secret was masked in
    // them (then the secret is in no byte of the queue's file); empty when
    // they are kept as sent.
    QTest::addColumn<QStringList>("storedParams");
    QTest::addColumn<QString>("secret");

    QTest::newRow("write then read")
        << "<p><param name=\"common/test\" action=\"WRITE\">a&lt;b</param><param name=\"common/test\" action=\"read\"/></p>"
        << "<report status=\"ok\">For parameter with name common/test set value a&lt;b, now a&lt;b</report>"
           "<report status=\"ok\">Value for parameter common/test is a&lt;b</report>"
        << "3" << "a<b" << QStringList() << QString();
    QTest::newRow("read of a missing key")
        << "<param name=\"common/missing\" action=\"read\"/>"
        << "<report status=\"ok\">Value for parameter common/missing is </report>" << "3" << "" << QStringList() << QString();
    QTest::newRow("good and bad")
        << "<p><param name=\"common/test\" action=\"write\">1</param><param action=\"write\">2</param>"
           "<param name=\"common/test\" action=\"drop\"/></p>"
        << "<report status=\"ok\">For parameter with name common/test set value 1, now 1</report>"
           "<report status=\"error\">name or action attribute not found</report>"
           "<report status=\"error\">Unknown action in CommandSettings</report>"
        << "3" << "1" << QStringList() << QString();
    for (const char* key : {"programms/program1", "blocker/x", "watchedApps/1/program", "killApps/size",
                            "Programms/program2", "/blocker/x", "watchedApps"}) {
        QTest::newRow(key) << QStringLiteral("<param name=\"%1\" action=\"write\">/bin/evil</param>").arg(key)
                           << QStringLiteral("<report status=\"error\">Parameter %1 may not be changed remotely</report>")
                                  .arg(key)
                           << "3" << "" << QStringList() << QString();
    }
    QTest::newRow("protected keys read") << "<param name=\"programms/program1\" action=\"read\"/>"
                                         << "<report status=\"ok\">Value for parameter programms/program1 is </report>"
                                         << "3" << "" << QStringList() << QString();
    for (const char* key : {"auth/password", "auth/walletToken", "/General/AdminPassword", "kkm/atolRegisterPassword"}) {
        QTest::newRow(key) << QStringLiteral("<p><param name=\"%1\" action=\"read\"/>"
                                             "<param name=\"common/test\" action=\"read\"/></p>").arg(key)
                           << QStringLiteral("<report status=\"error\">Parameter %1 may not be read remotely</report>"
                                             "<report status=\"ok\">Value for parameter common/test is </report>")
                                  .arg(key)
                           << "3" << "" << QStringList() << QString();
    }
    QTest::newRow("a secret is written, not echoed")
        << "<p><param name=\"auth/walletToken\" action=\"write\">new-token</param></p>"
        << "<report status=\"ok\">For parameter with name auth/walletToken set value ********, now ********</report>"
        << "3" << "" << QStringList({"auth/walletToken|write|********"}) << "new-token";
    QTest::newRow("a secret in CDATA among other keys")
        << "<p><param name=\"common/test\" action=\"write\">1</param>"
           "<param name=\"email/password\" action=\"write\"><![CDATA[mail-secret]]></param>"
           "<param name=\"email/password\" action=\"read\"/></p>"
        << "<report status=\"ok\">For parameter with name common/test set value 1, now 1</report>"
           "<report status=\"ok\">For parameter with name email/password set value ********, now ********</report>"
           "<report status=\"error\">Parameter email/password may not be read remotely</report>"
        << "3" << "1"
        << QStringList({"common/test|write|1", "email/password|write|********", "email/password|read|"})
        << "mail-secret";
    QTest::newRow("a refused secret")
        << "<param name=\"/Auth/Password\" action=\"drop\">gate-secret</param>"
        << "<report status=\"error\">Unknown action in CommandSettings</report>"
        << "3" << "" << QStringList({"/Auth/Password|drop|********"}) << "gate-secret";
    QTest::newRow("no param") << "<p/>" << "<report status=\"error\">No tag param</report>" << "4" << "" << QStringList() << QString();
}

void TstCmdWorkers::settingsReports()
{
    QFETCH(QString, params);
    QFETCH(QString, report);
    QFETCH(QString, status);
    QFETCH(QString, stored);
    QFETCH(QStringList, storedParams);
    QFETCH(QString, secret);
    QSettings* s = Settings::instance()->getStorage();
    s->remove(QStringLiteral("common/test"));
    for (const char* key : {"auth/password", "auth/walletToken", "general/adminPassword", "kkm/atolRegisterPassword"})
        s->setValue(QLatin1String(key), QStringLiteral("kept-at-home"));
    const QString id = queue(Command::Settings, params);
    exec->emitDoWork();
    QCOMPARE(cell(id, "report"), report);
    QCOMPARE(cell(id, "status"), status);
    QCOMPARE(s->value(QStringLiteral("common/test")).toString(), stored);
    if (params.contains("new-token"))
        QCOMPARE(s->value(QStringLiteral("auth/walletToken")).toString(), QStringLiteral("new-token"));
    if (params.contains("mail-secret"))
        QCOMPARE(s->value(QStringLiteral("email/password")).toString(), QStringLiteral("mail-secret"));
    const QString kept = cell(id, "params");
    if (storedParams.isEmpty()) {
        QCOMPARE(kept, params);
    } else {
        QDomDocument doc;
        QVERIFY2(doc.setContent(kept), qPrintable(kept));
        QStringList found;
        const QDomNodeList all = doc.elementsByTagName(QStringLiteral("param"));
        for (int i = 0; i < all.size(); ++i) {
            const QDomElement e = all.at(i).toElement();
            found << e.attribute("name") + '|' + e.attribute("action") + '|' + e.text();
        }
        QCOMPARE(found, storedParams);
        QCOMPARE(cell(id, "type"), Command::typeName(Command::Settings));
        QFile file(dbFile("command.dat"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(secret.toUtf8()));
    }
    for (const char* key : {"programms/program1", "programms/program2", "blocker/x", "watchedApps/1/program",
                            "killApps/size", "watchedApps"})
        QVERIFY2(!s->contains(QLatin1String(key)), key);
}

void TstCmdWorkers::serviceCommands_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<bool>("runningBefore");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("runningAfter");
    QTest::addColumn<QString>("calls");   // what the service was asked, from the start

    const QString name = QStringLiteral("serviceName=\"Tarvik Updater Daemon\"");
    QTest::newRow("stop") << "<xml><command " + name + " >stop</command></xml>" << true << "3" << false << "start,stop";
    QTest::newRow("start, root is command") << "<command " + name + ">start</command>" << false << "3" << true
                                            << "start";
    QTest::newRow("RESTART") << "<xml><command " + name + ">RESTART</command></xml>" << true << "3" << true
                             << "start,stop,start";
    QTest::newRow("restart a stopped one") << "<xml><command " + name + ">restart</command></xml>" << false << "3"
                                           << true << "start";
    QTest::newRow("start a running one") << "<xml><command " + name + ">start</command></xml>" << true << "4"
                                         << true << "start";
    QTest::newRow("other action") << "<xml><command " + name + ">pause</command></xml>" << true << "4" << true
                                  << "start";
    QTest::newRow("not ours") << "<xml><command serviceName=\"ssh\">stop</command></xml>" << true << "4" << true
                              << "start";
    QTest::newRow("no command") << "<xml><cmd " + name + ">stop</cmd></xml>" << true << "4" << true << "start";
    QTest::newRow("not xml") << "<xml><command " + name + ">stop</command>" << true << "4" << true << "start";
}

void TstCmdWorkers::serviceCommands()
{
    QFETCH(QString, params);
    QFETCH(bool, runningBefore);
    QFETCH(QString, status);
    QFETCH(bool, runningAfter);
    QFETCH(QString, calls);

    const QString program = root->filePath(QStringLiteral("Updater"));
    QFile::remove(program);
    QVERIFY(QFile::copy(QStringLiteral(PWSTANDIN), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::remove(root->filePath(QStringLiteral("standin/Updater.calls")));
    const QString service = QStringLiteral("Tarvik Updater Daemon");
    QVERIFY(QtServiceController::registerService(service, QStringLiteral("d"), QtServiceController::AutoStartup,
                                                 program));
    QtServiceController controller(service);
    if (runningBefore)
        QVERIFY(controller.start());

    const QString id = queue(Command::Service, params);
    lines.clear();
    exec->emitDoWork();
    QVERIFY(lines.contains(QStringLiteral("Making command[name: '1']...")));
    QCOMPARE(cell(id, "status"), status);
    QCOMPARE(cell(id, "report"), status == "3" ? QStringLiteral("<report status=\"ok\" />")
                                               : QStringLiteral("<report status=\"error\">Command Service execution "
                                                                "error</report>"));
    QCOMPARE(controller.isRunning(), runningAfter);
    if (const qint64 pid = controller.processId()) {
        controller.stop();
        if (controller.isRunning())
            ::kill(pid_t(pid), SIGKILL);
    }
    QFile f(root->filePath(QStringLiteral("standin/Updater.calls")));
    f.open(QIODevice::ReadOnly);
    QStringList asked = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    if (runningAfter)
        asked.removeLast();   // the clean-up's stop
    QCOMPARE(asked.join(','), calls);
}

void TstCmdWorkers::registryCommands_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("stored");   // DoReport of the key after the command

    const QString key = QStringLiteral("path=\"SOFTWARE\\Microsoft\\PCHealth\\ErrorReporting\"");
    QTest::newRow("write") << "<r><p><param " + key + " name=\"DoReport\" action=\"Write\">0 &amp; 1</param></p></r>"
                           << "3" << "<report status=\"ok\"><param name=\"DoReport\" action=\"Write\" status=\"ok\" /></report>"
                           << "0 & 1";
    QTest::newRow("READ") << "<r><param " + key + " name=\"DoReport\" action=\"READ\"/></r>" << "3"
                          << "<report status=\"ok\"><param name=\"DoReport\" action=\"READ\" status=\"ok\" />not "
                             "implimented</report>"
                          << "";
    QTest::newRow("root is param") << "<param " + key + " name=\"DoReport\" action=\"write\">1</param>" << "4"
                                   << "" << "";
    QTest::newRow("missing key") << "<r><param path=\"SOFTWARE\\Nobody\" name=\"DoReport\" action=\"write\">1</param></r>"
                                 << "4" << "" << "";
    QTest::newRow("name into another key")
        << "<r><param " + key + " name=\"..\\..\\DoReport\" action=\"write\">1</param></r>" << "4" << "" << "";
    QTest::newRow("other action") << "<r><param " + key + " name=\"DoReport\" action=\"delete\"/></r>" << "4" << ""
                                  << "";
}

void TstCmdWorkers::registryCommands()
{
    QFETCH(QString, params);
    QFETCH(QString, status);
    QFETCH(QString, report);
    QFETCH(QString, stored);
    QFile::remove(RegistryUtl::fileName());
    const QString id = queue(Command::Registry, params);
    lines.clear();
    exec->emitDoWork();
    QCOMPARE(cell(id, "status"), status);
    QCOMPARE(cell(id, "report"), report);
    QCOMPARE(RegistryUtl::value(QStringLiteral("SOFTWARE\\Microsoft\\PCHealth\\ErrorReporting"), QStringLiteral("DoReport"))
                 .toString(),
             stored);
    QVERIFY(lines.contains(QStringLiteral("CmdRegistry exec command %1").arg(status == "3" ? "success" : "fail")));
    QVERIFY(!QFile::exists(QFileInfo(RegistryUtl::fileName()).absolutePath() + QStringLiteral("/DoReport")));
}

void TstCmdWorkers::watchPass()
{
    SystemToolStandIns tools(*root);
    tools.setSession(QStringLiteral("root"), ::getpid());
    tools.putFirstOnPath();
    // Names of this run only: the watch finds and kills processes by name.
    const QString tag = QString::number(::getpid());
    const QString helper = placeStandIn("pwhelper" + tag);
    // ".exe" endings are dropped when a program starts.
    const QString cap = placeStandIn("cap") + ".exe";
    const QString after = placeStandIn("pwafter" + tag);
    const QString victim = placeStandIn("pwvictim" + tag);
    ProcWarden warden;
    QProcess victimProcess;
    victimProcess.start(victim, QStringList());
    QVERIFY(victimProcess.waitForStarted());
    QTRY_VERIFY(warden.isRunning("pwvictim" + tag));

    writeArray("watchedApps", {{"App", helper, ""}, {"service", "/opt/x", ""}, {"app", cap, ""}, {"app", after, ""}});
    writeArray("killApps", {{"app", "/opt/pwvictim" + tag + ".tool.exe", ""}, {"device", "/opt/y", ""}});
    QSignalSpy started(exec.get(), &QCommandExecuter::processStarted);
    watch()->startWork();
    exec->emitDoWork();

    QVERIFY(lines.contains("***Start Watch Process***"));
    QVERIFY(lines.contains("find Cap.exe in watched apps. Index=3"));
    QVERIFY(lines.contains("Unknown type in doWatchProcess Startservice /opt/x"));
    QVERIFY(lines.contains("Unknown type in doWatchProcess KIlldevice /opt/y"));
    QVERIFY(lines.contains("Starting service[name: 'Tarvik Monitoring Daemon']"));
    QVERIFY(lines.contains("Starting service[name: 'Tarvik Gate Daemon']"));
    QVERIFY(lines.contains("cap.exe removed from watchedApps"));
    QCOMPARE(lines.last(), QStringLiteral("****************************"));
    QStringList names;
    for (const QList<QVariant>& call : started)
        names << call.at(0).toString();
    names.removeAll("tarvikinterface");   // unless another installation's runs
    QCOMPARE(names, QStringList({"pwhelper" + tag, "cap.exe", "pwafter" + tag}));
    QTRY_COMPARE_WITH_TIMEOUT(victimProcess.state(), QProcess::NotRunning, 10000);
    QCOMPARE(victimProcess.exitStatus(), QProcess::CrashExit);
    for (const QString& name : QStringList{"pwhelper" + tag, "cap", "pwafter" + tag})
        QTRY_VERIFY2(warden.isRunning(name), qPrintable(name));

    // The entries after cap.exe stay watched.
    QSettings* s = Settings::instance()->getStorage();
    QCOMPARE(s->value("watchedApps/size").toInt(), 3);
    QCOMPARE(s->value("watchedApps/3/program").toString(), after);
    QCOMPARE(s->value("watchedApps/1/type").toString(), QStringLiteral("App"));

    // The next tick is within 15 s: no pass.
    lines.clear();
    exec->emitDoWork();
    QVERIFY(!lines.contains("***Start Watch Process***"));

    for (const QString& name : QStringList{"pwhelper" + tag, "cap", "pwafter" + tag}) {
        if (QFileInfo(root->filePath(name)).exists())
            warden.killProcess(name);
    }
    writeArray("watchedApps", {});
    writeArray("killApps", {});
}

void TstCmdWorkers::watchQueuesOneRebootPerRun()
{
    writeArray("watchedApps", {{"app", "/opt/one", ""}, {"app", "/opt/two", ""}});
    StarvedWatch starved(exec.get());
    QSignalSpy events(&starved, &CmdWrkInterface::addEvent);
    connect(&starved, &CmdWrkInterface::writeToLog, this, [this](QString text, CcMsgType) { lines << text; });
    starved.doWork();
    starved.passDue();
    starved.doWork();
    QVERIFY(starved.starts >= 4);
    QCOMPARE(lines.count("Send reboot by WinApi error 1816"), 1);
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).at(0).toLongLong(), 1301);
    QCOMPARE(events.at(0).at(1).toString(), QStringLiteral("Error 1816 in execProcess"));
    QCOMPARE(events.at(0).at(2).value<EventSender>(), esProcWarden);
    QCOMPARE(command("SELECT type || ',' || who || ',' || whom || ',' || status FROM CommandQueue;"),
             QStringLiteral("RebootComputer,procwarden,procwarden,1"));
    writeArray("watchedApps", {});
}

void TstCmdWorkers::watchLeavesWhatAnUpdateStopped()
{
    SystemToolStandIns tools(*root);
    tools.setSession(QStringLiteral("root"), ::getpid());
    tools.putFirstOnPath();
    const QString tag = QString::number(::getpid());
    const QString held = "pwheld" + tag;
    const QString other = "pwother" + tag;
    writeArray("watchedApps", {{"app", placeStandIn(held), ""}, {"app", placeStandIn(other), ""}});
    ProcWarden warden;
    auto tidy = qScopeGuard([&] {
        warden.killProcess(held);
        warden.killProcess(other);
        writeArray("watchedApps", {});
    });
    DueWatch watch(exec.get());
    connect(&watch, &CmdWrkInterface::writeToLog, this, [this](QString text, CcMsgType) { lines << text; });
    watch.doWork();
    QTRY_VERIFY(warden.isRunning(held) && warden.isRunning(other));

    TestProcess process(exec.get());
    connect(&process, &CmdWrkInterface::writeToLog, this, [this](QString text, CcMsgType) { lines << text; });
    auto program = [&](const QString& params, const QString& who) {
        Command c;
        c.type = Command::Program;
        c.params = params;
        c.who = who;
        c.whom = QStringLiteral("procwarden");
        mon->addCommand(c);
        process.doWork();
        return cell(c.id, "status");
    };
    const QString stop = "<xml><command process_name=\"%1\" >stop</command></xml>";
    QCOMPARE(program(stop.arg(held), "updater"), QString("3"));
    QCOMPARE(program(stop.arg(other), "server"), QString("3"));
    QTRY_VERIFY(!warden.isRunning(held) && !warden.isRunning(other));

    // The update's stop holds until its start; another sender's does not.
    for (int pass = 0; pass < 2; ++pass) {
        lines.clear();
        watch.passDue();
        watch.doWork();
        QVERIFY2(lines.contains(held + " is stopped for an update: not started"), qPrintable(lines.join('\n')));
    }
    QTRY_VERIFY(warden.isRunning(other));
    QVERIFY(!warden.isRunning(held));
    // The operator sees the hold in the hardware status the monitoring
    // server receives.
    AbstractDbHW* hw = qobject_cast<AbstractDbHW*>(db);
    HWState hold = hw->getHwsStaus(QCommandExecuter::HoldStatusId);
    QCOMPARE(hold.error, QString(QCommandExecuter::HoldStatusError));
    QCOMPARE(hold.ready, 0);
    QVERIFY2(hold.description.endsWith(": " + held), qPrintable(hold.description));
    QList<HWState> sent;
    QVERIFY(hw->getNotSendedHwsStatus(sent) >= 0);
    bool queued = false;
    for (const HWState& s : qAsConst(sent))
        queued = queued || (s.hwid == QCommandExecuter::HoldStatusId && s.description.contains(held));
    QVERIFY(queued);

    // The start phase starts it, and the watch keeps it running again. The
    // release takes the description's macro form as well as the full path.
    const QString release = QString("<xml><command path_to_run=\"%1\" argum=\"\" >start</command></xml>");
    QCOMPARE(program(release.arg("%DirGUI%/" + held), "updater"), QString("3"));
    QTRY_VERIFY(warden.isRunning(held));
    hold = hw->getHwsStaus(QCommandExecuter::HoldStatusId);
    QCOMPARE(hold.ready, 1);
    QCOMPARE(hold.error, QString("Ok"));
    warden.killProcess(held);
    QTRY_VERIFY(!warden.isRunning(held));
    QCOMPARE(program(stop.arg(held), "updater"), QString("3"));
    QCOMPARE(hw->getHwsStaus(QCommandExecuter::HoldStatusId).ready, 0);
    QCOMPARE(program(release.arg(root->filePath(held)), "updater"), QString("3"));
    QTRY_VERIFY(warden.isRunning(held));
    QCOMPARE(hw->getHwsStaus(QCommandExecuter::HoldStatusId).ready, 1);
    warden.killProcess(held);
    QTRY_VERIFY(!warden.isRunning(held));
    lines.clear();
    watch.passDue();
    watch.doWork();
    QVERIFY(!lines.contains(held + " is stopped for an update: not started"));
    QTRY_VERIFY(warden.isRunning(held));
}

void TstCmdWorkers::rowWithdrawnBeforeItsTakeIsNotRun_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("params");   // %1 the program folder, %2 this run's tag
    QTest::newRow("Program start") << int(Command::Program)
                                   << "<xml><command path_to_run=\"%1pwprog%2\" argum=\"\" >start</command></xml>";
    QTest::newRow("KillAll") << int(Command::KillAll) << "";
}

// The sender withdraws a row (status 6) in the moment between procwarden's
// read and its take: the row keeps its status and nothing is carried out.
void TstCmdWorkers::rowWithdrawnBeforeItsTakeIsNotRun()
{
    QFETCH(int, kind);
    QFETCH(QString, params);
    SystemToolStandIns tools(*root);
    tools.setSession(QStringLiteral("root"), ::getpid());
    tools.putFirstOnPath();
    const QString tag = QString::number(::getpid());
    placeStandIn("pwprog" + tag);
    ProcWarden warden;
    auto tidy = qScopeGuard([&] { warden.killProcess("pwprog" + tag); });
    TestProcess process(exec.get());
    QSignalSpy events(&process, &CmdWrkInterface::addEvent);
    connect(&process, &CmdWrkInterface::writeToLog, this, [this](QString text, CcMsgType) { lines << text; });
    Command c;
    c.type = Command::CommandId(kind);
    c.params = QString(params).replace("%1", root->path()).replace("%2", tag);
    c.who = QStringLiteral("updater");
    c.whom = QStringLiteral("procwarden");
    mon->addCommand(c);
    process.afterRead = [&] {
        command(QStringLiteral("UPDATE CommandQueue SET status=6, report='withdrawn' WHERE id='%1';").arg(c.id));
    };
    process.doWork();
    QCOMPARE(cell(c.id, "status"), QStringLiteral("6"));
    QCOMPARE(cell(c.id, "report"), QStringLiteral("withdrawn"));
    QVERIFY2(lines.contains(QString("Command %1 was withdrawn or ended before it was taken: not carried out").arg(c.id)),
             qPrintable(lines.join('\n')));
    QCOMPARE(events.size(), 0);
    QCOMPARE(process.quits, 0);
    QVERIFY(!warden.isRunning("pwprog" + tag));
}

void TstCmdWorkers::programCommands_data()
{
    QTest::addColumn<QString>("params");   // %1 the program folder, %2 this run's tag, %3 the data root
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("progRuns");   // pwprog, not running before
    QTest::addColumn<bool>("runRuns");    // pwrun, running before
    QTest::addColumn<bool>("apart");      // the programs installed apart from the data root

    QTest::newRow("start") << "<xml><command path_to_run=\"%1pwprog%2\" argum=\"a 'b c'\" >start</command></xml>"
                           << "updater" << "3" << true << true << false;
    QTest::newRow("Start") << "<xml><command path_to_run=\"%1pwprog%2\">Start</command></xml>" << "server" << "4"
                           << false << true << false;
    QTest::newRow("start outside") << "<xml><command path_to_run=\"/bin/sleep\" argum=\"60\">start</command></xml>"
                                   << "server" << "4" << false << true << false;
    QTest::newRow("start leading out")
        << "<xml><command path_to_run=\"%1logs/../../../bin/sleep\" argum=\"60\">start</command></xml>" << ""
        << "4" << false << true << false;
    QTest::newRow("start by macro") << "<xml><command path_to_run=\"%DirGUI%/pwprog%2\">start</command></xml>"
                                    << "updater" << "3" << true << true << false;
    QTest::newRow("start by macro, programs apart")
        << "<xml><command path_to_run=\"%dirgui%pwprog%2\">start</command></xml>" << "server" << "3" << true << true
        << true;
    QTest::newRow("start by unknown macro") << "<xml><command path_to_run=\"%DirNone%/pwprog%2\">start</command></xml>"
                                            << "updater" << "4" << false << true << false;
    QTest::newRow("start relative") << "<xml><command path_to_run=\"pwprog%2\">start</command></xml>" << "" << "4"
                                    << false << true << false;
    QTest::newRow("stop not running") << "<xml><command process_name=\"pwnone%2\" >stop</command></xml>"
                                      << "updater" << "3" << false << true << false;
    QTest::newRow("stop running") << "<xml><command process_name=\"pwrun%2\" >stop</command></xml>" << "server"
                                  << "3" << false << false << false;
    QTest::newRow("stop by path") << "<xml><command process_name=\"%1pwrun%2\" >stop</command></xml>" << "server"
                                  << "4" << false << true << false;
    QTest::newRow("restart")
        << "<xml><command process_name=\"pwrun%2\" path_to_run=\"%1pwprog%2\">restart</command></xml>"
        << "server" << "3" << true << false << false;
    QTest::newRow("start apart") << "<xml><command path_to_run=\"%1pwprog%2\">start</command></xml>" << "server"
                                 << "3" << true << true << true;
    QTest::newRow("restart apart")
        << "<xml><command process_name=\"pwrun%2\" path_to_run=\"%1pwprog%2\">restart</command></xml>"
        << "server" << "3" << true << false << true;
    QTest::newRow("start in the data root, programs apart")
        << "<xml><command path_to_run=\"%3pwprog%2\">start</command></xml>" << "server" << "4" << false << true
        << true;
    QTest::newRow("no command") << "<xml><cmd>start</cmd></xml>" << "" << "4" << false << true << false;
    QTest::newRow("not xml") << "<xml><command>start</command>" << "" << "4" << false << true << false;
}

void TstCmdWorkers::programCommands()
{
    QFETCH(QString, params);
    QFETCH(QString, who);
    QFETCH(QString, status);
    QFETCH(bool, progRuns);
    QFETCH(bool, runRuns);
    QFETCH(bool, apart);
    SystemToolStandIns tools(*root);
    tools.setSession(QStringLiteral("root"), ::getpid());
    tools.putFirstOnPath();
    const QString tag = QString::number(::getpid());
    QTemporaryDir programs;
    const QString folder = apart ? programs.path() + QLatin1Char('/') : root->path();
    if (apart)
        ApplicationPaths::Create(programs.path());
    auto oneFolder = qScopeGuard([this] { ApplicationPaths::Create(root->path()); });
    placeStandIn("pwprog" + tag, folder);
    if (apart)
        placeStandIn("pwprog" + tag);
    const QString run = placeStandIn("pwrun" + tag, folder);
    QProcess running;
    running.start(run, QStringList());
    QVERIFY(running.waitForStarted());
    ProcWarden warden;
    auto tidy = qScopeGuard([&] {
        warden.killProcess("pwprog" + tag);
        running.kill();
        running.waitForFinished();
    });
    QTRY_VERIFY(warden.isRunning("pwrun" + tag));

    TestProcess process(exec.get());
    QSignalSpy events(&process, &CmdWrkInterface::addEvent);
    connect(&process, &CmdWrkInterface::writeToLog, this, [this](QString text, CcMsgType) { lines << text; });
    Command c;
    c.type = Command::Program;
    c.params = QString(params).replace("%1", folder).replace("%2", tag).replace("%3", root->path());
    c.who = who;
    c.whom = QStringLiteral("procwarden");
    mon->addCommand(c);
    process.doWork();
    QVERIFY2(cell(c.id, "status") == status, qPrintable(lines.join('\n')));
    if (params.contains("%DirNone%"))
        QVERIFY2(lines.contains(QString("CmdProcess command %1: program path refused: %DirNone% is no program folder of "
                                        "this installation").arg(c.id)),
                 qPrintable(lines.join('\n')));
    QCOMPARE(cell(c.id, "report"), status == "3" ? QStringLiteral("<report status=\"ok\" />")
                                                 : QStringLiteral("<report status=\"error\">Command Program execution "
                                                                  "error</report>"));
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).at(0).toLongLong(), status == "3" ? 1300 : 1302);
    QCOMPARE(events.at(0).at(1).toString(), QStringLiteral("Starting %1 initiator %2").arg(c.params, who));
    QCOMPARE(events.at(0).at(2).value<EventSender>(), esInterface);

    if (progRuns)
        QTRY_VERIFY(warden.isRunning("pwprog" + tag));
    else
        QVERIFY(!warden.isRunning("pwprog" + tag));
    if (runRuns)
        QCOMPARE(running.state(), QProcess::Running);
    else
        QTRY_COMPARE_WITH_TIMEOUT(running.state(), QProcess::NotRunning, 10000);
}

void TstCmdWorkers::processCommandsWaitForTheKiosk()
{
    SystemToolStandIns tools(*root);
    tools.putFirstOnPath();
    tools.clearCalls();
    InterfaceBlocker blocker(QStringLiteral("procwarden"), mon);
    ProbeExecuter owner(db, &blocker);
    TestProcess process(&owner);
    process.kiosk = true;
    connect(&process, &CmdWrkInterface::writeToLog, this, [this](QString text, CcMsgType) { lines << text; });
    const QString reboot = queue(Command::RebootComputer, QString());
    const QString other = queue(Command::Program, "<xml><command process_name=\"pwnone\">stop</command></xml>");
    const QString kioskStop = queue(Command::Program, "<xml><command process_name=\"tarvikinterface\">stop</command></xml>");
    lines.clear();
    process.doWork();
    QCOMPARE(lines.count("Ignore by interface"), 1);
    QCOMPARE(cell(reboot, "status"), QStringLiteral("1"));
    QCOMPARE(blocker.reasons(), QStringList({"processcommands"}));
    const QString suspend =
        command("SELECT id FROM CommandQueue WHERE type='SuspendInterface' AND report='processcommands';");
    QVERIFY(!suspend.isEmpty());
    // A program command not naming the kiosk runs meanwhile.
    QCOMPARE(cell(other, "status"), QStringLiteral("3"));

    // The kiosk's ack of the suspension releases the commands.
    lines.clear();
    process.doWork();
    QCOMPARE(lines.count("Ignore by interface"), 2);
    QCOMPARE(cell(reboot, "status"), QStringLiteral("1"));
    QCOMPARE(cell(kioskStop, "status"), QStringLiteral("1"));
    command(QStringLiteral("UPDATE CommandQueue SET status=3 WHERE id='%1';").arg(suspend));
    QVERIFY(blocker.kioskObeyed());
    process.doWork();
    QCOMPARE(cell(reboot, "status"), QStringLiteral("3"));
    QCOMPARE(cell(kioskStop, "status"), QStringLiteral("3"));
    QCOMPARE(tools.calls("systemctl"), QStringList({"reboot -i"}));
    QVERIFY(lines.contains("tarvik interface is running 1 isIntrfaceDisable=1"));

    // Nothing left: the reason goes and the resume is sent.
    process.doWork();
    QCOMPARE(blocker.reasons(), QStringList());
    QCOMPARE(command("SELECT count(*) FROM CommandQueue WHERE type='SuspendInterface' AND ifnull(report, '')='';"),
             QStringLiteral("1"));
}

void TstCmdWorkers::processKindsInOrder()
{
    SystemToolStandIns tools(*root);
    tools.putFirstOnPath();
    tools.clearCalls();
    TestProcess process(exec.get());
    QSignalSpy events(&process, &CmdWrkInterface::addEvent);
    QSignalSpy stops(&process, &CmdWrkInterface::stopToAll);
    connect(&process, &CmdWrkInterface::writeToLog, this, [this](QString text, CcMsgType) { lines << text; });
    for (Command::CommandId kind : {Command::PowerOff, Command::RebootComputer, Command::KillAllWoPM, Command::KillAll})
        queue(kind, QString());
    queue(Command::Program, "<xml><command process_name=\"pwnone\">stop</command></xml>");
    lines.clear();
    process.doWork();
    QCOMPARE(lines.filter("Making command"),
             QStringList({"Making command[name: 'Program']...", "Making command[name: 'KillAll']...",
                          "Making command[name: 'KillAllWoPM']...", "Making command[name: 'RebootComputer']...",
                          "Making command[name: 'PowerOff']..."}));
    QList<qlonglong> codes;
    QStringList data;
    for (const QList<QVariant>& e : events) {
        codes << e.at(0).toLongLong();
        data << e.at(1).toString();
    }
    QCOMPARE(codes, QList<qlonglong>({1300, 2300, 2301, 2302, 2305}));
    QCOMPARE(data.mid(1), QStringList({"KillAll", "server", "server", "server"}));
    QCOMPARE(command("SELECT group_concat(status) FROM CommandQueue WHERE type<>'SuspendInterface';"),
             QStringLiteral("3,3,3,3,3"));
    QCOMPARE(process.quits, 1);
    QCOMPARE(tools.calls("systemctl"), QStringList({"reboot -i", "poweroff -i"}));
    QVERIFY(stops.size() >= 3);
}

void TstCmdWorkers::pauseAfterKillAllWoPM()
{
    ProbeExecuter owner(db, nullptr);
    owner.createWorkers();
    TestProcess process(&owner);
    connect(&process, &CmdWrkInterface::stopToAll, owner.plain, &CmdWrkInterface::stopWork);
    connect(&process, &CmdWrkInterface::startToAll, owner.plain, &CmdWrkInterface::startWork);
    queue(Command::KillAllWoPM, QString());
    process.doWork();
    QVERIFY(owner.plain->isStopped());
    QVERIFY(process.pause() && process.pause()->isActive());
    QCOMPARE(process.pause()->interval(), CmdProcess::PauseMs);
    // A second one within the pause restarts it: still one timer.
    queue(Command::KillAllWoPM, QString());
    process.doWork();
    QCOMPARE(process.findChildren<QTimer*>().size(), 1);
    QVERIFY(process.pause()->remainingTime() > CmdProcess::PauseMs - 60000);
    emit process.pause()->timeout({});
    QVERIFY(!owner.plain->isStopped());
}

void TstCmdWorkers::refusedRebootEndsInError()
{
    SystemToolStandIns tools(*root);
    tools.putFirstOnPath();
    tools.clearCalls();
    tools.setAnswer("systemctl", "reboot", "", 1);
    TestProcess process(exec.get());
    QSignalSpy starts(&process, &CmdWrkInterface::startToAll);
    const QString id = queue(Command::RebootComputer, QString());
    process.doWork();
    QCOMPARE(cell(id, "status"), QStringLiteral("4"));
    QCOMPARE(cell(id, "report"),
             QStringLiteral("<report status=\"error\">Command RebootComputer execution error</report>"));
    QCOMPARE(starts.size(), 1);
    // Closed for good: not offered again.
    process.doWork();
    QCOMPARE(tools.calls("systemctl").filter("reboot").size(), 1);
}

void TstCmdWorkers::screenShotReports_data()
{
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("error");   // empty: an image
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");

    const QSize none;
    QTest::newRow("png below the root") << "<xml><a><screenShot width=\"320\" height=\"240\"/></a></xml>" << ""
                                        << QSize(300, 240) << QByteArray("png");
    QTest::newRow("format named") << "<xml><screenShot width=\"160\" height=\"500\" format=\"BMP\"/></xml>" << ""
                                  << QSize(160, 128) << QByteArray("bmp");
    QTest::newRow("never above the screen") << "<xml><screenShot width=\"5000\" height=\"5000\" format=\"\"/></xml>"
                                            << "" << QSize(1280, 1024) << QByteArray("png");
    QTest::newRow("root element only") << "<screenShot width=\"320\" height=\"240\"/>" << "screenShotElem.isNull()"
                                       << none << QByteArray();
    QTest::newRow("not xml") << "screenShot" << "screenShotElem.isNull()" << none << QByteArray();
    QTest::newRow("no width") << "<x><screenShot height=\"240\"/></x>" << "widthAttr.isNull()" << none << QByteArray();
    QTest::newRow("no height, bad width") << "<x><screenShot width=\"32a\"/></x>" << "heightAttr.isNull()" << none
                                          << QByteArray();
    QTest::newRow("bad width") << "<x><screenShot width=\"320px\" height=\"240\"/></x>"
                               << "width convert to Int failed" << none << QByteArray();
    QTest::newRow("bad height") << "<x><screenShot width=\"320\" height=\"0x10\"/></x>"
                                << "height convert to Int failed" << none << QByteArray();
    QTest::newRow("zero width") << "<x><screenShot width=\"0\" height=\"240\"/></x>" << "Error in shootScreen" << none
                                << QByteArray();
    QTest::newRow("negative height") << "<x><screenShot width=\"10\" height=\"-4\"/></x>" << "Error in shootScreen"
                                     << none << QByteArray();
    QTest::newRow("unknown format") << "<x><screenShot width=\"10\" height=\"10\" format=\"nope\"/></x>"
                                    << "Error in shootScreen" << none << QByteArray();
    QTest::newRow("a path as format") << "<x><screenShot width=\"10\" height=\"10\" format=\"/tmp/x.png\"/></x>"
                                      << "Error in shootScreen" << none << QByteArray();
}

void TstCmdWorkers::screenShotReports()
{
    QFETCH(QString, params);
    QFETCH(QString, error);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    setScreenSize(1280, 1024);
    const QImage screen = asDecoded(testScreen(1280, 1024));
    TestShot shot(exec.get(), screen);
    connect(&shot, &CmdWrkInterface::writeToLog, this, [this](QString text, CcMsgType) { lines << text; });
    const QString id = queue(Command::ScreenShot, params);
    QCOMPARE(shot.doWork(), 1);
    QVERIFY(lines.contains("CmdScreenShot have command " + id));
    QVERIFY(lines.contains(QStringLiteral("CmdScreenShot command executed")));
    const QString report = cell(id, "report");
    if (!error.isEmpty()) {
        QCOMPARE(report, QStringLiteral("<report status=\"error\">%1</report>").arg(error));
        QCOMPARE(cell(id, "status"), QStringLiteral("4"));
        return;
    }
    QCOMPARE(cell(id, "status"), QStringLiteral("3"));
    QCOMPARE(shot.asked, QSize(1280, 1024));
    const QByteArray bytes = QByteArray::fromBase64(report.mid(20, report.size() - 29).toLatin1());
    QBuffer buffer(const_cast<QByteArray*>(&bytes));
    QCOMPARE(QImageReader(&buffer).format(), format);
    const QImage got = decodedReport(report);
    QCOMPARE(got.size(), size);
    const QImage want = size == screen.size() ? screen : screen.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(got.convertToFormat(QImage::Format_RGB32), want.convertToFormat(QImage::Format_RGB32));
    QVERIFY(!report.contains('\n'));
}

// procwarden's own binary grabs the X server's screen in the session.
void TstCmdWorkers::screenShotOfARealServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString hsetroot = QStandardPaths::findExecutable(QStringLiteral("hsetroot"));
    if (xvfb.isEmpty() || hsetroot.isEmpty())
        QSKIP("Xvfb or hsetroot missing");
    QProcess server;
    // -noreset: the painted root outlives each capture's connection.
    server.start(xvfb, {"-noreset", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
    auto stop = qScopeGuard([&server] {
        server.kill();
        server.waitForFinished(3000);
    });
    QVERIFY(server.waitForReadyRead(10000));
    const QString display = QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed());
    const QImage screen = testScreen(800, 600);
    const QString file = root->filePath(QStringLiteral("screen.png"));
    QVERIFY(screen.save(file));
    QProcess paint;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    paint.setProcessEnvironment(env);
    paint.start(hsetroot, {"-center", file});
    QVERIFY(paint.waitForFinished(10000));
    QCOMPARE(paint.exitCode(), 0);

    SystemToolStandIns tools(*root);
    tools.putFirstOnPath();
    tools.setSession(QStringLiteral("root"), ::getpid(), display);
    TestShot shot(exec.get());
    struct Case {
        int width, height, screenWidth, screenHeight;
        QSize size;
    };
    // The configured area at (0, 0), cut to the screen, scaled down only.
    for (const Case& c : {Case{800, 600, 800, 600, QSize(800, 600)}, Case{400, 400, 800, 600, QSize(400, 300)},
                          Case{300, 300, 400, 300, QSize(300, 225)}, Case{2000, 2000, 1280, 1024, QSize(800, 600)}}) {
        setScreenSize(c.screenWidth, c.screenHeight);
        const QString id =
            queue(Command::ScreenShot,
                  QStringLiteral("<x><screenShot width=\"%1\" height=\"%2\"/></x>").arg(c.width).arg(c.height));
        QCOMPARE(shot.doWork(), 1);
        QCOMPARE(cell(id, "status"), QStringLiteral("3"));
        const QImage got = decodedReport(cell(id, "report")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(got.size(), c.size);
        // Scaled as the worker scales the grab it decoded.
        const QImage area = asDecoded(screen.copy(0, 0, qMin(800, c.screenWidth), qMin(600, c.screenHeight)));
        const QImage want = area.size() == c.size ? area : area.scaled(c.size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QCOMPARE(got, want.convertToFormat(QImage::Format_RGB32));
    }
    // Without a session there is nothing to grab.
    tools.setNoSession();
    const QString id = queue(Command::ScreenShot, QStringLiteral("<x><screenShot width=\"10\" height=\"10\"/></x>"));
    QCOMPARE(shot.doWork(), 1);
    QCOMPARE(cell(id, "report"), QStringLiteral("<report status=\"error\">Error in shootScreen</report>"));
}

void TstCmdWorkers::unsupportedKindsEndInError()
{
    const QString ping = queue(Command::Ping, QString());
    const QString reboot = queue(Command::needReboot, QString());
    const QString other = queue(Command::needReboot, QString(), QStringLiteral("tarvikinterface"));
    const QString sql = queue(Command::Sql, QStringLiteral("<query db=\"info.dat\">SELECT 1 AS one</query>"));
    command(QStringLiteral("INSERT INTO CommandQueue (id,params,type,runOrder,postDate,stateUpdate,status,who,whom,report)"
                           " VALUES ('odd','','NoSuchKind',0,DATETIME(),DATETIME(),1,'server','Procwarden','');"));
    const QString error = QStringLiteral("<report status=\"error\">Unsupported command</report>");
    // One a tick, after the workers.
    exec->emitDoWork();
    QCOMPARE(cell(sql, "status"), QStringLiteral("3"));
    QCOMPARE(cell(ping, "status"), QStringLiteral("4"));
    QCOMPARE(cell(ping, "report"), error);
    QCOMPARE(cell(reboot, "status"), QStringLiteral("1"));
    QVERIFY(lines.contains("Unsupported command " + ping + " of kind Ping from 'server'"));
    exec->emitDoWork();
    exec->emitDoWork();
    exec->emitDoWork();
    for (const QString& id : {reboot, QStringLiteral("odd")}) {
        QCOMPARE(cell(id, "status"), QStringLiteral("4"));
        QCOMPARE(cell(id, "report"), error);
    }
    QVERIFY(lines.contains(QStringLiteral("Unsupported command odd of kind Unknown from 'server'")));
    QCOMPARE(cell(other, "status"), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TstCmdWorkers)
#include "tst_cmdworkers.moc"
