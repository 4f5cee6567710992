#include "recyclecassette.h"

#include <QMutexLocker>

RecycleCassette::RecycleCassette(QObject* parent)
    : AbstractCassette(parent)
{
}

QList<Banknote> RecycleCassette::banknoteTypes() const
{
    return {banknote()};
}

Banknote RecycleCassette::banknote() const
{
    QMutexLocker lock(&m_lock);
    return m_banknote;
}

void RecycleCassette::setBanknote(const Banknote& banknote)
{
    QMutexLocker lock(&m_lock);
    m_banknote = banknote;
}

bool RecycleCassette::load(const BanknoteCountList&) { return false; }
bool RecycleCassette::load(const BanknoteCount&) { return false; }
bool RecycleCassette::unload(const BanknoteCountList&) { return false; }
bool RecycleCassette::unload(const BanknoteCount&) { return false; }
