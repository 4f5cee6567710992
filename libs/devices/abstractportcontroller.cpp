/*
 * Shares one port between threads and logs its traffic. Reads and writes take ownership with
 * acquire(), transfer without holding m_lock, and give the port back with release(). A write
 * leaves its exchange open, so ownership outlasts the call until the same thread has read. m_lock
 * guards the owner, the depth and the exchange fields; post() goes past all of this.
 */
#include "abstractportcontroller.h"

#include <common/logtext.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

AbstractPortController::AbstractPortController(QObject* parent)
    : QObject(parent)
{
}

AbstractPortController::~AbstractPortController() = default;

void AbstractPortController::setOpenError(const QString& portName, const QString& reason, bool setUp)
{
    if (reason.isEmpty()) {
        m_openError.clear();
        return;
    }
    m_openError = QStringLiteral("Port %1 cannot be %2: %3")
                      .arg(portName, setUp ? QStringLiteral("set up") : QStringLiteral("opened"), reason);
    emit logMessage(m_openError);
}

void AbstractPortController::acquire()
{
    const Qt::HANDLE me = QThread::currentThreadId();
    QMutexLocker lock(&m_lock);
    // The condition is tested again after each wake-up, because another waiter may have taken the
    // port first. The owner itself skips the loop and only adds a level of nesting.
    while (m_owner && m_owner != me) {
        // Ownership can be taken over only at depth 0; an owner inside a call or an ExchangeLocker
        // is waited for without a limit.
        if (m_depth == 0 && m_exchangeOpen) {
            // The owner wrote and has not read yet: wait for its answer, but
            // not for ever.
            const qint64 left = m_exchangeSince + kExchangeHoldMs - QDateTime::currentMSecsSinceEpoch();
            // A write at 5000 met by a caller at 5400 leaves 5000 + 1000 - 5400 = 600 ms to wait;
            // from 6000 on the exchange is dropped and the caller takes the port.
            if (left <= 0) {
                m_owner = nullptr;
                m_exchangeOpen = false;
                break;
            }
            m_free.wait(&m_lock, QDeadlineTimer(left));
        } else {
            m_free.wait(&m_lock);
        }
    }
    m_owner = me;
    ++m_depth;
}

void AbstractPortController::release()
{
    QMutexLocker lock(&m_lock);
    // An open exchange keeps m_owner set although the depth is back at 0, so the writer's next
    // read finds the port still its own.
    if (--m_depth > 0 || m_exchangeOpen)
        return;
    m_owner = nullptr;
    m_free.wakeAll();
}

void AbstractPortController::endExchange()
{
    QMutexLocker lock(&m_lock);
    // Has to come before release(), which frees the port only once this flag is down.
    m_exchangeOpen = false;
}

bool AbstractPortController::write(const QByteArray& data)
{
    acquire();
    logTraffic(">>", data);
    const bool ok = writeData(data);
    if (!ok)
        emit logMessage(QStringLiteral("%1 write error").arg(portName()));
    {
        // Opened before release(), or another thread could slip in between the command and its
        // answer. This happens after a failed write too.
        QMutexLocker lock(&m_lock);
        m_exchangeOpen = true;
        m_exchangeSince = QDateTime::currentMSecsSinceEpoch();
    }
    release();
    return ok;
}

bool AbstractPortController::post(const QByteArray& data)
{
    logTraffic(">>", data);
    const bool ok = writeData(data);
    if (!ok)
        emit logMessage(QStringLiteral("%1 write error").arg(portName()));
    return ok;
}

QByteArray AbstractPortController::read(int ms)
{
    acquire();
    const QByteArray data = readData(ms, 0);
    logTraffic("<<", data);
    endExchange();
    release();
    return data;
}

QByteArray AbstractPortController::readBytes(int ms, int count)
{
    acquire();
    // readData() takes 0 as no limit, so a count of 0 is answered here with no bytes; the exchange
    // ends all the same.
    const QByteArray data = count > 0 ? readData(ms, count) : QByteArray();
    logTraffic("<<", data);
    endExchange();
    release();
    return data;
}

void AbstractPortController::logTraffic(const char* direction, const QByteArray& data)
{
    if (data.isEmpty())
        return;
    // A bounded head: a device that floods the line does not flood the log.
    emit logMessage(QStringLiteral("%1 %2 %3")
                        .arg(portName(), QLatin1String(direction), maskedHex(data, m_secrets, LogText::HeadBytes)));
}

void AbstractPortController::setMaskedBytes(const QList<QByteArray>& secrets)
{
    m_secrets.clear();
    for (const QByteArray& s : secrets)
        if (!s.isEmpty())
            m_secrets.append(s);
}

QString AbstractPortController::maskedHex(const QByteArray& data, const QList<QByteArray>& secrets, int limit)
{
    QStringList parts;
    int i = 0;
    const int end = limit < 0 ? data.size() : qMin(data.size(), limit);
    while (i < end) {
        int matched = 0;
        // The longest match wins: with the secrets 31 and 31 32, the bytes 31 32 33 become "** 33"
        // and not "** 32 33".
        for (const QByteArray& s : secrets) {
            if (!s.isEmpty() && s.size() > matched && data.mid(i, s.size()) == s)
                matched = s.size();
        }
        if (matched > 0) {
            parts.append(QStringLiteral("**"));
            i += matched;
        } else {
            parts.append(QString::fromLatin1(data.mid(i, 1).toHex().toUpper()));
            ++i;
        }
    }
    QString text = parts.join(QLatin1Char(' '));
    // A secret that straddles the limit carries i beyond end, so i is compared with the full size
    // to tell whether bytes were left out.
    if (i < data.size())
        text += LogText::cutNote(data.size(), "bytes");
    return text;
}

AbstractPortController::ExchangeLocker::ExchangeLocker(AbstractPortController* port)
    : m_port(port)
{
    if (m_port)
        m_port->acquire();
}

AbstractPortController::ExchangeLocker::~ExchangeLocker()
{
    if (!m_port)
        return;
    // Closes an exchange whose last write was never read; otherwise release() would leave this
    // thread as the owner.
    m_port->endExchange();
    m_port->release();
}
