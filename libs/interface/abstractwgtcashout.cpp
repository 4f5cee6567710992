#include "abstractwgtcashout.h"
#include "interfaceconstants.h"

#include <common/currencyutility.h>

#include <QTimer>

AbstractWgtCashout::AbstractWgtCashout(QWidget* parent)
    : QWidget(parent), m_timer(new QTimer(this)), m_amount(0), m_dispensed(0), m_currencyId(0), m_left(0),
      m_messageShown(false)
{
    m_timer->setInterval(Interface::progressTickMs);
    connect(m_timer, &QTimer::timeout, this, &AbstractWgtCashout::tick);
}

void AbstractWgtCashout::init(QString nextText, bool nextEnabled, double amount, int currencyId)
{
    m_timer->stop();
    m_amount = amount;
    m_dispensed = 0;
    m_currencyId = currencyId;
    m_messageShown = false;
    setNextButtonText(nextText);
    setNextEnabled(nextEnabled);
    initText();
    showAmounts();
}

void AbstractWgtCashout::showAmounts()
{
    setInfo(CurrencyUtility::getCurrencyString(m_amount, 2, m_currencyId, false),
            CurrencyUtility::getCurrencyString(m_dispensed, 2, m_currencyId, false), m_messageShown);
}

void AbstractWgtCashout::dispense(double sum, bool complete)
{
    m_dispensed += sum;
    showAmounts();
    if (complete)
        setNextEnabled(true);
}

void AbstractWgtCashout::showMessage(QString text, bool nextEnabled, int ms)
{
    m_timer->stop();
    m_messageShown = true;
    setText(text);
    setNextEnabled(nextEnabled);
    m_left = ms > 0 ? (ms + Interface::progressTickMs - 1) / Interface::progressTickMs : 0;
    onTimer(m_left);
    if (m_left > 0)
        m_timer->start();
}

void AbstractWgtCashout::tick()
{
    --m_left;
    onTimer(m_left);
    if (m_left <= 0)
        onNextClicked();
}

void AbstractWgtCashout::onNextClicked()
{
    m_timer->stop();
    m_left = 0;
    onTimer(0);
    emit nextClicked();
}
