#include "support/localsmtpserver.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

LocalSmtpServer::LocalSmtpServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &LocalSmtpServer::onConnection);
}

LocalSmtpServer::~LocalSmtpServer() = default;

bool LocalSmtpServer::listen()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 LocalSmtpServer::port() const
{
    return m_server->serverPort();
}

void LocalSmtpServer::replaceReply(const QString& kind, int nth, const QByteArray& reply)
{
    m_replaced.insert(kind + '#' + QString::number(nth), reply);
}

void LocalSmtpServer::splitReply(const QString& kind, int nth, int splitAt)
{
    m_splits.insert(kind + '#' + QString::number(nth), splitAt);
}

void LocalSmtpServer::silenceFrom(const QString& kind, int nth)
{
    m_silence = {kind, nth};
}

void LocalSmtpServer::endlessReply(const QString& kind, int nth, qint64 limit)
{
    m_endless = {kind, nth};
    m_endlessLimit = limit;
}

void LocalSmtpServer::pumpEndless()
{
    static const QByteArray block = QByteArray("250-an answer that goes on and on\r\n").repeated(512);
    // Kept small ahead of the client, so what went out is what it was offered.
    while (m_pumping && m_client && m_client->state() == QAbstractSocket::ConnectedState
           && m_client->bytesToWrite() < block.size() && m_endlessSent < m_endlessLimit) {
        m_client->write(block);
        m_endlessSent += block.size();
    }
}

void LocalSmtpServer::onConnection()
{
    QTcpSocket* socket = m_server->nextPendingConnection();
    if (!socket)
        return;
    ++m_connections;
    m_client = socket;
    m_buffer.clear();
    m_authStep = 0;
    m_inData = false;
    connect(socket, &QTcpSocket::readyRead, this, &LocalSmtpServer::onData);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    answer("GREETING", "220 localhost ESMTP test\r\n");
}

void LocalSmtpServer::answer(const QString& kind, const QByteArray& normal)
{
    const int nth = ++m_counts[kind];
    const QString key = kind + '#' + QString::number(nth);
    if (m_silence.first == kind && nth >= m_silence.second)
        m_silent = true;
    if (m_silent || !m_client)
        return;
    if (m_endless.first == kind && m_endless.second == nth) {
        m_dialogue += "S: <endless answer>\r\n";
        m_pumping = true;
        connect(m_client, &QTcpSocket::bytesWritten, this, &LocalSmtpServer::pumpEndless, Qt::UniqueConnection);
        pumpEndless();
        return;
    }
    const QByteArray reply = m_replaced.value(key, normal);
    m_dialogue += "S: " + reply;
    const int split = m_splits.value(key, -1);
    if (split > 0 && split < reply.size()) {
        m_client->write(reply.left(split));
        m_client->flush();
        QPointer<QTcpSocket> client = m_client;
        QTimer::singleShot(100, this, [client, rest = reply.mid(split)]() {
            if (client)
                client->write(rest);
        });
    } else {
        m_client->write(reply);
    }
    if (kind == "QUIT")
        m_client->disconnectFromHost();
}

void LocalSmtpServer::onData()
{
    m_buffer += m_client->readAll();
    for (;;) {
        if (m_inData) {
            const int end = m_buffer.indexOf("\r\n.\r\n");
            if (end < 0)
                return;
            m_message += m_buffer.left(end + 2);
            m_dialogue += "C: <message of " + QByteArray::number(end + 2) + " bytes>\r\nC: .\r\n";
            m_buffer.remove(0, end + 5);
            m_inData = false;
            answer("END", "250 OK queued\r\n");
            continue;
        }
        const int eol = m_buffer.indexOf("\r\n");
        if (eol < 0)
            return;
        const QByteArray line = m_buffer.left(eol + 2);
        m_buffer.remove(0, eol + 2);
        m_dialogue += "C: " + line;
        const QByteArray upper = line.toUpper();
        if (m_authStep == 1) {
            m_authStep = 2;
            answer("USER", "334 UGFzc3dvcmQ6\r\n");
        } else if (m_authStep == 2) {
            m_authStep = 0;
            answer("PASS", "235 Authentication successful\r\n");
        } else if (upper.startsWith("HELO") || upper.startsWith("EHLO")) {
            answer("HELO", "250 localhost\r\n");
        } else if (upper.startsWith("AUTH LOGIN")) {
            m_authStep = 1;
            answer("AUTH", "334 VXNlcm5hbWU6\r\n");
        } else if (upper.startsWith("MAIL FROM")) {
            answer("MAIL", "250 OK\r\n");
        } else if (upper.startsWith("RCPT TO")) {
            answer("RCPT", "250 OK\r\n");
        } else if (upper.startsWith("DATA")) {
            m_inData = true;
            answer("DATA", "354 End data with <CR><LF>.<CR><LF>\r\n");
        } else if (upper.startsWith("QUIT")) {
            answer("QUIT", "221 Bye\r\n");
        } else {
            answer("OTHER", "500 unknown command\r\n");
        }
    }
}
