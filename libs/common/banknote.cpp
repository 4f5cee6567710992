#include "banknote.h"

#include <QtMath>

namespace {
// Nominals are money amounts with at most two decimals.
bool sameAmount(double a, double b)
{
    return qAbs(a - b) < 0.000001;
}
}

Banknote::Banknote()
    : m_nominal(0.0), m_currencyId(0), m_type(Note)
{
}

Banknote::Banknote(BillType type, double nominal, int currencyId)
    : m_nominal(nominal), m_currencyId(currencyId), m_type(type)
{
}

namespace {
const char* const kNoteName = "money_note";
const char* const kCoinName = "money_coin";
}

void Banknote::setType(const QString& name)
{
    const bool coin = name.compare(QLatin1String(kCoinName), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Coin"), Qt::CaseInsensitive) == 0;
    m_type = coin ? Coin : Note;
}

QString Banknote::name() const
{
    return QString::fromLatin1(m_type == Coin ? kCoinName : kNoteName);
}

QString Banknote::getTypeCaptionNoTr() const
{
    return m_type == Coin ? QStringLiteral("Coin") : QStringLiteral("Note");
}

bool Banknote::isMoney() const
{
    return m_nominal > 0.0 && m_currencyId > 0;
}

QString Banknote::toText() const
{
    return QStringLiteral("%1 %2 %3").arg(QString::number(m_nominal, 'g', 10)).arg(m_currencyId).arg(getTypeCaptionNoTr());
}

bool Banknote::operator==(const Banknote& o) const
{
    return sameAmount(m_nominal, o.m_nominal) && m_currencyId == o.m_currencyId && m_type == o.m_type;
}

bool Banknote::operator<(const Banknote& o) const
{
    if (m_currencyId != o.m_currencyId)
        return m_currencyId < o.m_currencyId;
    if (!sameAmount(m_nominal, o.m_nominal))
        return m_nominal < o.m_nominal;
    return m_type < o.m_type;
}
