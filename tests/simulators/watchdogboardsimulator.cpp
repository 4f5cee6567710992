#include "watchdogboardsimulator.h"

#include <QThread>

WatchdogBoardSimulator::WatchdogBoardSimulator()
{
    m_clock.start();
    answerAsVersion(1);
    m_responder.reset(new PtyResponder(&m_pty));
    m_responder->setHandler([this](QByteArray& pending) { return handle(pending); });
    m_responder->start();
}

WatchdogBoardSimulator::~WatchdogBoardSimulator()
{
    m_responder->stop();
}

void WatchdogBoardSimulator::setAnswer(quint8 command, const QByteArray& answer)
{
    QMutexLocker lock(&m_mutex);
    m_answers.insert(command, answer);
}

void WatchdogBoardSimulator::answerAsVersion(int version)
{
    QMutexLocker lock(&m_mutex);
    m_answers.clear();
    m_answers.insert(0x01, version == 1 ? QByteArray("WDT v1.00") : QByteArray("WDT v2.00"));
    m_answers.insert(0x02, "GSM OFF-ON");
    m_answers.insert(version == 1 ? 0x03 : 0x09, "TIMER ON");
    if (version == 1)
        m_answers.insert(0x04, "TIMER OFF");
    m_answers.insert(version == 1 ? 0x05 : 0x07, "A");
    m_answers.insert(0xAE, "RESET");
}

void WatchdogBoardSimulator::setSilent(bool silent)
{
    QMutexLocker lock(&m_mutex);
    m_silent = silent;
}

QList<WatchdogBoardSimulator::Frame> WatchdogBoardSimulator::frames() const
{
    QMutexLocker lock(&m_mutex);
    return m_frames;
}

QList<quint8> WatchdogBoardSimulator::commands() const
{
    QList<quint8> list;
    for (const Frame& f : frames())
        list << f.command;
    return list;
}

int WatchdogBoardSimulator::count(quint8 command) const
{
    return commands().count(command);
}

QByteArray WatchdogBoardSimulator::noise() const
{
    QMutexLocker lock(&m_mutex);
    return m_noise;
}

void WatchdogBoardSimulator::clear()
{
    QMutexLocker lock(&m_mutex);
    m_frames.clear();
    m_noise.clear();
}

bool WatchdogBoardSimulator::waitFor(quint8 command, int wanted, int ms) const
{
    QElapsedTimer t;
    t.start();
    while (count(command) < wanted) {
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(10);
    }
    return true;
}

QByteArray WatchdogBoardSimulator::handle(QByteArray& pending)
{
    QMutexLocker lock(&m_mutex);
    while (!pending.isEmpty() && !QByteArray("OSP").startsWith(pending.left(3))) {
        m_noise += pending.at(0);
        pending.remove(0, 1);
    }
    if (pending.size() < 4)
        return QByteArray();
    const quint8 command = quint8(pending.at(3));
    pending.remove(0, 4);
    m_frames << Frame{m_clock.elapsed(), command};
    return m_silent ? QByteArray() : m_answers.value(command);
}
