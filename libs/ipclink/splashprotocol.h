#pragma once

#include "worker.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QLocalSocket;

// The wire form: one JSON object a line, each way. Every request carries
// "cmd"; the server answers each line with {"ok": true} (a ping with
// {"pong": true}) once it has passed the request on.
namespace SplashProtocol {
QString serverName();

QJsonObject workerToJson(const Worker& worker);
Worker workerFromJson(const QJsonObject& o);

QByteArray line(const QJsonObject& o);

// Sends the request on an open socket and waits for the answer line; false
// when either does not come before the deadline (ms from now).
bool exchange(QLocalSocket& socket, const QJsonObject& request, int ms, QJsonObject* answer = nullptr);
}
