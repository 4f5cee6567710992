#include "bluredprogress.h"
#include "cashouttimers.h"

#include <interface/abstractforms.h>
#include <interface/abstractwgtquestion.h>

#include <QTimer>

int CashoutTimers::tickMs = 1000;
int CashoutTimers::otpAttemptMs = 60000;
int CashoutTimers::dispenseDelayMs = 500;
int CashoutTimers::abortWaitMs = 60000;

BluredProgress::BluredProgress(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    connect(m_timer, &QTimer::timeout, this, &BluredProgress::onTick);
}

BluredProgress::~BluredProgress()
{
    stopCheck();
}

void BluredProgress::setForms(AbstractForms* forms, AbstractWgtQuestion* form)
{
    m_forms = forms;
    m_form = form;
}

bool BluredProgress::isCounting() const
{
    return m_timer->isActive();
}

void BluredProgress::initForm(QString text, int icon, QString noText, QString yesText, bool noVisible,
                              bool noEnabled, bool yesVisible, bool yesEnabled)
{
    if (!m_form)
        return;
    m_form->setQuestion(text, noText, noEnabled, yesText, yesEnabled);
    m_form->setButtonVisible(noVisible, yesVisible);
    m_form->setIcon(icon);
}

void BluredProgress::setIntervals(int duration, int minLimit, int maxLimit)
{
    m_duration = duration;
    m_minLimit = minLimit;
    m_maxLimit = maxLimit;
}

void BluredProgress::startAndShow(bool hideOnFinish)
{
    if (!m_form)
        return;
    stopCheck();
    ++m_run;
    if (m_duration > 0) {
        m_counter = 0;
        m_timer->start(CashoutTimers::tickMs);
        m_hideOnFinish = hideOnFinish;
    } else {
        m_hideOnFinish = false;
    }
    if (m_forms)
        m_forms->setAndShowCentralWidget(m_form);
}

void BluredProgress::stopCheck()
{
    m_timer->stop();
}

void BluredProgress::hide()
{
    if (!m_form || !m_form->isVisible())
        return;
    m_form->setVisible(false);
    emit closed();
}

void BluredProgress::stopAndHide()
{
    stopCheck();
    hide();
}

void BluredProgress::showWait(QString text, int icon, int duration, int minLimit, int maxLimit, bool hideOnFinish)
{
    initForm(text, icon, QString(), QString(), false, false, false, false);
    setIntervals(duration, minLimit, maxLimit);
    startAndShow(hideOnFinish);
}

void BluredProgress::onTick()
{
    ++m_counter;
    const int run = m_run;
    emit timeChanged(m_counter);
    // A receiver that started a new wait owns the count from now on.
    if (run != m_run)
        return;
    if (m_counter == m_minLimit)
        emit minLimitFinished();
    else if (m_counter == m_maxLimit)
        emit maxLimitFinished();
    else if (m_counter == m_duration)
        onFinished();
}

void BluredProgress::onFinished()
{
    stopCheck();
    emit finish();
    if (m_hideOnFinish) {
        m_hideOnFinish = false;
        hide();
    }
}
