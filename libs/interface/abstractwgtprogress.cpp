#include "abstractwgtprogress.h"
#include "interfaceconstants.h"

#include <QTimer>

AbstractWgtProgress::AbstractWgtProgress(QWidget* parent)
    : QWidget(parent), m_timer(new QTimer(this)), m_total(0), m_left(0), m_step(1)
{
    m_timer->setInterval(Interface::progressTickMs);
    connect(m_timer, &QTimer::timeout, this, &AbstractWgtProgress::tick);
}

bool AbstractWgtProgress::isCounting() const
{
    return m_timer->isActive();
}

void AbstractWgtProgress::setProgressGoogle()
{
    setProgressSetting(0, 0, 0, false);
}

void AbstractWgtProgress::startTimer(int seconds, int step, QString format)
{
    m_total = qMax(0, seconds);
    m_left = m_total;
    m_step = qMax(1, step);
    m_format = format;
    onTimerChanged(m_left);
    if (m_left > 0)
        m_timer->start();
}

void AbstractWgtProgress::stopTimer(bool resetBar)
{
    m_timer->stop();
    m_left = 0;
    if (resetBar)
        setProgressGoogle();
}

void AbstractWgtProgress::tick()
{
    --m_left;
    onTimerChanged(m_left);
}

void AbstractWgtProgress::onTimerChanged(int secondsLeft)
{
    QString text = m_format;
    text.replace(QLatin1String("%t"), QString::number(qMax(0, secondsLeft)));
    setProgressSetting(0, qMax(1, m_total), qMax(0, secondsLeft), true, text);
    if (secondsLeft <= 0) {
        const bool wasCounting = m_timer->isActive();
        m_timer->stop();
        m_left = 0;
        if (wasCounting || m_total == 0)
            emit timeout();
        return;
    }
    if ((m_total - secondsLeft) % m_step == 0 && secondsLeft != m_total)
        emit timeChanged(secondsLeft);
}
