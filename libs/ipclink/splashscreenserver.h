#pragma once

#include "worker.h"

#include <QObject>
#include <QPointer>

class Logger;
class QThread;
class SplashServerWorker;

// Receives the start-up progress of the other programs. It listens in a
// thread of its own; its signals are emitted from that thread, so receivers
// in other threads get them queued, in the order each client sent them.
class SplashScreenServer : public QObject
{
    Q_OBJECT
public:
    explicit SplashScreenServer(QObject* parent = nullptr);
    ~SplashScreenServer() override;

    void setLogger(Logger* logger);
    QString serverName() const;
    bool isListening() const;

public slots:
    // Starts listening; a socket left by an earlier run that no server
    // answers on any more is taken over. False when the name is in use.
    bool start();
    void stop();

signals:
    void needInit(int count);
    void needShow();
    void needHide();
    void needRegisterWorker(Worker worker);
    void needFinish(QString workerId);
    void needSetStep(QString workerId, QString stepId);
    void needCompleteStep(QString workerId, QString stepId, bool ok, QString text);
    void needLog(QString workerId, QString text);

private:
    QThread* m_thread;
    SplashServerWorker* m_worker;
    QPointer<Logger> m_logger;
    QString m_name;
    bool m_listening;
};
