#pragma once

#include <support/localhttpserver.h>

#include <QHash>
#include <QMutex>
#include <QPair>
#include <QStringList>

#include <memory>

namespace CryptWrap {
class RsaKey;
}

// A payment gateway on 127.0.0.1: it checks every request document (header,
// password digest, signature over the Windows-1251 bytes of the signed text,
// verified with the public key) and answers from a scenario table: payment
// requests by payment id, one queued reply each; the start-up requests with
// a small catalogue.
class FakeGateway
{
public:
    FakeGateway();
    ~FakeGateway();

    bool start(const QString& publicKeyPath, const QString& password);
    QString url() const;

    // Replies for the payment with this id, in order; the last one repeats.
    void script(qint64 paymentId, const QList<LocalHttpServer::Reply>& replies);
    // Replies of one body element kind ("init", "provlist", ...).
    void scriptKind(const QString& kind, const LocalHttpServer::Reply& reply);

    QStringList faults() const;          // requests that failed a check
    QStringList kinds() const;           // body element of every request, in order
    int countOf(const QString& kind) const;

    // Named values the gateway hands back with a payment, in order, such as
    // {"X.Show.Text.charges", "[...]"}; the store keeps them as the row's attributes.
    typedef QList<QPair<QString, QString>> Parameters;

    static LocalHttpServer::Reply xml(const QString& body, int status = 200);
    static LocalHttpServer::Reply paymentReply(qint64 id, const QString& code, const QString& stateName = QString(),
                                               const QString& replyCode = QStringLiteral("Success"),
                                               const Parameters& parameters = Parameters());
    // The "parameters" element of a payment answer (values escaped).
    static QString parametersElement(const Parameters& parameters);

private:
    LocalHttpServer::Reply answer(const LocalHttpServer::Request& request);

    LocalHttpServer m_server;
    mutable QMutex m_mutex;
    std::unique_ptr<CryptWrap::RsaKey> m_key;
    QString m_passwordHash;
    QHash<qint64, QList<LocalHttpServer::Reply>> m_payments;
    QHash<QString, LocalHttpServer::Reply> m_kinds;
    QStringList m_faults;
    QStringList m_seen;
};
