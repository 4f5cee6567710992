/*
 * Converts workers to and from JSON and carries out one request and its answer over a connected
 * local socket. Both directions rely on the line break as the end of a message. exchange blocks
 * the calling thread until the answer line is there, the connection is lost or the time is up.
 */
#include "splashprotocol.h"
#include "ipclinkconstants.h"

#include <common/applicationpaths.h>

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>

namespace SplashProtocol {

QString serverName()
{
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString base = QLatin1String(IpcLink::serverBaseName);
    return paths ? paths->instanceName(base) : base;
}

QJsonObject workerToJson(const Worker& worker)
{
    QJsonArray steps;
    for (const WorkerStep& s : worker.steps())
        steps.append(QJsonObject{{"id", s.id()}, {"name", s.name()}});
    return QJsonObject{{"id", worker.id()}, {"name", worker.name()}, {"steps", steps}};
}

Worker workerFromJson(const QJsonObject& o)
{
    WorkerStepList steps;
    // Missing keys raise no error: they read as empty strings or as an empty list of steps.
    for (const QJsonValue& v : o.value(QLatin1String("steps")).toArray()) {
        const QJsonObject s = v.toObject();
        steps << WorkerStep(s.value(QLatin1String("id")).toString(), s.value(QLatin1String("name")).toString());
    }
    return Worker(o.value(QLatin1String("id")).toString(), o.value(QLatin1String("name")).toString(), steps);
}

QByteArray line(const QJsonObject& o)
{
    // Compact JSON has no raw line breaks, and one inside a string is escaped, so the added one
    // can only mean the end.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

bool exchange(QLocalSocket& socket, const QJsonObject& request, int ms, QJsonObject* answer)
{
    // One deadline covers both directions: if writing takes 1500 of 2000 ms, 500 are left for the
    // answer.
    QDeadlineTimer deadline(qMax(0, ms));
    if (socket.state() != QLocalSocket::ConnectedState)
        return false;
    socket.write(line(request));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))) || deadline.hasExpired())
            return false;
    }
    // The buffer is looked at first, so a complete line that has already arrived counts even if
    // the peer has closed since.
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || socket.state() != QLocalSocket::ConnectedState)
            return false;
        socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    const QJsonObject reply = QJsonDocument::fromJson(socket.readLine()).object();
    if (answer)
        *answer = reply;
    // Any non-empty object counts as an answer, and judging its fields is left to the caller; a
    // line that does not parse gives an empty object and so false.
    return !reply.isEmpty();
}

}
