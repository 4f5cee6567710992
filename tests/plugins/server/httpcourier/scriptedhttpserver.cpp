/*
 * Plays the far end of HTTP for a test: a plain or TLS server that parses requests by hand and
 * answers from a script, an openssl run that makes certificates for it, and a proxy that relays to
 * local ports. Bytes from a server connection gather in a buffer; takeRequest cuts complete
 * requests off its front, readFrom picks the reply and answer writes it. The sockets run on the
 * caller's event loop, so a test that blocks without running the loop gets no replies.
 */
#include "scriptedhttpserver.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <sys/socket.h>

namespace {

const char* reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 407: return "Proxy Authentication Required";
    case 500: return "Internal Server Error";
    // Other statuses get a filler phrase, so the status line stays well formed; the number carries
    // the meaning.
    default: return "Status";
    }
}

// Splits one complete request off the front of buffer; false while incomplete.
bool takeRequest(QByteArray& buffer, ReceivedRequest& out)
{
    // For "POST / HTTP/1.1", "Content-Length: 3" and body "abc", end is 34, the body starts at 38
    // and the request is complete at 41 bytes.
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    ReceivedRequest r;
    r.method = first.value(0);
    r.target = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        // A line with no colon, or with nothing before it, is dropped; a repeated name keeps its
        // last value.
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Without the header this gives 0, so the request ends at its blank line. The buffer stays
    // untouched until the body is in, so the caller can try again with more bytes.
    const int length = r.headers.value("content-length").toInt();
    if (buffer.size() < end + 4 + length)
        return false;
    r.body = buffer.mid(end + 4, length);
    buffer.remove(0, end + 4 + length);
    out = r;
    return true;
}

} // namespace

ScriptedHttpServer::ScriptedHttpServer(QObject* parent)
    : QTcpServer(parent)
{
}

bool ScriptedHttpServer::start(quint16 port)
{
    m_tls = false;
    if (!listen(QHostAddress::LocalHost, port))
        return false;
    // Kept apart from serverPort(), which is 0 once the server stops listening: url() and port()
    // still answer after kill().
    m_port = serverPort();
    return true;
}

// Both PEM files are read and parsed before listening, so a bad file leaves no open port behind.
// The key must be RSA without a passphrase.
bool ScriptedHttpServer::startTls(const QString& certFile, const QString& keyFile, quint16 port)
{
    QFile cert(certFile);
    QFile key(keyFile);
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    m_cert = QSslCertificate(cert.readAll(), QSsl::Pem);
    m_key = QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
    if (m_cert.isNull() || m_key.isNull() || !listen(QHostAddress::LocalHost, port))
        return false;
    m_tls = true;
    m_port = serverPort();
    return true;
}

void ScriptedHttpServer::kill()
{
    close();
    // close() only stops new connections; open ones have to be aborted here. The pointers are
    // guarded because a socket that disconnected earlier has already deleted itself.
    for (const QPointer<QTcpSocket>& s : m_sockets) {
        if (s) {
            s->abort();
            s->deleteLater();
        }
    }
    m_sockets.clear();
}

QString ScriptedHttpServer::url(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(m_tls ? "https" : "http").arg(m_port).arg(path);
}

void ScriptedHttpServer::incomingConnection(qintptr descriptor)
{
    if (m_tls) {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_cert);
        socket->setPrivateKey(m_key);
        socket->setProtocol(QSsl::TlsV1_2OrLater);
        connect(socket, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), socket,
                [socket] { socket->ignoreSslErrors(); });
        // Connect the handlers before the handshake starts, so that no decrypted data arrives
        // without a reader.
        serve(socket);
        socket->startServerEncryption();
        return;
    }
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    serve(socket);
}

void ScriptedHttpServer::serve(QTcpSocket* socket)
{
    m_sockets.append(socket);
    // The unparsed bytes live on the socket itself and so go away with it.
    socket->setProperty("buffer", QByteArray());
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void ScriptedHttpServer::readFrom(QTcpSocket* socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    ReceivedRequest request;
    // One read may hold several requests, or the end of one and the start of the next, hence the
    // loop.
    while (takeRequest(buffer, request)) {
        ++m_total;
        if (m_recording)
            m_requests.append(request);
        // Emitted before the reply is chosen, so a directly connected slot can still change it
        // with setReply().
        emit requestReceived(request);
        const ScriptedReply reply = m_responder ? m_responder(request) : m_reply;
        const bool close = request.headers.value("connection").toLower() == "close";
        // The request is counted and recorded, and the connection stays open in silence.
        if (reply.hang)
            continue;
        if (reply.reset) {
            // No linger: the close sends a reset, not an orderly end.
            const linger now{1, 0};
            ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof(now));
            socket->abort();
            return;
        }
        if (reply.delayMs > 0) {
            // The client may hang up during the delay and the socket then deletes itself; the
            // guard turns the late answer into nothing.
            QPointer<QTcpSocket> guard(socket);
            QTimer::singleShot(reply.delayMs, this, [this, guard, reply, close] {
                if (guard)
                    answer(guard, reply, close);
            });
        } else {
            answer(socket, reply, close);
        }
    }
    // Keeps the incomplete rest for the next readyRead.
    socket->setProperty("buffer", buffer);
}

void ScriptedHttpServer::answer(QTcpSocket* socket, const ScriptedReply& reply, bool close)
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    // Counts bytes, not characters; the default reply body gives 39. A client on a kept-alive
    // connection finds the end of the reply by this number.
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (close)
        head += "Connection: close\r\n";
    socket->write(head + "\r\n" + reply.body);
    // Qt closes after the pending bytes are written, so the reply is not cut short.
    if (close)
        socket->disconnectFromHost();
}

bool makeTestCertificates(const QString& dir, QString* caFile, QString* certFile, QString* keyFile)
{
    *caFile = dir + "/ca.pem";
    *certFile = dir + "/server.pem";
    *keyFile = dir + "/server.key";
    const QString caKey = dir + "/ca.key";
    const QString csr = dir + "/server.csr";
    const QString ext = dir + "/server.ext";
    QFile e(ext);
    if (!e.open(QIODevice::WriteOnly))
        return false;
    // The names a client may use for the server: the address for direct calls, gateway.test for
    // calls through the proxy. They are passed at signing, in the third step.
    e.write("subjectAltName=IP:127.0.0.1,DNS:localhost,DNS:gateway.test\nbasicConstraints=CA:FALSE\n");
    e.close();
    // Order matters: the CA signs itself, the server gets a key and a signing request, then the CA
    // signs that request. -nodes leaves the keys without a passphrase, so no step stops to ask for
    // one.
    const QList<QStringList> steps = {
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", caKey, "-out", *caFile, "-days", "2",
         "-subj", "/CN=Tarvik Test CA"},
        {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", *keyFile, "-out", csr, "-subj", "/CN=127.0.0.1"},
        {"x509", "-req", "-in", csr, "-CA", *caFile, "-CAkey", caKey, "-CAcreateserial", "-out", *certFile,
         "-days", "2", "-extfile", ext},
    };
    for (const QStringList& args : steps) {
        QProcess p;
        p.start("openssl", args);
        // Also fails when openssl cannot be started or takes more than a minute.
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return false;
    }
    return true;
}

TestHttpProxy::TestHttpProxy(QObject* parent)
    : QTcpServer(parent)
{
}

bool TestHttpProxy::start()
{
    return listen(QHostAddress::LocalHost, 0);
}

void TestHttpProxy::setCredentials(const QByteArray& user, const QByteArray& password)
{
    // Stored in the form the header carries, so the check is a plain comparison; while it is empty
    // no credentials are asked for.
    m_expectedAuth = "Basic " + (user + ':' + password).toBase64();
}

void TestHttpProxy::incomingConnection(qintptr descriptor)
{
    auto* client = new QTcpSocket(this);
    if (!client->setSocketDescriptor(descriptor)) {
        delete client;
        return;
    }
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    connect(client, &QTcpSocket::readyRead, this, [this, client, buffer] {
        // After the first accepted request the bytes are passed on unparsed. Those that come
        // before the upstream is connected wait in buffer.
        if (client->property("forwarding").toBool()) {
            auto* upstream = client->findChild<QTcpSocket*>();
            if (upstream && upstream->state() == QAbstractSocket::ConnectedState)
                upstream->write(client->readAll());
            else
                buffer->append(client->readAll());
            return;
        }
        buffer->append(client->readAll());
        ReceivedRequest request;
        // takeRequest eats from the copy, because the head is read again from buffer below.
        // CONNECT has no body, so its blank line is enough.
        QByteArray copy = *buffer;
        const bool tunnel = copy.startsWith("CONNECT ");
        if (tunnel) {
            if (copy.indexOf("\r\n\r\n") < 0)
                return;
        } else if (!takeRequest(copy, request)) {
            return;
        }
        const int end = buffer->indexOf("\r\n\r\n");
        const QList<QByteArray> headLines = buffer->left(end).split('\n');
        QByteArray auth;
        for (const QByteArray& line : headLines) {
            if (line.toLower().startsWith("proxy-authorization:"))
                auth = line.mid(line.indexOf(':') + 1).trimmed();
        }
        if (!m_expectedAuth.isEmpty() && auth != m_expectedAuth) {
            ++m_refused;
            client->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                          "Proxy-Authenticate: Basic realm=\"test\"\r\nContent-Length: 0\r\n\r\n");
            // Removes just the refused request: with 200 bytes buffered and 50 left in copy, 150
            // go. The connection stays open for a second try with credentials.
            buffer->remove(0, tunnel ? end + 4 : buffer->size() - copy.size());
            return;
        }
        client->setProperty("forwarding", true);
        const QByteArray target = headLines.value(0).split(' ').value(1);
        m_targets.append(target);
        ++m_forwarded;
        // A child of client, which is how findChild above finds it and why it is deleted along
        // with it.
        auto* upstream = new QTcpSocket(client);
        QByteArray outgoing;
        if (tunnel) {
            // Only the port counts: "gateway.test:8443" connects to 8443 on the local host.
            const QList<QByteArray> hostPort = target.split(':');
            upstream->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(hostPort.value(1).toInt()));
            buffer->remove(0, end + 4);
        } else {
            const QUrl url(QString::fromLatin1(target));
            upstream->connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(url.port(80)));
            QByteArray head = request.method + ' ' + url.path(QUrl::FullyEncoded).toLatin1() + " HTTP/1.1\r\n";
            for (const QByteArray& line : headLines.mid(1)) {
                const QByteArray l = line.trimmed().toLower();
                // These headers concern the hop to the proxy. The "Connection: close" added below
                // makes the server hang up after its reply, which in turn closes the client.
                if (l.startsWith("proxy-") || l.startsWith("connection:"))
                    continue;
                head += line.trimmed() + "\r\n";
            }
            head += "Connection: close\r\n\r\n";
            outgoing = head + request.body;
            buffer->clear();
        }
        connect(upstream, &QTcpSocket::connected, upstream, [client, upstream, outgoing, tunnel, buffer] {
            if (tunnel) {
                // The client starts its TLS handshake after this line, so it is sent once the
                // upstream is really there; early bytes follow from buffer.
                client->write("HTTP/1.1 200 Connection established\r\n\r\n");
                upstream->write(*buffer);
                buffer->clear();
            } else {
                upstream->write(outgoing);
            }
        });
        connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
        connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        connect(upstream, &QTcpSocket::errorOccurred, client, [client] { client->disconnectFromHost(); });
    });
}
