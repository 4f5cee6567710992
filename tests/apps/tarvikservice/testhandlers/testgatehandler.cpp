/*
 * Stands in for a gateway handler and writes a line for the calls it gets, so a test can check
 * their order from another process. The wiring calls come first; startWork then starts a 100 ms
 * timer whose passes send numbered payments through the stored courier, and the answers return in
 * parseAnswer.
 */
#include "testgatehandler.h"
#include "testrecord.h"

#include <common/interfaceblocker.h>
#include <gatecore/abstracthttpcourier.h>

TestGateHandler::TestGateHandler()
{
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &TestGateHandler::doWork);
}

void TestGateHandler::setDbPlugin(QObject* db)
{
    testRecord(db ? "setDbPlugin" : "setDbPlugin null");
}

void TestGateHandler::setHttpCourier(AbstractHttpCourier* courier)
{
    m_courier = courier;
    testRecord("setHttpCourier");
}

void TestGateHandler::setInterfaceBlocker(InterfaceBlocker* blocker)
{
    testRecord(blocker ? "setInterfaceBlocker" : "setInterfaceBlocker null");
    const QString reason = qEnvironmentVariable("TEST_HANDLER_SUSPEND");
    if (blocker && !reason.isEmpty()) {
        // Asked before suspend, so the line tells whether the reason was known from an earlier
        // run.
        testRecord(QStringLiteral("haveReason %1").arg(blocker->haveReason(reason)));
        blocker->suspend(reason);
    }
}

void TestGateHandler::initWorkers()
{
    testRecord("initWorkers");
}

void TestGateHandler::startWork()
{
    testRecord("startWork");
    m_timer.start();
}

void TestGateHandler::setDisable(bool disable)
{
    AbstractGateHandler::setDisable(disable);
    testRecord(QStringLiteral("disable %1").arg(disable));
}

void TestGateHandler::doWork()
{
    // A pass while disabled is skipped without counting, so sending goes on with the next number
    // after a resume.
    if (disabled || m_sent >= testRequestCount())
        return;
    Command command;
    command.id = Command::newId();
    command.type = Command::Payment;
    command.body = QStringLiteral("<request><n>%1</n><password>gatesecret</password></request>").arg(m_sent);
    ++m_sent;
    m_courier->SendQuery(command);
    // m_sent has already been raised, so the first request is recorded as "sent 0", matching n in
    // its body.
    testRecord(QStringLiteral("sent %1").arg(m_sent - 1));
}

void TestGateHandler::parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status)
{
    testRecord(QStringLiteral("reply %1 %2 %3 %4").arg(requestId).arg(status).arg(command.body, reply));
    emit writeToLog(QStringLiteral("test handler reply %1").arg(status));
    emit addEvent(1401, QStringLiteral("test reply %1").arg(status), esGate);
}
