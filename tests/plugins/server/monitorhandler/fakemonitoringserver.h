#pragma once

#include <support/localhttpserver.h>

#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>

// A monitoring server on 127.0.0.1. It records every request body and
// answers by the request's body element ("Ping", "CommandReport", ...) from
// a scenario table: replies scripted for a kind go first, in order; after
// them, or without any, the kind's own answer: a ping gets a session and the
// queued commands, a command report has every id taken, an event report every
// event reported (state 3), a hardware report an id per device, an encashment
// or cash-in report, the traffic and the transfers a server id per row, the
// last transfer a server without any. A held kind gets no answer at all.
class FakeMonitoringServer
{
public:
    FakeMonitoringServer();

    bool start();
    QString url() const;

    void setSessionId(qlonglong id);
    // Command elements for the next ping answer.
    void queueCommands(const QString& commandElements);
    void script(const QString& kind, const QList<LocalHttpServer::Reply>& replies);
    void hold(const QString& kind, bool held = true);
    // Forgets the recorded requests, scripts, holds and queued commands.
    void clear();

    QStringList kinds() const;                 // body element of every request, in order
    int countOf(const QString& kind) const;
    QList<QByteArray> bodies(const QString& kind) const;
    QByteArray lastBody(const QString& kind) const;
    // Requests whose frame was wrong: no declaration, no Auth first, bad credentials.
    QStringList faults() const;
    // Runs the event loop until count requests of kind came.
    bool waitFor(const QString& kind, int count = 1, int ms = 30000) const;

    void setCredentials(const QString& point, const QString& login, const QString& password);

    static LocalHttpServer::Reply xml(const QString& body, int status = 200);

private:
    LocalHttpServer::Reply answer(const LocalHttpServer::Request& request);

    LocalHttpServer m_server;
    mutable QMutex m_mutex;
    qlonglong m_session = 1001;
    QString m_commands;
    QHash<QString, QList<LocalHttpServer::Reply>> m_scripts;
    QStringList m_held;
    QStringList m_kinds;
    QList<QByteArray> m_bodies;
    QStringList m_faults;
    QStringList m_credentials;
};
