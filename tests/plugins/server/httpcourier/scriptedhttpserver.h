#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// A request as the server read it; header names in lower case.
struct ReceivedRequest
{
    QByteArray method;
    QByteArray target;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

struct ScriptedReply
{
    int status = 200;
    QByteArray contentType = "text/xml; charset=utf-8";
    QByteArray body = "<response><result code=\"0\"/></response>";
    int delayMs = 0;
    bool hang = false;       // never answer
    bool reset = false;      // read the request, then reset the connection
};

// A local HTTP(S) server on 127.0.0.1 whose replies the test scripts.
class ScriptedHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit ScriptedHttpServer(QObject* parent = nullptr);

    bool start(quint16 port = 0);
    bool startTls(const QString& certFile, const QString& keyFile, quint16 port = 0);
    // Stops listening and drops every connection, as a killed server would.
    void kill();

    QString url(const QString& path = QStringLiteral("/")) const;
    quint16 port() const { return m_port; }

    void setReply(const ScriptedReply& reply) { m_reply = reply; m_responder = nullptr; }
    void setResponder(std::function<ScriptedReply(const ReceivedRequest&)> responder) { m_responder = responder; }

    QList<ReceivedRequest> requests() const { return m_requests; }
    int requestCount() const { return m_requests.size(); }
    void clearRequests() { m_requests.clear(); }
    // Keep no list of requests, only the count (long runs).
    void setRecording(bool on) { m_recording = on; }
    qint64 totalRequests() const { return m_total; }

signals:
    void requestReceived(const ReceivedRequest& request);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void serve(QTcpSocket* socket);
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const ScriptedReply& reply, bool close);

    bool m_tls = false;
    QSslCertificate m_cert;
    QSslKey m_key;
    quint16 m_port = 0;
    ScriptedReply m_reply;
    std::function<ScriptedReply(const ReceivedRequest&)> m_responder;
    QList<ReceivedRequest> m_requests;
    bool m_recording = true;
    qint64 m_total = 0;
    QList<QPointer<QTcpSocket>> m_sockets;
};

// A CA and a server certificate for 127.0.0.1 signed by it, made with the
// openssl tool into dir; false when openssl fails.
bool makeTestCertificates(const QString& dir, QString* caFile, QString* certFile, QString* keyFile);

// A forwarding HTTP proxy on 127.0.0.1 that sends every request to
// 127.0.0.1 whatever host it names, and asks for Basic credentials when
// given some. One request per client connection.
class TestHttpProxy : public QTcpServer
{
    Q_OBJECT
public:
    explicit TestHttpProxy(QObject* parent = nullptr);
    bool start();
    void setCredentials(const QByteArray& user, const QByteArray& password);
    quint16 port() const { return serverPort(); }
    int forwarded() const { return m_forwarded; }
    int refused() const { return m_refused; }
    QList<QByteArray> targets() const { return m_targets; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QByteArray m_expectedAuth;
    int m_forwarded = 0;
    int m_refused = 0;
    QList<QByteArray> m_targets;
};
