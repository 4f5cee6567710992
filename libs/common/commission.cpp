#include "commission.h"

#include <QStringList>
#include <QtMath>

bool Commission::isEmpty() const
{
    return qFuzzyIsNull(min) && qFuzzyIsNull(percent) && qFuzzyIsNull(fix);
}

void Commission::clear()
{
    min = 0.0;
    percent = 0.0;
    fix = 0.0;
}

bool Commission::testAndReset(QString& message)
{
    QStringList reset;
    auto bad = [](double v) { return qIsNaN(v) || qIsInf(v) || v < 0.0; };
    if (bad(min)) {
        reset << QStringLiteral("min=%1").arg(min);
        min = 0.0;
    }
    if (bad(percent) || percent >= 100.0) {
        reset << QStringLiteral("percent=%1").arg(percent);
        percent = 0.0;
    }
    if (bad(fix)) {
        reset << QStringLiteral("fix=%1").arg(fix);
        fix = 0.0;
    }
    if (reset.isEmpty())
        return false;
    message = QStringLiteral("Commission of provider %1 has invalid values, reset to 0: %2")
                  .arg(providerId, reset.join(QStringLiteral(", ")));
    return true;
}

QString Commission::toString() const
{
    return QStringLiteral("provider=%1 min=%2 percent=%3 fix=%4")
        .arg(providerId)
        .arg(QString::number(min, 'g', 10))
        .arg(QString::number(percent, 'g', 10))
        .arg(QString::number(fix, 'g', 10));
}

bool Commission::operator==(const Commission& o) const
{
    return providerId == o.providerId && qFuzzyCompare(1.0 + min, 1.0 + o.min)
        && qFuzzyCompare(1.0 + percent, 1.0 + o.percent) && qFuzzyCompare(1.0 + fix, 1.0 + o.fix);
}
