#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QUrl>

#include <functional>

class QThread;
class HttpServerWorker;

// A small HTTP/1.1 server on 127.0.0.1 whose replies a test scripts, for code
// that talks to a gateway, a monitoring server or an update server.
//
// It answers in a thread of its own, so blocking clients (libcurl, waitFor*)
// in the test's thread work as well as asynchronous ones. Each request gets
// the next queued reply; when the queue is empty the handler (if any) makes
// the reply, else 404. Every request is recorded with its headers and body.
// With listenTls() it speaks HTTPS with a certificate for 127.0.0.1 made at
// start by the openssl tool; clients trust certificate() as their CA.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray target;                              // as sent: path and query
        QList<QPair<QByteArray, QByteArray>> headers;   // in order, names as sent
        QByteArray body;                                // de-chunked

        QString path() const;                           // target without the query
        QByteArray header(const QByteArray& name) const; // first one, name without case
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;   // Content-Length is added
        int delayMs = 0;                                // wait before answering
        bool dropConnection = false;                    // close without any answer
        qint64 closeAfterBytes = -1;                    // >= 0: announce the whole body, send this much, close

        static Reply ok(const QByteArray& body, const QByteArray& contentType = "text/plain");
        static Reply withStatus(int code, const QByteArray& body = QByteArray());
        static Reply truncated(const QByteArray& body, qint64 bytesSent);
    };

    typedef std::function<Reply(const Request&)> Handler;

    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    bool listen(quint16 port = 0);
    bool listenTls(quint16 port = 0);
    void close();

    quint16 port() const { return m_port; }
    bool isTls() const { return m_tls; }
    // http(s)://127.0.0.1:<port> + path
    QUrl url(const QString& path = QStringLiteral("/")) const;
    QSslCertificate certificate() const { return m_certificate; }
    QString certificatePath() const { return m_certificatePath; }
    QString lastError() const { return m_error; }

    void enqueueReply(const Reply& reply);
    // Runs in the server's thread.
    void setHandler(Handler handler);

    QList<Request> requests() const;
    int requestCount() const;
    void clearRequests();
    // Runs the caller's event loop until count requests came or ms passed.
    bool waitForRequests(int count, int ms = 30000) const;

private:
    friend class HttpServerWorker;
    Reply nextReply(const Request& request);
    bool start(quint16 port, bool tls);
    bool makeCertificate();

    mutable QMutex m_mutex;
    QList<Request> m_requests;
    QList<Reply> m_queue;
    Handler m_handler;

    QThread* m_thread;
    HttpServerWorker* m_worker;
    quint16 m_port;
    bool m_tls;
    QString m_error;
    QString m_certDir;
    QString m_certificatePath;
    QSslCertificate m_certificate;
    QSslKey m_key;
};
