#include "sqlstorefixture.h"

#include <dbinterfaces/abstractdbmon.h>

#include <QtTest>

#include <algorithm>

// Rows of command.dat are aged by setting their times with SQL.
class TestCommandQueue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addCommandAssignsIdAndStatus();
    void addCommandKeepsGivenIdAndRefusesDuplicate();
    void getCommandForWhomMatchesAnyCase();
    void retakeAfterMinutes_data();
    void retakeAfterMinutes();
    void getCommandForWhomByTypeNeedsWhom();
    void unknownTypeReadsAsUnknown();
    void getNextCommandTakesOnlyNewKioskRows();
    void interfaceCommandCount();
    void commandByUuid();
    void reportsAndReportedFlag();
    void setCommandReportedFailureIsReported();
    void changeStateRefreshesTime();
    void suspendSearches();
    void oldSettingsRequestsBecomeErrors();
    void paymentMonitoringSent();

private:
    QString add(Command::CommandId type, const QString& who, const QString& whom,
                const QString& params = QString());
    void age(const QString& id, int status, int seconds);
    int status(const QString& id);

    SqlStoreFixture* f = nullptr;
    AbstractDbMon* mon = nullptr;
};

void TestCommandQueue::init()
{
    f = new SqlStoreFixture;
    QVERIFY(f->createDatabases());
    QVERIFY(f->load());
    QCOMPARE(f->connectDb(), 1);
    mon = qobject_cast<AbstractDbMon*>(f->root());
    QVERIFY(mon);
    f->logs.clear();
}

void TestCommandQueue::cleanup()
{
    delete f;
    f = nullptr;
}

QString TestCommandQueue::add(Command::CommandId type, const QString& who, const QString& whom,
                              const QString& params)
{
    Command c;
    c.type = type;
    c.who = who;
    c.whom = whom;
    c.params = params;
    if (mon->addCommand(c) != 0)
        return QString();
    return c.id;
}

void TestCommandQueue::age(const QString& id, int status, int seconds)
{
    QVERIFY(f->exec("command.dat", QStringLiteral("UPDATE commandQueue SET status=%1, "
                                                  "stateUpdate=datetime('now','%2 seconds'), "
                                                  "postDate=datetime('now','%2 seconds') WHERE id='%3'")
                                       .arg(status)
                                       .arg(-seconds)
                                       .arg(id)));
}

int TestCommandQueue::status(const QString& id)
{
    return f->scalar("command.dat", QStringLiteral("SELECT status FROM commandQueue WHERE id='%1'").arg(id)).toInt();
}

void TestCommandQueue::addCommandAssignsIdAndStatus()
{
    Command c;
    c.type = Command::Sql;
    c.who = QStringLiteral("server");
    c.whom = QStringLiteral("procwarden");
    c.params = QStringLiteral("<sql>SELECT 'x'</sql>");
    c.status = 3;
    QCOMPARE(mon->addCommand(c), 0);
    QCOMPARE(c.id.size(), 36);
    QVERIFY(!c.id.contains(QLatin1Char('{')));
    QCOMPARE(c.status, 1);
    const auto row = f->rows("command.dat", QStringLiteral("SELECT type, params, runOrder, status, who, whom, "
                                                           "report, reported, postDate=stateUpdate FROM "
                                                           "commandQueue WHERE id='%1'").arg(c.id));
    QCOMPARE(row.size(), 1);
    QCOMPARE(row[0][0].toString(), QStringLiteral("Sql"));
    QCOMPARE(row[0][1].toString(), c.params);
    QCOMPARE(row[0][2].toInt(), 0);
    QCOMPARE(row[0][3].toInt(), 1);
    QCOMPARE(row[0][4].toString(), QStringLiteral("server"));
    QCOMPARE(row[0][5].toString(), QStringLiteral("procwarden"));
    QVERIFY(row[0][6].isNull());
    QCOMPARE(row[0][7].toInt(), 0);
    QCOMPARE(row[0][8].toInt(), 1);

    // A report given with the command is stored with the row.
    Command suspend;
    suspend.type = Command::SuspendInterface;
    suspend.who = QStringLiteral("tarvikgate");
    suspend.whom = QStringLiteral("tarvikinterface");
    suspend.report = QStringLiteral("GateAuthError");
    QCOMPARE(mon->addCommand(suspend), 0);
    QCOMPARE(f->rows("command.dat", QStringLiteral("SELECT report, status FROM commandQueue WHERE id='%1'")
                                         .arg(suspend.id))[0][0].toString(),
             QStringLiteral("GateAuthError"));
}

void TestCommandQueue::addCommandKeepsGivenIdAndRefusesDuplicate()
{
    Command c;
    c.id = QStringLiteral("00000000-0000-0000-0000-000000000001");
    c.type = Command::Ping;
    c.who = QStringLiteral("monitoring");
    c.whom = QStringLiteral("monitoring");
    QCOMPARE(mon->addCommand(c), 0);
    QCOMPARE(c.id, QStringLiteral("00000000-0000-0000-0000-000000000001"));
    QCOMPARE(mon->addCommand(c), -1);
    QVERIFY(f->logs.isEmpty());
}

void TestCommandQueue::getCommandForWhomMatchesAnyCase()
{
    const QString id = add(Command::Check, QStringLiteral("Settings"), QStringLiteral("tarvikgate"),
                           QStringLiteral("<p/>"));
    Command c;
    c.whom = QStringLiteral("TarvikGate");
    QCOMPARE(mon->getCommandForWhom(c), 1);
    QCOMPARE(c.id, id);
    QCOMPARE(c.type, Command::Check);
    QCOMPARE(c.params, QStringLiteral("<p/>"));
    QCOMPARE(c.who, QStringLiteral("settings"));
    QCOMPARE(c.whom, QStringLiteral("tarvikgate"));
    QCOMPARE(status(id), 1);   // reading does not take it

    Command none;
    none.whom = QStringLiteral("procwarden");
    QCOMPARE(mon->getCommandForWhom(none), -1);
}

void TestCommandQueue::retakeAfterMinutes_data()
{
    QTest::addColumn<int>("rowStatus");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("general");
    QTest::addColumn<bool>("byType");
    QTest::addColumn<bool>("counted");
    QTest::newRow("new") << 1 << 0 << true << true << true;
    QTest::newRow("taken 90 s") << 2 << 90 << false << false << false;
    QTest::newRow("taken 121 s") << 2 << 121 << true << false << false;
    QTest::newRow("taken 4 min") << 2 << 240 << true << false << false;
    QTest::newRow("taken 5 min 1 s") << 2 << 301 << true << true << true;
    // Taken at a time later than now (the clock was set back): due again
    // once that lies ahead by more than the period.
    QTest::newRow("taken 90 s ahead") << 2 << -90 << false << false << false;
    QTest::newRow("taken 121 s ahead") << 2 << -121 << true << false << false;
    QTest::newRow("taken 5 min 1 s ahead") << 2 << -301 << true << true << true;
    QTest::newRow("taken years ahead") << 2 << -20 * 365 * 86400 << true << true << true;
    QTest::newRow("new, posted years ahead") << 1 << -20 * 365 * 86400 << true << true << true;
    QTest::newRow("done long ago") << 3 << 3600 << false << false << false;
    QTest::newRow("error long ago") << 4 << 3600 << false << false << false;
}

void TestCommandQueue::retakeAfterMinutes()
{
    QFETCH(int, rowStatus);
    QFETCH(int, ageSeconds);
    QFETCH(bool, general);
    QFETCH(bool, byType);
    QFETCH(bool, counted);
    const QString id = add(Command::RebootComputer, QStringLiteral("server"), QStringLiteral("procwarden"));
    age(id, rowStatus, ageSeconds);

    Command c;
    c.whom = QStringLiteral("procwarden");
    QCOMPARE(mon->getCommandForWhom(c) == 1, general);

    Command t;
    t.whom = QStringLiteral("PROCWARDEN");
    t.type = Command::RebootComputer;
    QCOMPARE(mon->getCommandForWhomByType(t) == 0, byType);
    if (byType) {
        QCOMPARE(t.id, id);
        QCOMPARE(t.who, QStringLiteral("server"));
        QCOMPARE(t.whom, QStringLiteral("procwarden"));
    }

    int count = -7;
    QCOMPARE(mon->getInterfaceCommandCount(count, { Command::RebootComputer }), 1);
    QCOMPARE(count, counted ? 1 : 0);

    // A take ahead of the clock is logged once, however often the row is read.
    mon->getCommandForWhom(c);
    const QString line = QStringLiteral("clock set back: command RebootComputer {%1} taken at ").arg(id);
    const int logged = int(std::count_if(f->logs.cbegin(), f->logs.cend(),
                                         [&](const QPair<QString, int>& l) { return l.first.startsWith(line); }));
    QCOMPARE(logged, rowStatus == 2 && ageSeconds < -120 ? 1 : 0);
}

void TestCommandQueue::getCommandForWhomByTypeNeedsWhom()
{
    add(Command::Sql, QStringLiteral("server"), QString());
    Command c;
    c.type = Command::Sql;
    QCOMPARE(mon->getCommandForWhomByType(c), -1);
    QVERIFY(c.id.isEmpty());
    c.whom = QStringLiteral("procwarden");
    QCOMPARE(mon->getCommandForWhomByType(c), -1);   // another kind only
}

void TestCommandQueue::unknownTypeReadsAsUnknown()
{
    QVERIFY(f->exec("command.dat", "INSERT INTO commandQueue (id,params,type,runOrder,postDate,stateUpdate,"
                                   "status,who,whom) VALUES ('u1','','FormatDisk',0,DATETIME(),DATETIME(),1,"
                                   "'server','procwarden')"));
    Command c;
    c.whom = QStringLiteral("procwarden");
    QCOMPARE(mon->getCommandForWhom(c), 1);
    QCOMPARE(c.type, Command::Unknown);
    Command byId;
    QCOMPARE(mon->getCommandByUUID(QStringLiteral("u1"), byId), 0);
    QCOMPARE(byId.type, Command::Unknown);
}

void TestCommandQueue::getNextCommandTakesOnlyNewKioskRows()
{
    Command empty = mon->getNextCommand();
    QVERIFY(empty.id.isEmpty());
    QCOMPARE(int(empty.type), 40);

    const QString taken = add(Command::SuspendInterface, QStringLiteral("tarvikgate"),
                              QStringLiteral("tarvikinterface"));
    age(taken, 2, 3600);   // taken rows are never taken again by the kiosk
    add(Command::Ping, QStringLiteral("server"), QStringLiteral("TarvikInterface"));   // exact whom only
    QVERIFY(mon->getNextCommand().id.isEmpty());

    const QString first = add(Command::SuspendInterface, QStringLiteral("procwarden"),
                              QStringLiteral("tarvikinterface"), QStringLiteral("p1"));
    const QString second = add(Command::RebootComputer, QStringLiteral("updater"),
                               QStringLiteral("tarvikinterface"));
    Q_UNUSED(second);
    QVERIFY(f->exec("command.dat", "UPDATE commandQueue SET report='<r/>' WHERE id='" + first + "'"));
    Command next = mon->getNextCommand();
    QCOMPARE(next.id, first);
    QCOMPARE(next.type, Command::SuspendInterface);
    QCOMPARE(next.params, QStringLiteral("p1"));
    QCOMPARE(next.report, QStringLiteral("<r/>"));
    QVERIFY(next.who.isEmpty());
    QVERIFY(next.whom.isEmpty());
}

void TestCommandQueue::interfaceCommandCount()
{
    add(Command::Program, QStringLiteral("server"), QStringLiteral("procwarden"),
        QStringLiteral("<program name=\"TarvikInterface\"/>"));
    add(Command::Program, QStringLiteral("server"), QStringLiteral("procwarden"), QStringLiteral("<gate/>"));
    add(Command::KillAll, QStringLiteral("server"), QStringLiteral("procwarden"));
    add(Command::RebootComputer, QStringLiteral("server"), QStringLiteral("Procwarden"));
    int count = 0;
    QCOMPARE(mon->getInterfaceCommandCount(count, {}), 1);
    QCOMPARE(count, 1);
    QCOMPARE(mon->getInterfaceCommandCount(count, { Command::KillAll, Command::RebootComputer }), 1);
    QCOMPARE(count, 2);   // whom is compared exactly
}

void TestCommandQueue::commandByUuid()
{
    const QString id = add(Command::Settings, QStringLiteral("server"), QStringLiteral("procwarden"),
                           QStringLiteral("<s/>"));
    Command c;
    c.runOrder = 9;
    c.body = QStringLiteral("old");
    QCOMPARE(mon->getCommandByUUID(id, c), 0);
    QCOMPARE(c.id, id);
    QCOMPARE(c.type, Command::Settings);
    QCOMPARE(c.params, QStringLiteral("<s/>"));
    QCOMPARE(c.runOrder, 0);
    QVERIFY(c.body.isEmpty());
    QCOMPARE(c.who, QStringLiteral("server"));
    QCOMPARE(c.status, 1);
    QVERIFY(c.postDate.isValid());
    QCOMPARE(c.postDate.timeSpec(), Qt::UTC);
    QVERIFY(qAbs(c.postDate.secsTo(QDateTime::currentDateTimeUtc())) < 60);

    QCOMPARE(mon->getCommandByUUID(QStringLiteral("x' OR '1'='1"), c), -1);
    QVERIFY(f->logs.isEmpty());
}

void TestCommandQueue::reportsAndReportedFlag()
{
    const QString done = add(Command::Sql, QStringLiteral("server"), QStringLiteral("procwarden"));
    const QString failed = add(Command::Registry, QStringLiteral("server"), QStringLiteral("procwarden"));
    const QString custom = add(Command::CustomQuery, QStringLiteral("settings"), QStringLiteral("tarvikgate"));
    const QString session = add(Command::GetSessionId, QStringLiteral("settings"), QStringLiteral("tarvikgate"));
    add(Command::Ping, QStringLiteral("server"), QStringLiteral("procwarden"));   // still new

    Command r;
    r.id = done;
    r.report = QStringLiteral("<report status=\"ok\"/>");
    QCOMPARE(mon->setCommandReport(r, 3), 0);
    r.id = failed;
    r.report = QString::fromUtf8("<report status=\"error\">Ошибка</report>");
    QCOMPARE(mon->setCommandReport(r, 4), 0);
    r.id = custom;
    QCOMPARE(mon->setCommandReport(r, 3), 0);
    r.id = session;
    QCOMPARE(mon->setCommandReport(r, 3), 0);
    r.id = QStringLiteral("no such id");
    QCOMPARE(mon->setCommandReport(r, 3), 0);

    QList<Command> out;
    QCOMPARE(mon->getUnreportedCommands(out), 2);
    QStringList ids;
    for (const Command& c : out)
        ids << c.id;
    QCOMPARE(ids, QStringList({ done, failed }));
    QCOMPARE(out.at(0).status, 3);
    QCOMPARE(out.at(0).report, QStringLiteral("<report status=\"ok\"/>"));
    QVERIFY(out.at(0).stateUpdate.isValid());

    // The same rows with the reports' stored bytes beside them.
    QList<Command> rows;
    QList<QByteArray> reports;
    QCOMPARE(mon->getUnreportedCommandReports(rows, reports), 2);
    QCOMPARE(rows.size(), 2);
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).id, out.at(i).id);
        QCOMPARE(rows.at(i).status, out.at(i).status);
        QCOMPARE(rows.at(i).stateUpdate, out.at(i).stateUpdate);
        QVERIFY(rows.at(i).report.isEmpty());
    }
    QCOMPARE(reports, QList<QByteArray>({out.at(0).report.toUtf8(), out.at(1).report.toUtf8()}));

    QCOMPARE(mon->setCommandReported(done, true), 0);
    QVERIFY(f->exec("command.dat", "UPDATE commandQueue SET reported='true' WHERE id='" + failed + "'"));
    out.clear();
    QCOMPARE(mon->getUnreportedCommands(out), 0);
    QVERIFY(f->exec("command.dat", "UPDATE commandQueue SET reported='false' WHERE id='" + failed + "'"));
    QCOMPARE(mon->getUnreportedCommands(out), 1);
    QCOMPARE(mon->getUnreportedCommands(out), 2);   // counts the whole list
}

void TestCommandQueue::setCommandReportedFailureIsReported()
{
    QVERIFY(f->exec("command.dat", "DROP TABLE commandQueue"));
    QCOMPARE(mon->setCommandReported(QStringLiteral("x"), true), -1);
    QList<Command> out;
    QCOMPARE(mon->getUnreportedCommands(out), -1);
}

void TestCommandQueue::changeStateRefreshesTime()
{
    const QString id = add(Command::Sql, QStringLiteral("server"), QStringLiteral("procwarden"));
    age(id, 2, 100);
    // A long command's executor marks it taken again about once a minute.
    QVERIFY(mon->changeCommandState(id, 2));
    QVERIFY(f->logged(QStringLiteral("status=2 commandId=") + id));
    age(id, 2, 0);
    Command c;
    c.whom = QStringLiteral("procwarden");
    QCOMPARE(mon->getCommandForWhom(c), -1);
    QCOMPARE(f->scalar("command.dat", "SELECT stateUpdate > datetime('now','-30 seconds') FROM commandQueue")
                 .toInt(),
             1);

    QVERIFY(mon->changeCommandState(id, 5, QStringLiteral("marker-id")));
    QCOMPARE(status(id), 5);
    QCOMPARE(f->scalar("command.dat", "SELECT params FROM commandQueue").toString(), QStringLiteral("marker-id"));
    QVERIFY(mon->changeCommandState(QStringLiteral("no such id"), 3));

    QVERIFY(f->exec("command.dat", "DROP TABLE commandQueue"));
    QVERIFY(!mon->changeCommandState(id, 3));
    QVERIFY(f->loggedStartingWith(QStringLiteral("changeCommandState error: ")));
}

void TestCommandQueue::suspendSearches()
{
    QCOMPARE(mon->getWaitRebootCommandId(), QString());
    Command marker;
    marker.type = Command::WaitReboot;
    marker.who = marker.whom = QStringLiteral("tarvikinterface");
    QCOMPARE(mon->addCommand(marker), 0);
    QVERIFY(mon->changeCommandState(marker.id, 5));
    QCOMPARE(mon->getWaitRebootCommandId(), marker.id);

    const QString pending = add(Command::SuspendInterface, QStringLiteral("tarvikgate"),
                                QStringLiteral("tarvikinterface"));
    QCOMPARE(mon->findPendingCommandId(QStringLiteral("tarvikgate"), QString()), pending);
    QCOMPARE(mon->findPendingCommandId(QStringLiteral("TarvikGate"), QString()), QString());
    Command r;
    r.id = pending;
    r.report = QStringLiteral("authorisation error");
    QCOMPARE(mon->setCommandReport(r, 3), 0);
    QVERIFY(mon->changeCommandState(pending, 3, marker.id));
    // Done: found only by its parameters.
    QCOMPARE(mon->findPendingCommandId(QStringLiteral("tarvikgate"), QString()), QString());
    QCOMPARE(mon->findPendingCommandId(QStringLiteral("tarvikgate"), marker.id), pending);
    QCOMPARE(mon->findPendingCommandId(QStringLiteral("tarvikgate"), QStringLiteral("' OR ''='")), QString());

    const QString wake = add(Command::SuspendInterface, QStringLiteral("procwarden"),
                             QStringLiteral("tarvikinterface"));
    QVERIFY(mon->changeCommandState(wake, 3, marker.id));   // empty report: a resume
    QCOMPARE(mon->getCommandSender(marker.id), QStringList({ QStringLiteral("tarvikgate") }));
    QCOMPARE(mon->getCommandSender(QStringLiteral("other")), QStringList());
}

void TestCommandQueue::oldSettingsRequestsBecomeErrors()
{
    const QString open = add(Command::GetProviders, QStringLiteral("SETTINGS"), QStringLiteral("TarvikGate"));
    const QString done = add(Command::GetRates, QStringLiteral("settings"), QStringLiteral("tarvikgate"));
    const QString other = add(Command::GetRates, QStringLiteral("server"), QStringLiteral("tarvikgate"));
    age(done, 3, 10);
    mon->setOldCommandToError();
    QCOMPARE(status(open), 4);
    QCOMPARE(status(done), 3);
    QCOMPARE(status(other), 1);
}

void TestCommandQueue::paymentMonitoringSent()
{
    QVERIFY(f->exec("base.dat", "INSERT INTO payTransaction (state_id, data, amount, providerId, ptId, sesid, monitoringSent) VALUES ('PsOk', '', 1, '1', 7, 1, 0)"));
    QCOMPARE(mon->setPaymentMonitoringSent(7), 1);
    QCOMPARE(f->scalar("base.dat", "SELECT monitoringSent FROM payTransaction WHERE ptId=7").toInt(), 1);
    QVERIFY(f->exec("base.dat", "DROP TABLE payTransaction"));
    QCOMPARE(mon->setPaymentMonitoringSent(7), -1);
}

QTEST_GUILESS_MAIN(TestCommandQueue)
#include "tst_commandqueue.moc"
