#include "support/localhttpserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Reads the requests of one connection as they arrive.
class Connection : public QObject
{
public:
    // The connection owns its socket and deletes itself, and the socket with it, once the peer has
    // gone.
    Connection(QTcpSocket* socket, std::function<LocalHttpServer::Reply(const LocalHttpServer::Request&)> next)
        : m_socket(socket), m_next(next)
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this]() { m_buffer += m_socket->readAll(); parse(); });
        connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    }

private:
    // A request goes from Head to Body or Chunks, then to Waiting until its reply is sent, and
    // back to Head if the connection stays open.
    enum State { Head, Body, Chunks, Waiting };

    // Bytes can arrive split anywhere, so each call goes as far as m_buffer allows and returns
    // when more is needed; the state and the unread rest carry over to the next call.
    void parse()
    {
        for (;;) {
            if (m_state == Head) {
                const int end = m_buffer.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                readHead(m_buffer.left(end));
                m_buffer.remove(0, end + 4);
                // Such a client holds its body back until it sees this interim answer.
                if (m_request.header("Expect").toLower() == "100-continue")
                    m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
                if (m_request.header("Transfer-Encoding").toLower().contains("chunked")) {
                    m_state = Chunks;
                } else {
                    // A missing Content-Length converts to 0, so a plain GET passes through Body
                    // at once and is answered.
                    m_left = m_request.header("Content-Length").toLongLong();
                    m_state = Body;
                }
            }
            if (m_state == Body) {
                // Bytes beyond the body belong to the next request: with 10 left and 14 in the
                // buffer, 10 are taken and 4 stay.
                const qint64 take = qMin<qint64>(m_left, m_buffer.size());
                m_request.body += m_buffer.left(int(take));
                m_buffer.remove(0, int(take));
                m_left -= take;
                if (m_left > 0)
                    return;
                answer();
            }
            if (m_state == Chunks) {
                if (!readChunks())
                    return;
                answer();
            }
            if (m_state == Waiting)
                return;
        }
    }

    void readHead(const QByteArray& head)
    {
        // A fresh request, since body bytes are appended and would otherwise follow those of the
        // previous one.
        m_request = LocalHttpServer::Request();
        const QList<QByteArray> lines = head.split('\n');
        // value() gives an empty array for a missing part, so a short request line leaves method
        // or target empty.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        m_request.method = first.value(0);
        m_request.target = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray l = lines.at(i).trimmed();
            const int colon = l.indexOf(':');
            if (colon > 0)
                m_request.headers << qMakePair(l.left(colon).trimmed(), l.mid(colon + 1).trimmed());
        }
    }

    // True once the last chunk (and any trailer) arrived.
    bool readChunks()
    {
        for (;;) {
            const int lineEnd = m_buffer.indexOf("\r\n");
            if (lineEnd < 0)
                return false;
            bool ok = false;
            // The size is hexadecimal, and a chunk extension after a semicolon is ignored:
            // "1a;x=1" means 26 bytes.
            const qint64 size = m_buffer.left(lineEnd).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok)
                return false;
            if (size == 0) {
                // The last chunk, then trailer lines up to an empty line.
                const int afterLine = lineEnd + 2;
                // If the buffer ends right after the zero line, neither this test nor the search
                // below succeeds, and the same line is read again when more arrives.
                if (m_buffer.mid(afterLine, 2) == "\r\n") {
                    m_buffer.remove(0, afterLine + 2);
                    return true;
                }
                const int end = m_buffer.indexOf("\r\n\r\n", afterLine);
                if (end < 0)
                    return false;
                m_buffer.remove(0, end + 4);
                return true;
            }
            // A chunk is taken only when complete with its closing line break. For
            // "5\r\nhello\r\n" lineEnd is 1, so 1 + 2 + 5 + 2 = 10 bytes are needed.
            if (m_buffer.size() < lineEnd + 2 + size + 2)
                return false;
            m_request.body += m_buffer.mid(lineEnd + 2, int(size));
            m_buffer.remove(0, int(lineEnd + 2 + size + 2));
        }
    }

    // Asks for the reply at once, in the worker's thread, and sends it now or after its delay. A
    // slow handler therefore holds up the other connections, while delayMs does not.
    void answer()
    {
        // Set first, so that bytes arriving during a delay are only buffered and replies keep the
        // order of the requests.
        m_state = Waiting;
        const LocalHttpServer::Reply reply = m_next(m_request);
        const bool close = m_request.header("Connection").toLower() == "close";
        // The reply is captured by value because a delayed send runs after answer() has returned.
        auto send = [this, reply, close]() {
            if (reply.dropConnection) {
                // abort() closes at once, so the client gets no status line at all.
                m_socket->abort();
                return;
            }
            QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status)
                             + "\r\n";
            bool hasType = false;
            for (const auto& h : reply.headers) {
                out += h.first + ": " + h.second + "\r\n";
                hasType = hasType || h.first.toLower() == "content-type";
            }
            if (!hasType && !reply.body.isEmpty())
                out += "Content-Type: application/octet-stream\r\n";
            // The full size is announced even for a truncated reply, which is how the client can
            // notice the loss: with a body of 1000 bytes and closeAfterBytes 300, it is promised
            // 1000 and gets 300.
            out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
            if (close)
                out += "Connection: close\r\n";
            if (reply.closeAfterBytes >= 0) {
                m_socket->write(out + "\r\n" + reply.body.left(int(reply.closeAfterBytes)));
                // Unlike abort(), this sends what has been written before it closes.
                m_socket->disconnectFromHost();
                return;
            }
            out += "\r\n" + reply.body;
            m_socket->write(out);
            if (close) {
                m_socket->disconnectFromHost();
                return;
            }
            // A following request may already lie in m_buffer, and no new readyRead would announce
            // it, so parsing is resumed here.
            m_state = Head;
            parse();
        };
        if (reply.delayMs > 0)
            QTimer::singleShot(reply.delayMs, this, send);
        else
            send();
    }

    QTcpSocket* m_socket;
    std::function<LocalHttpServer::Reply(const LocalHttpServer::Request&)> m_next;
    QByteArray m_buffer;
    LocalHttpServer::Request m_request;
    State m_state = Head;
    qint64 m_left = 0;
};

// Hands incoming connections to QSslSocket when TLS is on.
class TcpServer : public QTcpServer
{
public:
    // Has to be set before listening, as incomingConnection() calls it unchecked.
    std::function<void(qintptr)> onConnection;
protected:
    void incomingConnection(qintptr handle) override { onConnection(handle); }
};
}

// Lives in the server's thread. Its slots are invoked by name from LocalHttpServer, so the server
// and its sockets are created and deleted in the thread that serves them.
class HttpServerWorker : public QObject
{
    Q_OBJECT
public:
    explicit HttpServerWorker(LocalHttpServer* owner) : m_owner(owner) {}

public slots:
    // Port 0 lets the system choose; the port really bound is returned, or 0 on failure.
    quint16 listen(quint16 port)
    {
        m_server = new TcpServer;
        m_server->setParent(this);
        m_server->onConnection = [this](qintptr handle) { accept(handle); };
        if (!m_server->listen(QHostAddress::LocalHost, port))
            return 0;
        return m_server->serverPort();
    }

    void close()
    {
        if (m_server)
            m_server->close();
        // The server and every open connection.
        const QObjectList kids = children();
        for (QObject* k : kids)
            delete k;
        m_server = nullptr;
    }

private:
    void accept(qintptr handle)
    {
        QTcpSocket* socket = nullptr;
        // The TLS flag, certificate and key are read without the mutex; start() sets the flag
        // while no worker runs, and the other two are in place before a TLS start.
        if (m_owner->m_tls) {
            QSslSocket* ssl = new QSslSocket;
            ssl->setSocketDescriptor(handle);
            ssl->setLocalCertificate(m_owner->m_certificate);
            ssl->setPrivateKey(m_owner->m_key);
            ssl->setPeerVerifyMode(QSslSocket::VerifyNone);
            // Connection then reads decrypted bytes through the same readyRead signal as with a
            // plain socket.
            ssl->startServerEncryption();
            socket = ssl;
        } else {
            socket = new QTcpSocket;
            socket->setSocketDescriptor(handle);
        }
        Connection* c = new Connection(socket, [this](const LocalHttpServer::Request& r) {
            return m_owner->nextReply(r);
        });
        c->setParent(this);
    }

    LocalHttpServer* m_owner;
    TcpServer* m_server = nullptr;
};

QString LocalHttpServer::Request::path() const
{
    const int q = target.indexOf('?');
    return QString::fromUtf8(q < 0 ? target : target.left(q));
}

QByteArray LocalHttpServer::Request::header(const QByteArray& name) const
{
    // The first header of that name wins; a missing one and an empty one both give an empty array.
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

LocalHttpServer::Reply LocalHttpServer::Reply::ok(const QByteArray& body, const QByteArray& contentType)
{
    Reply r;
    r.body = body;
    r.headers << qMakePair(QByteArray("Content-Type"), contentType);
    return r;
}

LocalHttpServer::Reply LocalHttpServer::Reply::withStatus(int code, const QByteArray& body)
{
    Reply r;
    r.status = code;
    r.body = body;
    return r;
}

LocalHttpServer::Reply LocalHttpServer::Reply::truncated(const QByteArray& body, qint64 bytesSent)
{
    Reply r;
    r.body = body;
    // Counts body bytes only; status line and headers are sent in full.
    r.closeAfterBytes = bytesSent;
    return r;
}

LocalHttpServer::LocalHttpServer(QObject* parent)
    : QObject(parent), m_thread(new QThread), m_worker(nullptr), m_port(0), m_tls(false)
{
    m_thread->setObjectName(QStringLiteral("LocalHttpServer"));
}

LocalHttpServer::~LocalHttpServer()
{
    // The thread has to be stopped before it is deleted, since destroying a running QThread is
    // fatal.
    close();
    delete m_thread;
    if (!m_certDir.isEmpty())
        QDir(m_certDir).removeRecursively();
}

bool LocalHttpServer::listen(quint16 port)
{
    return start(port, false);
}

bool LocalHttpServer::listenTls(quint16 port)
{
    if (!QSslSocket::supportsSsl()) {
        m_error = QStringLiteral("no TLS support in this Qt");
        return false;
    }
    return makeCertificate() && start(port, true);
}

bool LocalHttpServer::makeCertificate()
{
    // The certificate is kept across restarts, so a client set up to trust it need not be changed.
    if (!m_certificate.isNull())
        return true;
    QTemporaryDir dir;
    // The folder must outlive this function because m_certificatePath points into it; the
    // destructor removes it.
    dir.setAutoRemove(false);
    m_certDir = dir.path();
    const QString key = dir.filePath("key.pem");
    const QString cert = dir.filePath("cert.pem");
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // The key is left unencrypted so that it loads without a passphrase, and the address is given
    // as an alternative name because clients compare the host with that.
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        m_error = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(openssl.readAll());
        return false;
    }
    QFile certFile(cert);
    QFile keyFile(key);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read the test certificate");
        return false;
    }
    m_certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    m_key = QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
    m_certificatePath = cert;
    if (m_certificate.isNull() || m_key.isNull()) {
        m_error = QStringLiteral("bad test certificate");
        return false;
    }
    return true;
}

// Ends an earlier run first, then restarts the same thread object with a new worker. The recorded
// requests, the queue and the handler carry over.
bool LocalHttpServer::start(quint16 port, bool tls)
{
    close();
    m_tls = tls;
    // No parent is given, because an object with a parent cannot be moved to another thread.
    m_worker = new HttpServerWorker(this);
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
    quint16 bound = 0;
    // Blocks until the worker has tried to bind, so url() is right on return. The thread has to be
    // running already, or this would wait forever.
    QMetaObject::invokeMethod(m_worker, "listen", Qt::BlockingQueuedConnection, Q_RETURN_ARG(quint16, bound),
                              Q_ARG(quint16, port));
    m_port = bound;
    if (!bound) {
        m_error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port);
        close();
        return false;
    }
    return true;
}

void LocalHttpServer::close()
{
    if (!m_worker)
        return;
    // Sockets are deleted in their own thread while its event loop still runs. A handler must not
    // call close(): it runs in that thread, and the blocking call would deadlock.
    QMetaObject::invokeMethod(m_worker, "close", Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    m_worker = nullptr;
    m_port = 0;
}

QUrl LocalHttpServer::url(const QString& path) const
{
    QUrl u;
    u.setScheme(m_tls ? QStringLiteral("https") : QStringLiteral("http"));
    u.setHost(QStringLiteral("127.0.0.1"));
    u.setPort(m_port);
    // setPath() would encode a question mark as part of the path, so "/a?b=1" is split into path
    // "/a" and query "b=1".
    const int q = path.indexOf('?');
    u.setPath(q < 0 ? path : path.left(q));
    if (q >= 0)
        u.setQuery(path.mid(q + 1));
    return u;
}

void LocalHttpServer::enqueueReply(const Reply& reply)
{
    QMutexLocker lock(&m_mutex);
    m_queue << reply;
}

void LocalHttpServer::setHandler(Handler handler)
{
    QMutexLocker lock(&m_mutex);
    m_handler = handler;
}

// Called in the worker's thread. A queued reply goes before the handler, and with neither the
// answer is 404.
LocalHttpServer::Reply LocalHttpServer::nextReply(const Request& request)
{
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        // Recorded before the reply is chosen, so a client that has its answer finds its request
        // in requests().
        m_requests << request;
        if (!m_queue.isEmpty())
            return m_queue.takeFirst();
        // The handler is copied and called after the lock is released, so it may itself use
        // requests() or enqueueReply().
        handler = m_handler;
    }
    return handler ? handler(request) : Reply::withStatus(404, "no scripted reply");
}

QList<LocalHttpServer::Request> LocalHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

int LocalHttpServer::requestCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests.size();
}

void LocalHttpServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

// Counts from the last clearRequests(), so requests that came before the call count too.
bool LocalHttpServer::waitForRequests(int count, int ms) const
{
    QElapsedTimer t;
    t.start();
    while (requestCount() < count) {
        if (t.elapsed() >= ms)
            return false;
        // Events are processed so that a client living in the calling thread can go on sending.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

#include "localhttpserver.moc"
