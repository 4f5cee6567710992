#pragma once

#include <common/ccmsgtype.h>

#include <QDateTime>
#include <QObject>
#include <QString>

class AbstractConnection;
class Abstractwd;

// One check of the internet link at a time: ping the server, dial when the
// link is down, count the traffic, and reset the modem through the watchdog
// board with a growing pause while the link stays bad; after five resets a
// reboot is asked for.
class ConnectionWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int ResetPauseSecs = 120;
    static constexpr int MaxResets = 5;

    ConnectionWatcher(AbstractConnection* connection, QObject* parent = nullptr);

    void setDatabase(QObject* db) { m_db = db; }
    void setWatchdog(Abstractwd* watchdog) { m_watchdog = watchdog; }
    void setPingUrl(const QString& url) { m_pingUrl = url; }

    void check();
    bool ping();
    void resetModem();

    int resetCount() const { return m_resetCount; }
    int lastState() const { return m_lastState; }

signals:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);
    void stateChanged(bool connected);
    void needReboot();

protected:
    // The clock and the probe; tests set their own.
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
    virtual bool probe(const QString& host, QString& error);

    void log(const QString& text) { emit writeToLog(text, CcDebug); }

    Abstractwd* m_watchdog = nullptr;
    AbstractConnection* m_connection;
    QObject* m_db = nullptr;
    QString m_pingUrl;
    int m_resetCount = 0;
    QDateTime m_lastReset;
    int m_lastState = -1;
    // Traffic already handed to the database since the last dial.
    qint64 m_sentBase = 0;
    qint64 m_receivedBase = 0;
    // A ping to the configured host was made in this check and failed.
    bool m_pingFailed = false;
};
