/*
 * Checks the behaviour that the gateway and monitoring handler base classes bring themselves,
 * through subclasses whose overrides are empty. The tests look at the log signal's default message
 * type, the disable flag, the default worker set-up and the names known to the meta-object.
 */
#include <gatecore/abstractgatehandler.h>
#include <gatecore/abstractmonhandler.h>

#include <QtTest>

namespace {

class GateHandler : public AbstractGateHandler
{
public:
    void setDbPlugin(QObject*) override {}
    void setHttpCourier(AbstractHttpCourier*) override {}
    void parseAnswer(Command&, QString, qint32, quint16) override {}
    void setInterfaceBlocker(InterfaceBlocker*) override {}
    void doWork() override {}
    void startWork() override {}
    // Leaves out the message type, so a slot with two parameters receives the signal's default
    // argument.
    void say(const QString& text) { emit writeToLog(text); }
};

class MonHandler : public AbstractMonHandler
{
public:
    void setDbPlugin(QObject*) override {}
    void setHttpCourier(AbstractHttpCourier*) override {}
    void parseAnswer(Command&, QString, qint32, quint16) override {}
    void doWork() override {}
    void runTimers() override {}
    void stopTimers() override {}
};

} // namespace

// What the handler base classes do by themselves.
class TestGateCore : public QObject
{
    Q_OBJECT
private slots:
    void oneArgumentLogArrivesAsDebug();
    void disableFlagFollowsTheLastCall();
    void defaultsDoNothing();
};

void TestGateCore::oneArgumentLogArrivesAsDebug()
{
    GateHandler handler;
    QList<QPair<QString, int>> lines;
    connect(&handler, &AbstractHandler::writeToLog, this, [&](QString text, CcMsgType type) { lines.append({text, type}); });
    handler.say("one");
    // value(0) gives an empty pair if nothing arrived, so the comparison fails cleanly instead of
    // indexing an empty list.
    QCOMPARE(lines.value(0).first, QString("one"));
    QCOMPARE(lines.value(0).second, int(CcDebug));
    // The signature form connects as well.
    QSignalSpy spy(&handler, SIGNAL(writeToLog(QString)));
    QVERIFY(spy.isValid());
}

void TestGateCore::disableFlagFollowsTheLastCall()
{
    GateHandler handler;
    QVERIFY(!handler.isDisabled());
    handler.setDisable(true);
    handler.setDisable(true);
    QVERIFY(handler.isDisabled());
    // One false undoes two trues: the state is a flag, not a counter.
    handler.setDisable(false);
    QVERIFY(!handler.isDisabled());
}

void TestGateCore::defaultsDoNothing()
{
    GateHandler gate;
    MonHandler mon;
    gate.initWorkers();
    mon.initWorkers();
    QVERIFY(!gate.isDisabled());
    QVERIFY(!mon.isDisabled());
    // The lookup goes by normalised signature text and gives -1 when nothing fits, so a changed
    // parameter type shows up here.
    QCOMPARE(AbstractGateHandler::staticMetaObject.indexOfSignal("addEvent(qlonglong,QString,EventSender)") >= 0, true);
    QCOMPARE(AbstractGateHandler::staticMetaObject.indexOfSlot("startWork()") >= 0, true);
}

QTEST_GUILESS_MAIN(TestGateCore)
#include "tst_gatecore.moc"
