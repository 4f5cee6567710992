/*
 * Settles at construction, by a lock file, whether this process is the first instance. The first
 * one then listens on a local socket, and a later one sends it text over the same name. A message
 * is one UTF-8 line, and both ends rely on the newline to mark where it stops.
 */
#include "singleinstance.h"

#include <common/applicationpaths.h>
#include <common/lockfiles.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

SingleInstance::SingleInstance(const QString& id, QObject* parent) : QObject(parent)
{
    if (!ApplicationPaths::getInstance())
        ApplicationPaths::Create(QCoreApplication::applicationDirPath());
    ApplicationPaths* paths = ApplicationPaths::getInstance();
    const QString base = id.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() : id;
    m_id = paths->instanceName(base);
    QDir().mkpath(paths->runtimePath());
    m_lockName = paths->runtimePath() + m_id + QStringLiteral(".lock");
    m_serverName = m_id;

    m_lock.reset(new QLockFile(m_lockName));
    // Never stale while its owner lives, however long that is.
    m_lock->setStaleLockTime(0);
    m_running = !LockFiles::tryLock(*m_lock);
    if (m_running)
        return;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket left under the name is a dead instance's.
    QLocalServer::removeServer(m_serverName);
    m_server->listen(m_serverName);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = m_server->nextPendingConnection()) {
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                // Data may arrive in pieces or with several messages at once, so only complete
                // lines are taken. chopped(1) drops the newline that sendMessage added.
                while (client->canReadLine())
                    emit messageReceived(QString::fromUtf8(client->readLine()).chopped(1));
            });
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        }
    });
}

SingleInstance::~SingleInstance()
{
    // A later instance returns early from the constructor and has no server.
    if (m_server)
        m_server->close();
}

bool SingleInstance::sendMessage(const QString& message, int ms)
{
    if (!m_running)
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(ms))
        return false;
    QString line = message;
    // A newline inside the text would split it: "a\nb" would arrive as two messages, so it goes
    // out as "a b".
    line.replace('\n', ' ');
    socket.write(line.toUtf8() + '\n');
    const bool ok = socket.waitForBytesWritten(ms);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(ms);
    return ok;
}
