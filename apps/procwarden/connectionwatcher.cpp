#include "connectionwatcher.h"

#include "abstractconnection.h"

#include <dbinterfaces/abstractdbhw.h>
#include <devices/abstractwd.h>
#include <platform/netprobe.h>

#include <QUrl>

ConnectionWatcher::ConnectionWatcher(AbstractConnection* connection, QObject* parent)
    : QObject(parent)
    , m_connection(connection)
{
}

bool ConnectionWatcher::probe(const QString& host, QString& error)
{
    return NetProbe::icmpPing(host, error);
}

bool ConnectionWatcher::ping()
{
    log(QStringLiteral("Ping[url: %1]...").arg(m_pingUrl));
    QString error;
    if (probe(QUrl(m_pingUrl).host(), error)) {
        m_resetCount = 0;
        m_lastReset = now();
        log(QStringLiteral("Success ping"));
        return true;
    }
    log(QStringLiteral("Error ping: %1").arg(error));
    return false;
}

void ConnectionWatcher::resetModem()
{
    m_connection->close();
    if (m_watchdog) {
        log(QStringLiteral("Reset modem"));
        m_watchdog->clearGSM();
        m_connection->close();
    } else {
        log(QStringLiteral("Watchdog not found"));
    }
}

void ConnectionWatcher::check()
{
    log(QStringLiteral("***Start watch gprs connection***"));
    bool pingOk = false;
    // Only a ping to the configured host tells that the server is out of reach.
    const bool hostPinged = !m_pingUrl.isEmpty();
    if (hostPinged)
        pingOk = ping();
    bool needReset = false;
    bool connected = m_connection->isConnected();
    AbstractDbHW* hw = m_db ? qobject_cast<AbstractDbHW*>(m_db) : nullptr;
    if (connected) {
        qint64 sent = 0;
        qint64 received = 0;
        if (m_connection->statistics(sent, received) && hw) {
            // The link's counters run from its dial: only what is new since
            // the last check goes to the day's figures.
            const qint64 newSent = sent >= m_sentBase ? sent - m_sentBase : sent;
            const qint64 newReceived = received >= m_receivedBase ? received - m_receivedBase : received;
            m_sentBase = sent;
            m_receivedBase = received;
            if (newSent > 0 || newReceived > 0)
                hw->addTransferredBytes(QStringLiteral("System"), qulonglong(newSent), qulonglong(newReceived));
        }
    }
    if (!connected && !pingOk) {
        connected = m_connection->open(needReset);
        if (connected) {
            m_sentBase = 0;
            m_receivedBase = 0;
            pingOk = ping();
        }
    }
    if (hw && hw->getHwsStaus(QStringLiteral("gate")).ready == 0) {
        log(QStringLiteral("Gate is not ready"));
        needReset = true;
    }
    if (!pingOk && needReset) {
        log(QStringLiteral("Need reset modem connection[timeFactor: '%1']").arg(m_resetCount));
        if (m_resetCount < MaxResets) {
            const QDateTime t = now();
            const qint64 pause = qint64(ResetPauseSecs) * m_resetCount;
            if (m_lastReset.isValid() && m_lastReset.addSecs(-pause) > t) {
                // Later than now by more than the pause: the clock was set back.
                log(QStringLiteral("clock set back: the modem was last reset at %1, later than now: due from now")
                        .arg(m_lastReset.toString(Qt::ISODate)));
                m_lastReset = QDateTime();
            }
            if (!m_lastReset.isValid() || m_lastReset.addSecs(pause) < t) {
                resetModem();
                ++m_resetCount;
                m_lastReset = now();
            } else {
                log(QStringLiteral("Ignore by time factor"));
            }
        } else if (!connected || hostPinged) {
            log(QStringLiteral("Need reboot"));
            emit needReboot();
        } else {
            // The link is up and nothing says the server is out of reach:
            // a gateway outage alone does not reboot the kiosk.
            log(QStringLiteral("No reboot: the connection is up"));
        }
    }
    const bool state = connected || pingOk;
    if (m_lastState == -1 || m_lastState != int(state))
        emit stateChanged(state);
    m_lastState = int(state);
    log(QStringLiteral("***Stop watch gprs connection***"));
}
