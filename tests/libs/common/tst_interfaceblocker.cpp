#include <common/interfaceblocker.h>
#include <dbinterfaces/abstractdbmon.h>
#include <support/tempapproot.h>

#include <QtTest>

namespace {

// Records what the blocker writes into the command queue.
class RecordingQueue : public AbstractDbMon
{
public:
    QStringList calls;

    int addCommand(Command& cmd) override
    {
        cmd.id = QStringLiteral("id%1").arg(calls.size());
        calls << QStringLiteral("add %1 %2 %3 %4").arg(Command::typeName(cmd.type), cmd.who, cmd.whom, cmd.report);
        return 0;
    }
    int setCommandReport(const Command& cmd, int status) override
    {
        calls << QStringLiteral("report %1 %2 %3").arg(cmd.id, cmd.report).arg(status);
        return 0;
    }
    int setOldCommandToError() override { return 0; }
    int getCommandForWhom(Command&) override { return -1; }
    int getInterfaceCommandCount(int&, const QList<int>&) override { return 0; }
    int getCommandByUUID(const QString&, Command&) override { return -1; }
    int getCommandForWhomByType(Command&) override { return -1; }
    int getUnreportedCommands(QList<Command>&) override { return 0; }
    int setCommandReported(const QString&, bool) override { return 0; }
    int setPaymentMonitoringSent(qlonglong) override { return 0; }
    Command getNextCommand() override { return Command(); }
    bool changeCommandState(const QString&, int) override { return true; }
    QString getWaitRebootCommandId() override { return QString(); }
    QString findPendingCommandId(const QString&, const QString&) override { return QString(); }
    QStringList getCommandSender(const QString&) override { return {}; }
    bool changeCommandState(const QString&, int, const QString&) override { return true; }
};

} // namespace

class TestInterfaceBlocker : public QObject
{
    Q_OBJECT
private slots:
    void reasonsSuspendAndTheLastOneResumes();
    void reasonsOutliveTheService();
};

void TestInterfaceBlocker::reasonsSuspendAndTheLastOneResumes()
{
    TempAppRoot root;
    RecordingQueue queue;
    InterfaceBlocker blocker("tarvikgate", &queue);
    QVERIFY(!blocker.isBlocked());
    blocker.suspend("GetProviders");
    blocker.suspend("GetProviders");
    blocker.suspend("GetCommissions");
    QVERIFY(blocker.isBlocked());
    QVERIFY(blocker.haveReason("GetCommissions"));
    // Each suspend goes in as one row that carries its report from the start.
    QCOMPARE(queue.calls, QStringList({"add SuspendInterface tarvikgate tarvikinterface GetProviders",
                                       "add SuspendInterface tarvikgate tarvikinterface GetCommissions"}));
    queue.calls.clear();
    blocker.wakeup("GetProviders");
    blocker.wakeup("GetProviders");
    QVERIFY(queue.calls.isEmpty());   // another reason still holds
    QVERIFY(blocker.isBlocked());
    blocker.wakeup("GetCommissions");
    QCOMPARE(queue.calls, QStringList({"add SuspendInterface tarvikgate tarvikinterface "}));
    QVERIFY(!blocker.isBlocked());
}

void TestInterfaceBlocker::reasonsOutliveTheService()
{
    TempAppRoot root;
    RecordingQueue queue;
    {
        InterfaceBlocker first("tarvikgate", &queue);
        first.suspend("GateAuthError");
    }
    InterfaceBlocker again("tarvikgate", &queue);
    QVERIFY(again.haveReason("GateAuthError"));
    QVERIFY(!InterfaceBlocker("procwarden", &queue).isBlocked());
    again.wakeup("GateAuthError");
    QVERIFY(!InterfaceBlocker("tarvikgate", nullptr).isBlocked());
}

QTEST_GUILESS_MAIN(TestInterfaceBlocker)
#include "tst_interfaceblocker.moc"
