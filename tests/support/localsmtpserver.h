#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A scripted SMTP listener on 127.0.0.1 for the update engine's mail client.
// It speaks a plain dialogue with AUTH LOGIN (220, 250, 334, 334, 235, 250,
// 250 per recipient, 354, 250, 221) and records every line both ways and
// the message. A test may replace the reply to the n-th command of a kind,
// send a reply in two segments, answer without end, or fall silent.
class LocalSmtpServer : public QObject
{
    Q_OBJECT
public:
    explicit LocalSmtpServer(QObject* parent = nullptr);
    ~LocalSmtpServer() override;

    bool listen();
    quint16 port() const;

    // kind: "HELO", "AUTH", "USER" (the base64 user line), "PASS" (the base64
    // password line), "MAIL", "RCPT", "DATA", "END" (end of data), "QUIT".
    void replaceReply(const QString& kind, int nth, const QByteArray& reply);
    // The reply to the n-th command of the kind goes out in two segments,
    // cut after splitAt bytes, 100 ms apart.
    void splitReply(const QString& kind, int nth, int splitAt);
    // No reply from this command of the kind on.
    void silenceFrom(const QString& kind, int nth);
    // The reply to the n-th command of the kind is a multi-line answer that
    // never ends: "250-" lines written as fast as the client takes them
    // until it hangs up (or, against a client that takes them for ever,
    // until limit bytes went out).
    void endlessReply(const QString& kind, int nth, qint64 limit = qint64(256) << 20);
    // Bytes of the endless answer written so far.
    qint64 endlessBytes() const { return m_endlessSent; }

    // "C: " and "S: " lines in order, each ending with CRLF as on the wire.
    QByteArray dialogue() const { return m_dialogue; }
    // The message between DATA and the end of data, as sent (dot-stuffed).
    QByteArray message() const { return m_message; }
    int connections() const { return m_connections; }

private:
    void onConnection();
    void onData();
    void answer(const QString& kind, const QByteArray& normal);
    void pumpEndless();

    QTcpServer* m_server;
    QTcpSocket* m_client = nullptr;
    QByteArray m_buffer;
    QByteArray m_dialogue;
    QByteArray m_message;
    bool m_inData = false;
    bool m_silent = false;
    int m_authStep = 0;
    int m_connections = 0;
    QHash<QString, int> m_counts;
    QHash<QString, QByteArray> m_replaced;   // "KIND#n" -> reply
    QHash<QString, int> m_splits;            // "KIND#n" -> split offset
    QPair<QString, int> m_silence;
    QPair<QString, int> m_endless;
    qint64 m_endlessLimit = 0;
    qint64 m_endlessSent = 0;
    bool m_pumping = false;
};
