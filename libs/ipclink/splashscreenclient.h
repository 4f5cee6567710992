#pragma once

#include "ipclinkconstants.h"
#include "worker.h"

#include <QObject>

class QLocalSocket;

// Reports a program's start-up progress to the splash screen program. Every
// call returns within its time-out (ms) whether or not the splash screen
// answers; a request that cannot be delivered in time is dropped. Requests
// of one client reach the server in the order sent.
class SplashScreenClient : public QObject
{
    Q_OBJECT
public:
    explicit SplashScreenClient(QObject* parent = nullptr);
    ~SplashScreenClient() override;

    // True when the splash screen program answers within ms.
    static bool ping(int ms = IpcLink::pingTimeoutMs);
    // Announces how many workers will register.
    static bool init(int count, int ms = IpcLink::defaultTimeoutMs);
    static bool show(int ms = IpcLink::defaultTimeoutMs);
    static bool hide(int ms = IpcLink::defaultTimeoutMs);

    // Registers the worker; later requests of this client carry its id.
    bool registration(const Worker& worker, int ms = IpcLink::defaultTimeoutMs);
    bool setStep(const QString& stepId, int ms = IpcLink::defaultTimeoutMs);
    bool completeStep(const QString& stepId, bool ok, const QString& text, int ms = IpcLink::defaultTimeoutMs);
    bool log(const QString& text, int ms = IpcLink::defaultTimeoutMs);
    bool finish(int ms = IpcLink::defaultTimeoutMs);
    // Finishes another program's worker.
    bool finishWorker(const QString& workerId, int ms = IpcLink::defaultTimeoutMs);

    QString workerId() const { return m_workerId; }

private:
    bool send(const QJsonObject& request, int ms);
    static bool sendOnce(const QJsonObject& request, int ms, bool waitForServer);

    QLocalSocket* m_socket;
    QString m_workerId;
};
