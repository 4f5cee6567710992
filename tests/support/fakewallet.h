#pragma once

#include <support/localhttpserver.h>

#include <QHash>
#include <QMutex>
#include <QStringList>

// The wallet service's open API on 127.0.0.1 over HTTPS. Every request's
// signature is recomputed with both credential sets and its headers checked
// in order; a request that fails a check is noted in faults(). Replies come
// from a queue per method and path (query left out), else the defaults of a
// willing wallet (a session token, one balance in currency 643, accepted
// holds). start() writes the address, the CA file and both credential sets
// into the settings of the current application root.
class FakeWallet
{
public:
    struct Seen
    {
        QByteArray method;
        QByteArray target;       // path and query as sent
        QByteArray token;        // the bearer token
        QByteArray timestamp;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        QString credentials;     // "short", "full", or empty when the signature matched none
    };

    FakeWallet();

    bool start();
    QString baseUrl() const;     // ends with "/"
    LocalHttpServer& server() { return m_server; }

    // The stored credential sets.
    QString shortSecret, shortToken, fullSecret, fullToken;
    // The token a session open hands out, the balance list in JSON.
    QString sessionToken = QStringLiteral("5F0C1D2E-3A4B-4C5D-8E9F-0A1B2C3D4E5F");
    QByteArray balances = "[{\"CurrencyId\":643,\"Amount\":1000.0,\"HoldAmount\":0.0,\"AvailableAmount\":1000.0}]";
    // Added to every reply when not empty.
    QByteArray replyTimestamp;

    // "POST OpenApi/sessions" and the like; the last reply of a queue repeats.
    void script(const QString& methodAndPath, const QList<LocalHttpServer::Reply>& replies);

    QList<Seen> seen() const;
    QStringList faults() const;
    QStringList calls() const;   // "METHOD path" of every request, in order
    int count(const QString& methodAndPath) const;
    bool waitFor(const QString& methodAndPath, int count = 1, int ms = 30000) const;

private:
    LocalHttpServer::Reply answer(const LocalHttpServer::Request& request);
    LocalHttpServer::Reply defaultReply(const QString& call) const;

    LocalHttpServer m_server;
    mutable QMutex m_mutex;
    QHash<QString, QList<LocalHttpServer::Reply>> m_scripts;
    QList<Seen> m_seen;
    QStringList m_faults;
};
