#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QFile>
#include <QTimer>

class QTcpSocket;

// Sends one e-mail over plain SMTP with AUTH LOGIN: a UTF-8 text part and the
// files as base64 attachments in one MIME multipart message.
class Smtp : public QObject
{
    Q_OBJECT
public:
    enum SmtpState { Init = 0, Auth, Mail, Rcpt, Data, Body, Attachments, Quit, Close };

    Smtp(QString host, int port, bool useProxy, QString proxyHost, quint16 proxyPort, QString proxyUser,
         QString proxyPassword);
    ~Smtp() override;

    // Base64 in lines of this many characters (servers refuse lines over 998).
    static constexpr int kLineLength = 76;
    // Appends the base64 of data as CRLF-ended lines.
    static void appendBase64Lines(QByteArray& out, const QByteArray& data);

public slots:
    void sendMail(QString from, QString password, QStringList to, QString subject, QString body, QStringList files,
                  int timeout);

signals:
    void status(QString text);
    void complite(bool error, QString text);

private slots:
    void stateChanged(QAbstractSocket::SocketState state);
    void errorReceived(QAbstractSocket::SocketError error);
    void disconnected();
    void connected();
    void readyRead();
    void timeout();

private:
    void handle(int code, const QString& text);
    void sendLine(const QByteArray& line);
    void sendRecipient();
    void sendAttachments();
    // Writes the attachments block by block as the socket drains, so a
    // large file is never held whole, not even in the socket's buffer.
    void pumpAttachments();
    void finish(bool error, const QString& text);

    QByteArray m_message;
    QTcpSocket* m_socket;
    QTimer m_timer;
    QString m_host;
    int m_port;
    int m_rcptIndex = 0;
    int m_rcptRetries = 0;
    QString m_user;
    QString m_password;
    QString m_boundary;
    QStringList m_recipients;
    QStringList m_attachments;
    QByteArray m_response;
    SmtpState m_state = Init;
    int m_attachmentIndex = 0;
    QFile* m_attachment = nullptr;
    bool m_pumping = false;
    bool m_finished = false;
};
