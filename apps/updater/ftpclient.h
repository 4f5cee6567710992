#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QNetworkProxy>
#include <QPointer>
#include <QString>

class QIODevice;
class QTcpServer;
class QTcpSocket;

// A small FTP client on QTcpSocket: commands are queued, then run one after
// another; done(bool) says whether the whole queue went through. A bare
// "PORT" opens an active-mode data connection for the next transfer; put()
// sends in passive mode.
class FtpClient : public QObject
{
    Q_OBJECT
public:
    enum Error { NoError = 0, UnknownError = 1, HostNotFound = 2, ConnectionRefused = 3, NotConnected = 4 };

    explicit FtpClient(QObject* parent = nullptr);
    ~FtpClient() override;

    void connectToHost(const QString& host, quint16 port);
    void login(const QString& user, const QString& password);
    void cd(const QString& folder);
    void rawCommand(const QString& command);
    void put(QIODevice* data, const QString& remoteName);
    void close();
    // An HTTP proxy (CONNECT) for the control and the passive data connections.
    void setProxy(const QNetworkProxy& proxy);
    // Drops the queue and both connections; no done() follows.
    void abort();

    qint64 bytesAvailable() const { return m_data.size(); }
    QByteArray readAll();
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

signals:
    void done(bool error);
    void readyRead();
    void dataTransferProgress(qint64 done, qint64 total);

private:
    enum Kind { Connect, User, Pass, Raw, Pasv, Stor, Quit };
    struct Command
    {
        Kind kind;
        QString text;
        QIODevice* device = nullptr;
    };

    void next();
    void send(const QString& line);
    void onControlData();
    void onReply(int code, const QString& text);
    void fail(Error error, const QString& text);
    void finishIfTransferred();
    void startStore();
    void acceptData();
    void dataRead();

    QList<Command> m_queue;
    Command m_current;
    bool m_running = false;
    bool m_finished = false;
    QTcpSocket* m_control;
    QPointer<QTcpSocket> m_dataSocket;
    QTcpServer* m_listener = nullptr;
    QByteArray m_line;
    QByteArray m_data;
    QNetworkProxy m_proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    QString m_host;
    quint16 m_port = 21;
    Error m_error = NoError;
    QString m_errorString;
    bool m_replyDone = false;    // the transfer's final reply came
    bool m_dataDone = false;     // its data connection closed
    bool m_transferring = false;
    qint64 m_transferred = 0;
};
