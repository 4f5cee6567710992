#include "ftpclient.h"

#include <QHostAddress>
#include <QIODevice>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

FtpClient::FtpClient(QObject* parent)
    : QObject(parent)
    , m_control(new QTcpSocket(this))
{
    // Never the process's proxy.
    m_control->setProxy(QNetworkProxy::NoProxy);
    connect(m_control, &QTcpSocket::readyRead, this, &FtpClient::onControlData);
    connect(m_control, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (m_finished)
            return;
        if (e == QAbstractSocket::RemoteHostClosedError && m_current.kind == Quit)
            return;
        fail(e == QAbstractSocket::HostNotFoundError       ? HostNotFound
             : e == QAbstractSocket::ConnectionRefusedError ? ConnectionRefused
                                                            : UnknownError,
             m_control->errorString());
    });
}

FtpClient::~FtpClient()
{
    abort();
}

void FtpClient::connectToHost(const QString& host, quint16 port)
{
    m_queue.append({Connect, host + QLatin1Char(':') + QString::number(port)});
    m_host = host;
    m_port = port;
    if (!m_running) {
        m_running = true;
        QMetaObject::invokeMethod(this, &FtpClient::next, Qt::QueuedConnection);
    }
}

void FtpClient::login(const QString& user, const QString& password)
{
    m_queue.append({User, user});
    m_queue.append({Pass, password});
}

void FtpClient::cd(const QString& folder)
{
    m_queue.append({Raw, QStringLiteral("CWD ") + folder});
}

void FtpClient::rawCommand(const QString& command)
{
    m_queue.append({Raw, command});
}

void FtpClient::put(QIODevice* data, const QString& remoteName)
{
    m_queue.append({Pasv, QString()});
    m_queue.append({Stor, QStringLiteral("STOR ") + remoteName, data});
}

void FtpClient::close()
{
    m_queue.append({Quit, QStringLiteral("QUIT")});
}

void FtpClient::setProxy(const QNetworkProxy& proxy)
{
    m_proxy = proxy;
    m_control->setProxy(proxy);
}

void FtpClient::abort()
{
    m_finished = true;
    m_queue.clear();
    if (m_dataSocket)
        m_dataSocket->abort();
    if (m_listener)
        m_listener->close();
    m_control->abort();
}

QByteArray FtpClient::readAll()
{
    QByteArray out;
    out.swap(m_data);
    return out;
}

void FtpClient::send(const QString& line)
{
    m_control->write(line.toUtf8() + "\r\n");
}

void FtpClient::next()
{
    if (m_finished)
        return;
    if (m_queue.isEmpty()) {
        m_finished = true;
        emit done(false);
        return;
    }
    m_current = m_queue.takeFirst();
    switch (m_current.kind) {
    case Connect:
        m_control->connectToHost(m_host, m_port);
        break;   // the greeting is the reply
    case User:
        send(QStringLiteral("USER ") + m_current.text);
        break;
    case Pass:
        send(QStringLiteral("PASS ") + m_current.text);
        break;
    case Raw:
        if (m_current.text == QLatin1String("PORT")) {
            // Active mode: the server connects to us on the control line's address.
            delete m_listener;
            m_listener = new QTcpServer(this);
            m_listener->setProxy(QNetworkProxy::NoProxy);
            connect(m_listener, &QTcpServer::newConnection, this, &FtpClient::acceptData);
            if (!m_listener->listen(m_control->localAddress(), 0)) {
                fail(UnknownError, m_listener->errorString());
                return;
            }
            const quint32 ip = m_control->localAddress().toIPv4Address();
            const quint16 port = m_listener->serverPort();
            send(QStringLiteral("PORT %1,%2,%3,%4,%5,%6")
                     .arg(ip >> 24).arg((ip >> 16) & 0xff).arg((ip >> 8) & 0xff).arg(ip & 0xff)
                     .arg(port >> 8).arg(port & 0xff));
            break;
        }
        if (m_current.text.startsWith(QLatin1String("RETR "))) {
            m_transferring = true;
            m_replyDone = false;
            m_dataDone = false;
            m_transferred = 0;
        }
        send(m_current.text);
        break;
    case Pasv:
        send(QStringLiteral("PASV"));
        break;
    case Stor:
        m_transferring = true;
        m_replyDone = false;
        m_dataDone = false;
        m_transferred = 0;
        send(m_current.text);
        break;
    case Quit:
        send(m_current.text);
        break;
    }
}

void FtpClient::onControlData()
{
    while (m_control->canReadLine()) {
        const QByteArray line = m_control->readLine();
        m_line += line;
        // A reply ends with a line "ddd " (multi-line replies start "ddd-").
        if (line.size() >= 4 && line.at(3) == ' ' && line.left(3).toInt() > 0) {
            const int code = line.left(3).toInt();
            const QString text = QString::fromUtf8(m_line).trimmed();
            m_line.clear();
            onReply(code, text);
        }
    }
}

void FtpClient::onReply(int code, const QString& text)
{
    if (m_finished)
        return;
    if (code >= 400) {
        fail(UnknownError, text);
        return;
    }
    if (code < 200) {
        // A preliminary reply: data follows on the data connection.
        if (m_current.kind == Stor)
            startStore();
        return;
    }
    switch (m_current.kind) {
    case Connect:
    case User:
        if (m_current.kind == User && code == 230 && !m_queue.isEmpty() && m_queue.first().kind == Pass)
            m_queue.removeFirst();   // no password wanted
        break;
    case Pasv: {
        static const QRegularExpression address(QStringLiteral("(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)"));
        const QRegularExpressionMatch m = address.match(text);
        if (!m.hasMatch()) {
            fail(UnknownError, text);
            return;
        }
        const QString host = QStringLiteral("%1.%2.%3.%4").arg(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
        const quint16 port = quint16(m.captured(5).toInt() * 256 + m.captured(6).toInt());
        m_dataSocket = new QTcpSocket(this);
        m_dataSocket->setProxy(m_proxy);
        m_dataSocket->connectToHost(host, port);
        break;
    }
    default:
        break;
    }
    if (m_transferring) {
        m_replyDone = true;
        finishIfTransferred();
        return;
    }
    if (m_current.kind == Quit)
        m_control->disconnectFromHost();
    next();
}

void FtpClient::acceptData()
{
    QTcpSocket* socket = m_listener->nextPendingConnection();
    if (!socket)
        return;
    m_dataSocket = socket;
    connect(socket, &QTcpSocket::readyRead, this, &FtpClient::dataRead);
    connect(socket, &QTcpSocket::disconnected, this, [this]() {
        dataRead();
        m_dataDone = true;
        finishIfTransferred();
    });
}

void FtpClient::dataRead()
{
    if (!m_dataSocket || !m_dataSocket->isOpen())
        return;
    const QByteArray chunk = m_dataSocket->readAll();
    if (chunk.isEmpty())
        return;
    m_data += chunk;
    m_transferred += chunk.size();
    emit dataTransferProgress(m_transferred, -1);
    emit readyRead();
}

void FtpClient::startStore()
{
    if (!m_dataSocket || !m_current.device)
        return;
    QIODevice* device = m_current.device;
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly)) {
        fail(UnknownError, device->errorString());
        return;
    }
    const qint64 total = device->size();
    auto write = [this, device, total]() {
        while (m_dataSocket && m_dataSocket->bytesToWrite() < 256 * 1024) {
            const QByteArray block = device->read(64 * 1024);
            if (block.isEmpty()) {
                m_dataSocket->disconnectFromHost();
                m_dataDone = true;
                return;
            }
            m_dataSocket->write(block);
            m_transferred += block.size();
            emit dataTransferProgress(m_transferred, total);
        }
    };
    auto begin = [this, write]() {
        connect(m_dataSocket, &QTcpSocket::bytesWritten, this, write);
        write();
    };
    if (m_dataSocket->state() == QAbstractSocket::ConnectedState)
        begin();
    else
        connect(m_dataSocket, &QTcpSocket::connected, this, begin);
}

void FtpClient::finishIfTransferred()
{
    if (!m_replyDone || !(m_dataDone || m_current.kind == Stor))
        return;
    m_transferring = false;
    if (m_dataSocket)
        m_dataSocket->deleteLater();
    m_dataSocket = nullptr;
    next();
}

void FtpClient::fail(Error error, const QString& text)
{
    if (m_finished)
        return;
    m_finished = true;
    m_error = error;
    m_errorString = text;
    m_queue.clear();
    if (m_dataSocket)
        m_dataSocket->abort();
    emit done(true);
}
