/*
 * Splits a sum between provider and kiosk by a minimum, a percent and a fixed part. The upper
 * variant passes the sum on unchanged and charges commissionOf on top; the lower one works
 * backwards to an amount that fits into the sum together with its commission. Both read the three
 * base-class values at each call, so a setter affects the next result.
 */
#include "icommisioncalculator.h"

#include "commission.h"

#include <QtMath>

namespace {

// Money is counted in cents; the epsilon absorbs binary representation error.
const double kEps = 1e-7;

double ceilCents(double v)
{
    // Without the epsilon, 1.1 * 100, which lands slightly above 110 in binary, would round up to
    // 1.11.
    return qCeil(v * 100.0 - kEps) / 100.0;
}

double floorCents(double v)
{
    return qFloor(v * 100.0 + kEps) / 100.0;
}

} // namespace

void ICommisionCalculator::setCommission(const Commission& c)
{
    m_min = c.min;
    m_percent = c.percent;
    m_fix = c.fix;
}

double ICommisionCalculator::commissionOf(double amount) const
{
    if (amount <= 0.0)
        return 0.0;
    return ceilCents(qMax(amount * m_percent / 100.0, m_min) + m_fix);
}

QString ICommisionCalculator::parametersText() const
{
    return QStringLiteral("[min=%1 percent=%2 fix=%3]")
        .arg(QString::number(m_min, 'g', 10))
        .arg(QString::number(m_percent, 'g', 10))
        .arg(QString::number(m_fix, 'g', 10));
}

double UpperCommissionCalculator::amountToPay(double sum) const
{
    return sum > 0.0 ? sum : 0.0;
}

double UpperCommissionCalculator::commission(double sum) const
{
    return commissionOf(sum);
}

QString UpperCommissionCalculator::toText() const
{
    return QStringLiteral("Upper commission calculator ") + parametersText();
}

double LowerCommissionCalculator::amountToPay(double sum) const
{
    if (sum <= 0.0)
        return 0.0;
    // Either the percent or the minimum decides the commission of the result.
    double a = (sum - m_fix) / (1.0 + m_percent / 100.0);
    // With min=10, percent=2.5, fix=0 and sum 100, a starts near 97.56; its 2.44 is below the
    // minimum, so a becomes 90.
    if (a * m_percent / 100.0 < m_min)
        a = sum - m_min - m_fix;
    a = floorCents(a);
    // Rounding the commission up to cents may leave one cent too much.
    while (a > 0.0 && a + commissionOf(a) > sum + kEps)
        a = floorCents(a - 0.01);
    return a > 0.0 ? a : 0.0;
}

double LowerCommissionCalculator::commission(double sum) const
{
    if (sum <= 0.0)
        return 0.0;
    // Taken as the difference, so both parts add up to a sum in whole cents; a sum of 5 under a
    // minimum of 10 pays out 0 and is all commission.
    return qRound64((sum - amountToPay(sum)) * 100.0) / 100.0;
}

QString LowerCommissionCalculator::toText() const
{
    return QStringLiteral("Lower commission calculator ") + parametersText();
}
