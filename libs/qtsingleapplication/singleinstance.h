#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One instance of a program per installation. The first instance holds the
// lock file <runtimePath>/<id>.lock and listens on a local socket; both names
// come from the application root, so installations (and tests) side by side
// never meet. A later instance finds the lock taken and may hand the first one
// a message. A lock left by an instance that died is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // id: the program's name; empty means the program file's base name.
    explicit SingleInstance(const QString& id, QObject* parent = nullptr);
    ~SingleInstance() override;

    bool isRunning() const { return m_running; }
    QString id() const { return m_id; }
    QString lockFileName() const { return m_lockName; }
    QString serverName() const { return m_serverName; }

    // To the first instance; false when none answered within ms.
    bool sendMessage(const QString& message, int ms = 5000);

signals:
    void messageReceived(const QString& message);

private:
    void readClient();

    QString m_id;
    QString m_lockName;
    QString m_serverName;
    bool m_running = false;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
