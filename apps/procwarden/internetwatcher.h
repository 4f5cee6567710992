#pragma once

#include <common/ccmsgtype.h>

#include <QObject>
#include <QSharedPointer>

class AbstractConnection;
class AbstractConnectionManager;
class AbstractModemDevice;
class Abstractwd;
class ConnectionWatcher;
struct MobileOperator;

// Decides once how the kiosk reaches the internet (the GPRS modem, a named
// dial-up entry, or none), prepares that connection and then has it checked
// on a timer for the life of the process.
class InternetWatcher : public QObject
{
    Q_OBJECT
public:
    static const char GprsEntryName[];

    InternetWatcher(QObject* db, QObject* modem, QObject* watchdog, QObject* parent = nullptr);

    // True when a dial-up connection is to be watched.
    virtual bool init();
    virtual void start();

    QSharedPointer<MobileOperator> findOperator(const QString& key, const QString& path);
    QSharedPointer<MobileOperator> loadApnFromSettings();

    AbstractConnection* connection() const { return m_connection; }
    ConnectionWatcher* connectionWatcher() const { return m_watcher; }

public slots:
    void watch();

signals:
    void needReboot();
    void stateChanged(bool connected);
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);
    void logToSplash(QString text);

protected:
    virtual AbstractConnectionManager* makeManager();
    virtual ConnectionWatcher* makeWatcher(AbstractConnection* connection);
    void log(const QString& text) { emit writeToLog(text, CcDebug); }

    QObject* m_db;
    QObject* m_modemObject;
    AbstractModemDevice* m_modem;
    Abstractwd* m_watchdog;
    AbstractConnectionManager* m_manager = nullptr;
    AbstractConnection* m_connection = nullptr;
    ConnectionWatcher* m_watcher = nullptr;
};
