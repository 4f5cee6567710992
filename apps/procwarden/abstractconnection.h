#pragma once

#include <common/ccmsgtype.h>

#include <QObject>
#include <QString>

// The description of a dial-up entry.
struct ConnectionInfo {
    QString name;
    QString phone;
    QString login;
    QString password;
    QString init;   // extra modem initialisation (the operator's access point)
    QString device; // the modem's port
};

// One dial-up connection.
class AbstractConnection : public QObject
{
    Q_OBJECT
public:
    explicit AbstractConnection(const ConnectionInfo& info, QObject* parent = nullptr)
        : QObject(parent)
        , m_info(info)
    {
    }

    // Dials; needReset tells that the modem itself should be reset.
    virtual bool open(bool& needReset) = 0;
    virtual bool close() = 0;
    virtual bool isConnected() = 0;
    // Bytes carried since the connection was established.
    virtual bool statistics(qint64& sent, qint64& received) = 0;
    virtual QString name() { return m_info.name; }

    const ConnectionInfo& info() const { return m_info; }

signals:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);

protected:
    void log(const QString& text) { emit writeToLog(text, CcDebug); }

    ConnectionInfo m_info;
};

// Writes, loads and lists dial-up connections.
class AbstractConnectionManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual AbstractConnection* createConnection(const ConnectionInfo& info, QObject* parent) = 0;
    virtual AbstractConnection* loadConnection(const QString& name, QObject* parent) = 0;
    virtual QList<AbstractConnection*> activeConnections(QObject* parent) = 0;

    // Hangs up every active connection of the machine.
    void closeActiveConnections()
    {
        log(QStringLiteral("Closing active connections..."));
        for (AbstractConnection* c : activeConnections(this)) {
            connect(c, QOverload<QString, CcMsgType>::of(&AbstractConnection::writeToLog), this,
                    QOverload<QString, CcMsgType>::of(&AbstractConnectionManager::writeToLog));
            c->close();
            delete c;
        }
    }

signals:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);

protected:
    void log(const QString& text) { emit writeToLog(text, CcDebug); }
};
