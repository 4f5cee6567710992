#pragma once

#include "abstractconnection.h"

#include <QStringList>

// Dial-up entries as pppd options files with their chat scripts under the
// installation (mode 0600: they hold the password), existing entries of
// /etc/ppp/peers, and the running pppd links.
class PppConnectionManager : public AbstractConnectionManager
{
    Q_OBJECT
public:
    using AbstractConnectionManager::AbstractConnectionManager;

    AbstractConnection* createConnection(const ConnectionInfo& info, QObject* parent) override;
    AbstractConnection* loadConnection(const QString& name, QObject* parent) override;
    QList<AbstractConnection*> activeConnections(QObject* parent) override;
    // The serial ports.
    virtual QStringList availableModems();

    // Where the entries are written.
    static QString entryFolder();
    static QString optionsFile(const QString& name);
    static QString chatFile(const QString& name);
    static QString peersFolder();

    static const char ModemClassKey[];
};
