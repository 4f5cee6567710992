/*
 * Plays a bar-code scanner that is switched on and off by the host. The PtyResponder hands
 * received bytes to handle(), which logs each command and returns the ACKs, while the test reads
 * the log under the same mutex and sends scans with send().
 */
#include "ploversimulator.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

namespace {
// The literal is split because \x1BA0 would be read as one long hex escape. Both commands must
// stay equally long, since handle() cuts by the size of kEnable.
const QByteArray kEnable("\x1B" "A0\r");
const QByteArray kDisable("\x1B" "A1\r");
} // namespace

PloverSimulator::PloverSimulator()
{
    m_responder.reset(new PtyResponder(&m_pty));
    m_responder->setHandler([this](QByteArray& pending) { return handle(pending); });
    m_responder->start();
}

PloverSimulator::~PloverSimulator()
{
    // The handler uses the mutex and log, which are destroyed before m_responder.
    m_responder->stop();
}

void PloverSimulator::setSilent(bool silent)
{
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

bool PloverSimulator::send(const QByteArray& bytes)
{
    return m_pty.write(bytes);
}

bool PloverSimulator::enabled() const
{
    QMutexLocker lock(&m_mutex);
    return m_enabled;
}

QStringList PloverSimulator::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

bool PloverSimulator::waitForCommands(int count, int ms) const
{
    QElapsedTimer t;
    t.start();
    // commands() locks for each look, so handle() can run between looks.
    while (commands().size() < count) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(5);
    }
    return true;
}

QByteArray PloverSimulator::handle(QByteArray& pending)
{
    QMutexLocker lock(&m_mutex);
    QByteArray reply;
    while (!pending.isEmpty()) {
        if (pending.at(0) != '\x1B') {
            pending.remove(0, 1);
            continue;
        }
        if (pending.size() < kEnable.size())
            break;
        const QByteArray command = pending.left(kEnable.size());
        pending.remove(0, kEnable.size());
        if (command != kEnable && command != kDisable)
            continue;
        m_enabled = command == kEnable;
        m_commands << (m_enabled ? QStringLiteral("enable") : QStringLiteral("disable"));
        if (!m_silent)
            reply += '\x06';
    }
    return reply;
}
