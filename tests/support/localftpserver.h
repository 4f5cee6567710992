#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// An FTP server on 127.0.0.1 for code that talks to the update server:
// Debian's pyftpdlib run as a user process on a free port over a test
// folder, with one user and anonymous access (both rooted at that folder).
// Every command of the control channel is logged ("PASS" masked); a test may
// make the server stall before answering a command.
class LocalFtpServer
{
public:
    LocalFtpServer();
    ~LocalFtpServer();

    bool start(const QString& rootFolder, const QString& user = QStringLiteral("user"),
               const QString& password = QStringLiteral("secret"));
    void stop();

    quint16 port() const { return m_port; }
    QString url(const QString& path) const;         // ftp://127.0.0.1:<port> + path
    QString lastError() const { return m_error; }

    // Before answering the first command cmd (upper case) still to come the
    // server waits ms milliseconds (blocking, as a hung server does).
    void stallOnce(const QString& cmd, int ms);
    // Command lines as received, in order, over all connections.
    QStringList commands() const;
    void clearCommands();

private:
    QProcess m_process;
    QString m_script;
    QString m_log;
    QString m_stalls;
    quint16 m_port = 0;
    QString m_error;
};
