/*
 * Sends commands to the splash screen program over two kinds of connection. ping, init, show and
 * hide each use a socket of their own through sendOnce, while the worker calls share m_socket,
 * which send opens when needed and keeps open. registration stores the id that setStep,
 * completeStep, log and finish put into their requests, so it has to be called before them. The
 * calls block for about ms at most and return false when no answer came in time.
 */
#include "splashscreenclient.h"
#include "splashprotocol.h"

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QLocalSocket>
#include <QThread>

namespace {
// Pause between connection attempts while a ping waits for the server to start.
const int kRetryPauseMs = 100;
}

SplashScreenClient::SplashScreenClient(QObject* parent)
    : QObject(parent), m_socket(new QLocalSocket(this))
{
}

SplashScreenClient::~SplashScreenClient()
{
    m_socket->abort();
}

bool SplashScreenClient::sendOnce(const QJsonObject& request, int ms, bool waitForServer)
{
    // Covers all attempts, the pauses between them and the exchange, so retries do not extend the
    // caller's limit.
    QDeadlineTimer deadline(qMax(0, ms));
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(SplashProtocol::serverName());
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        // Puts the socket back into the unconnected state, which the next connectToServer needs.
        socket.abort();
        if (!waitForServer || deadline.hasExpired())
            return false;
        // A connection to an absent server can fail at once, so without the pause the loop would
        // spin. It never outlasts the deadline by much: with 30 ms left it sleeps 30, not 100.
        QThread::msleep(qMin<qint64>(kRetryPauseMs, qMax<qint64>(1, deadline.remainingTime())));
        if (deadline.hasExpired())
            return false;
    }
    const bool ok = SplashProtocol::exchange(socket, request, int(qMax<qint64>(0, deadline.remainingTime())));
    socket.abort();
    return ok;
}

bool SplashScreenClient::ping(int ms)
{
    // The splash screen program may still be starting: keep trying until the deadline.
    return sendOnce(QJsonObject{{"cmd", "ping"}}, ms, true);
}

bool SplashScreenClient::init(int count, int ms)
{
    // Unlike ping, this makes a single connection attempt, so the server must already be
    // listening; show and hide do the same.
    return sendOnce(QJsonObject{{"cmd", "init"}, {"count", count}}, ms, false);
}

bool SplashScreenClient::show(int ms)
{
    return sendOnce(QJsonObject{{"cmd", "show"}}, ms, false);
}

bool SplashScreenClient::hide(int ms)
{
    return sendOnce(QJsonObject{{"cmd", "hide"}}, ms, false);
}

bool SplashScreenClient::send(const QJsonObject& request, int ms)
{
    QDeadlineTimer deadline(qMax(0, ms));
    // A connection lost since the last call is reopened here, but a request that failed earlier is
    // not sent again.
    if (m_socket->state() != QLocalSocket::ConnectedState) {
        m_socket->abort();
        m_socket->connectToServer(SplashProtocol::serverName());
        // Connecting uses up part of ms, and the exchange below gets only what is left.
        if (!m_socket->waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            m_socket->abort();
            return false;
        }
    }
    if (!SplashProtocol::exchange(*m_socket, request, int(qMax<qint64>(0, deadline.remainingTime())))) {
        // A late answer must not be taken for the next request's.
        m_socket->abort();
        return false;
    }
    return true;
}

bool SplashScreenClient::registration(const Worker& worker, int ms)
{
    // Stored before sending, so the later calls carry this id even if the registration itself
    // fails.
    m_workerId = worker.id();
    return send(QJsonObject{{"cmd", "register"}, {"worker", SplashProtocol::workerToJson(worker)}}, ms);
}

bool SplashScreenClient::setStep(const QString& stepId, int ms)
{
    return send(QJsonObject{{"cmd", "setStep"}, {"worker", m_workerId}, {"step", stepId}}, ms);
}

bool SplashScreenClient::completeStep(const QString& stepId, bool ok, const QString& text, int ms)
{
    return send(QJsonObject{{"cmd", "completeStep"}, {"worker", m_workerId}, {"step", stepId},
                            {"ok", ok}, {"text", text}}, ms);
}

bool SplashScreenClient::log(const QString& text, int ms)
{
    return send(QJsonObject{{"cmd", "log"}, {"worker", m_workerId}, {"text", text}}, ms);
}

bool SplashScreenClient::finish(int ms)
{
    return send(QJsonObject{{"cmd", "finish"}, {"worker", m_workerId}}, ms);
}

bool SplashScreenClient::finishWorker(const QString& workerId, int ms)
{
    // Names the worker explicitly and leaves m_workerId alone, so one client can finish another's
    // worker.
    return send(QJsonObject{{"cmd", "finish"}, {"worker", workerId}}, ms);
}
