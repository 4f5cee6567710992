#include "banknotecount.h"

QString BanknoteCount::toText() const
{
    return QStringLiteral("%1 x %2").arg(m_banknote.toText()).arg(m_count);
}
