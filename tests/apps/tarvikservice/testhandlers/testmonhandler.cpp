/*
 * Stands in for a monitoring handler and records the calls it gets. Between runTimers and
 * stopTimers a 100 ms timer sends numbered reports through the stored courier, up to the
 * configured count, and parseAnswer records each answer and then releases its request.
 */
#include "testmonhandler.h"
#include "testrecord.h"

#include <gatecore/abstracthttpcourier.h>

TestMonHandler::TestMonHandler()
{
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &TestMonHandler::doWork);
}

void TestMonHandler::setDbPlugin(QObject* db)
{
    testRecord(db ? "setDbPlugin" : "setDbPlugin null");
}

void TestMonHandler::setHttpCourier(AbstractHttpCourier* courier)
{
    m_courier = courier;
    testRecord("setHttpCourier");
}

void TestMonHandler::initWorkers()
{
    testRecord("initWorkers");
}

void TestMonHandler::runTimers()
{
    testRecord("runTimers");
    m_timer.start();
}

void TestMonHandler::stopTimers()
{
    testRecord("stopTimers");
    m_timer.stop();
}

void TestMonHandler::doWork()
{
    if (disabled || m_sent >= testRequestCount())
        return;
    Command command;
    command.id = Command::newId();
    command.type = Command::Ping;
    // The body holds a password on purpose, so that a test can find it at the server and look for
    // it in the log.
    command.body = QStringLiteral("<report><n>%1</n><Collector><Pwd>collectorsecret</Pwd></Collector></report>")
                       .arg(m_sent);
    ++m_sent;
    m_courier->SendQuery(command);
    testRecord(QStringLiteral("sent %1").arg(m_sent - 1));
}

void TestMonHandler::parseAnswer(Command& command, QString reply, qint32 requestId, quint16 status)
{
    testRecord(QStringLiteral("reply %1 %2 %3 %4").arg(requestId).arg(status).arg(command.body, reply));
    emit writeToLog(QStringLiteral("test monitoring reply %1").arg(status));
    // Comes last, once the answer has been recorded and logged; the request id is what names the
    // entry to drop.
    m_courier->deleteReply(requestId);
}
