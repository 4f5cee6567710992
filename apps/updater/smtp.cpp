/*
 * Speaks one SMTP conversation as a state machine driven by the server's replies. sendMail()
 * builds the headers and the text part, connects and starts one timer for the whole mail;
 * readyRead() gathers complete replies and handle() answers them by m_state, the step that the
 * next good reply releases. The attachments follow the text part through pumpAttachments() as the
 * socket drains. Success, refusal, an overlong answer and the time limit end in finish(), which
 * reports once through complite().
 */
#include "smtp.h"

#include <common/logtext.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUuid>

namespace {
// A recipient refused with a 4xx reply is sent again three times; the fourth such refusal in a row
// ends the mail.
const int kMaxRcptRetries = 3;
// 57 raw bytes make 76 base64 characters, so a full block gives 1024 whole lines and no padding in
// the middle of a file.
const int kFileBlock = 57 * 1024;   // a whole number of 76-character lines
const qint64 kSocketBacklog = 1024 * 1024;
// Far above any real server's answer, continuation lines included.
const int kMaxAnswer = 64 * 1024;

// A line break inside a header value would end that header and begin another, so subjects and file
// names pass through here.
QString oneLine(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}
}

Smtp::Smtp(QString host, int port, bool useProxy, QString proxyHost, quint16 proxyPort, QString proxyUser,
           QString proxyPassword)
    : QObject(nullptr)
    , m_socket(new QTcpSocket(this))
    , m_host(host)
    , m_port(port)
{
    // The mail's own tunnel through an HTTP proxy, never the process's proxy.
    if (useProxy)
        m_socket->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, proxyHost, proxyPort, proxyUser, proxyPassword));
    else
        m_socket->setProxy(QNetworkProxy::NoProxy);
    connect(m_socket, &QTcpSocket::readyRead, this, &Smtp::readyRead);
    connect(m_socket, &QTcpSocket::connected, this, &Smtp::connected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &Smtp::errorReceived);
    connect(m_socket, &QTcpSocket::stateChanged, this, &Smtp::stateChanged);
    connect(m_socket, &QTcpSocket::disconnected, this, &Smtp::disconnected);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Smtp::timeout);
    // Room for one whole answer of the longest allowed, no more.
    m_socket->setReadBufferSize(2 * kMaxAnswer);
    emit status(QCoreApplication::translate("Smtp", "SMTP loader created."));
}

Smtp::~Smtp()
{
    // The open attachment has no parent object; it is still set when the mail ended in the middle
    // of a file.
    delete m_attachment;
}

void Smtp::appendBase64Lines(QByteArray& out, const QByteArray& data)
{
    // 100 bytes give 136 characters, written as lines of 76 and 60; empty data adds nothing.
    const QByteArray encoded = data.toBase64();
    for (int at = 0; at < encoded.size(); at += kLineLength) {
        out += encoded.mid(at, kLineLength);
        out += "\r\n";
    }
}

void Smtp::sendMail(QString from, QString password, QStringList to, QString subject, QString body, QStringList files,
                    int timeout)
{
    // 32 hex digits. The delimiter line starts with "--", which base64 text cannot contain, so no
    // encoded body is taken for a boundary.
    m_boundary = QUuid::createUuid().toString(QUuid::Id128).toLower();
    m_user = from;
    m_password = password;
    m_recipients.clear();
    for (const QString& r : to) {
        if (!r.trimmed().isEmpty())
            m_recipients << r;
    }
    m_attachments = files;
    // The message stays open after the text part: pumpAttachments() adds the file parts and the
    // closing boundary.
    m_message = "MIME-Version: 1.0\r\nFrom: " + from.toUtf8() + "\r\nTo: " + m_recipients.join(',').toUtf8()
              + "\r\nSubject: " + oneLine(subject).toUtf8() + "\r\nContent-Type: multipart/mixed; boundary="
              + m_boundary.toLatin1() + "\r\n\r\n--" + m_boundary.toLatin1()
              + "\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    appendBase64Lines(m_message, body.toUtf8());
    m_message += "\r\n";
    emit status(QStringLiteral("Start send mail"));
    m_state = Init;
    if (m_recipients.isEmpty()) {
        // Nobody to send to: no reason to wait for the time limit.
        finish(true, QStringLiteral("No recipient"));
        return;
    }
    m_socket->connectToHost(m_host, quint16(m_port));
    // Started once and not renewed by replies, so the timeout bounds the conversation as a whole,
    // attachments included.
    m_timer.start(timeout);
}

void Smtp::sendLine(const QByteArray& line)
{
    m_socket->write(line);
    emit status(QStringLiteral("<< ") + QString::fromUtf8(line));
}

void Smtp::sendRecipient()
{
    sendLine("RCPT TO: " + m_recipients.at(m_rcptIndex).toUtf8() + "\r\n");
}

void Smtp::readyRead()
{
    if (m_finished) {
        m_socket->skip(m_socket->bytesAvailable());
        return;
    }
    // A reply is handled once its last line ("ddd text") is whole, however
    // the network cut it.
    while (m_socket->canReadLine()) {
        const QByteArray line = m_socket->readLine();
        m_response += line;
        if (m_response.size() > kMaxAnswer)
            break;
        // "250-SIZE" has a dash in fourth place and announces more lines; "250 OK" ends the reply.
        if (line.size() >= 4 && line.at(3) == '-')
            continue;
        const QString response = QString::fromUtf8(m_response);
        m_response.clear();
        emit status(QStringLiteral(">> ") + LogText::head(response));
        bool ok = false;
        const int code = response.left(3).toInt(&ok);
        // A reply that does not begin with a number is handled as code 0, which ends the mail as a
        // refusal does.
        handle(ok ? code : 0, response.mid(4).trimmed());
        if (m_finished)
            return;
    }
    // A server that never ends its answer, or its line, must not grow the
    // process without end.
    if (m_response.size() + m_socket->bytesAvailable() > kMaxAnswer) {
        const QByteArray seen =
            m_response.isEmpty() ? m_socket->peek(LogText::HeadChars) : m_response.left(LogText::HeadChars);
        emit status(QStringLiteral(">> ") + LogText::head(QString::fromUtf8(seen)));
        m_response.clear();
        finish(true, QStringLiteral("SMTP answer too long"));
        m_socket->abort();
    }
}

void Smtp::handle(int code, const QString& text)
{
    if (m_finished)
        return;
    // Past this point a reply is 2xx, 3xx or 4xx. A 5xx is final, so its text becomes the error
    // reported.
    if (code < 200 || code >= 500) {
        finish(true, text);
        return;
    }
    const int kind = code / 100;
    switch (m_state) {
    case Init:
        if (kind == 2) {
            sendLine("HELO there\r\n");
            m_state = Auth;
        } else {
            finish(true, text);
        }
        break;
    case Auth:
        if (kind == 2) {
            sendLine("AUTH LOGIN\r\n");
        } else if (kind == 3) {
            // The text of a 3xx reply is a base64 prompt. The user name answers "username:" in any
            // letter case; another prompt gets the password and moves on to Mail.
            QByteArray prompt = QByteArray::fromBase64(text.toLatin1());
            const int zero = prompt.indexOf('\0');
            if (zero >= 0)
                prompt.truncate(zero);
            if (prompt.toLower() == "username:") {
                sendLine(m_user.toUtf8().toBase64() + "\r\n");
            } else {
                // Written directly because sendLine() would repeat the line, password included, in
                // the status signal.
                m_socket->write(m_password.toUtf8().toBase64() + "\r\n");
                emit status(QStringLiteral("<< "));
                m_state = Mail;
            }
        }
        break;
    case Mail:
        if (kind == 2) {
            sendLine("MAIL FROM: " + m_user.toUtf8() + "\r\n");
            m_rcptIndex = 0;
            m_rcptRetries = 0;
            m_state = Rcpt;
        } else if (kind == 4) {
            sendLine("AUTH LOGIN\r\n");
        }
        break;
    case Rcpt:
        if (kind == 2) {
            m_rcptRetries = 0;
            // With two recipients, the reply to MAIL FROM sends the first, the reply to the first
            // sends the second and sets Data, and the reply to the second is then handled in Data.
            if (m_rcptIndex < m_recipients.size()) {
                sendRecipient();
                ++m_rcptIndex;
            }
            if (m_rcptIndex >= m_recipients.size())
                m_state = Data;
        } else if (kind == 4) {
            // The index has already moved past the refused recipient, hence the minus one below.
            // Index 0 means that MAIL FROM itself was put off.
            if (m_rcptIndex > 0) {
                if (++m_rcptRetries > kMaxRcptRetries) {
                    finish(true, text);
                    return;
                }
                sendLine("RCPT TO: " + m_recipients.at(m_rcptIndex - 1).toUtf8() + "\r\n");
            } else {
                sendLine("MAIL FROM: " + m_user.toUtf8() + "\r\n");
            }
        }
        break;
    case Data:
        if (kind == 2) {
            sendLine("DATA\r\n");
            m_state = Body;
        } else if (kind == 4) {
            // The last recipient was refused for now: send it again, up to the limit.
            if (++m_rcptRetries > kMaxRcptRetries) {
                finish(true, text);
                return;
            }
            sendLine("RCPT TO: " + m_recipients.last().toUtf8() + "\r\n");
        }
        break;
    case Body:
        if (kind == 3) {
            m_socket->write(m_message);
            emit status(QStringLiteral("<< ") + QString::fromUtf8(m_message));
            m_state = Attachments;
            sendAttachments();
            // The server answers the message after the final dot, so Quit can be set although
            // attachments may still be waiting to be written.
            m_state = Quit;
        } else if (kind == 4) {
            sendLine("DATA\r\n");
        }
        break;
    case Quit:
        if (kind == 2) {
            sendLine("QUIT\r\n");
            m_state = Close;
        }
        break;
    case Attachments:
        break;
    case Close:
        finish(false, QString());
        break;
    }
}

void Smtp::sendAttachments()
{
    m_attachmentIndex = 0;
    m_pumping = true;
    // bytesWritten calls the pump again whenever the socket has passed data on; the unique
    // connection keeps one call per signal.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &Smtp::pumpAttachments, Qt::UniqueConnection);
    pumpAttachments();
}

void Smtp::pumpAttachments()
{
    if (!m_pumping || m_finished)
        return;
    const QByteArray boundary = m_boundary.toLatin1();
    while (m_socket->bytesToWrite() < kSocketBacklog) {
        if (m_attachment) {
            const QByteArray block = m_attachment->read(kFileBlock);
            // An empty read ends the current file; the loop then goes on to the next one.
            if (!block.isEmpty()) {
                QByteArray lines;
                appendBase64Lines(lines, block);
                m_socket->write(lines);
                continue;
            }
            delete m_attachment;
            m_attachment = nullptr;
        }
        if (m_attachmentIndex >= m_attachments.size()) {
            m_pumping = false;
            // The closing boundary ends the MIME message and the line with a single dot ends DATA.
            sendLine("--" + boundary + "--\r\n\r\n.\r\n");
            return;
        }
        const QString path = m_attachments.at(m_attachmentIndex++);
        if (path.isEmpty())
            continue;
        auto* file = new QFile(path);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            continue;
        }
        m_attachment = file;
        const QFileInfo info(path);
        const QByteArray name = oneLine(info.fileName()).toUtf8();
        const QByteArray suffix = oneLine(info.suffix()).toUtf8();
        const QByteArray head = "--" + boundary + "\r\nContent-Type: application/" + suffix + "; name=\"" + name
                              + "\"\r\nContent-Disposition: attachment; filename=\"" + name
                              + "\"\r\nContent-Description: " + name + "\r\nContent-Transfer-Encoding: base64\r\n\r\n";
        emit status(QStringLiteral("<< ") + QString::fromUtf8(head)
                    + QStringLiteral("<body \"%1\" in Base64>").arg(QString::fromUtf8(name)));
        m_socket->write(head);
    }
}

void Smtp::finish(bool error, const QString& text)
{
    if (m_finished)
        return;
    // Set before the disconnect, whose signals may come back into this object, so that complite()
    // is emitted once.
    m_finished = true;
    m_state = Close;
    m_socket->disconnectFromHost();
    m_timer.stop();
    emit complite(error, text);
}

void Smtp::timeout()
{
    m_timer.stop();
    m_state = Close;
    // Code 500 takes the refusal branch before the state is looked at, so a timeout ends the mail
    // at whatever step it stands.
    handle(500, QStringLiteral("TIMEOUT! Send email stopped"));
}

void Smtp::stateChanged(QAbstractSocket::SocketState state)
{
    const char* name = QMetaEnum::fromType<QAbstractSocket::SocketState>().valueToKey(state);
    emit status(QStringLiteral("stateChanged: ") + QString::fromLatin1(name ? name : ""));
}

void Smtp::errorReceived(QAbstractSocket::SocketError error)
{
    // Reported as status and nothing more; a connection that breaks off is ended by the timer.
    emit status(QStringLiteral("error: %1").arg(int(error)));
}

void Smtp::disconnected()
{
    emit status(QStringLiteral("disconneted. error: ") + m_socket->errorString());
}

void Smtp::connected()
{
    emit status(QStringLiteral("Connected"));
}
