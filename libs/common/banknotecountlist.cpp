#include "banknotecountlist.h"

#include <QStringList>

#include <algorithm>

int BanknoteCountList::countBanknotes(int currencyId) const
{
    int n = 0;
    for (const BanknoteCount& c : *this)
        if (currencyId == 0 || c.banknote().currencyId() == currencyId)
            n += c.count();
    return n;
}

double BanknoteCountList::summBanknotes(int currencyId) const
{
    double s = 0.0;
    for (const BanknoteCount& c : *this)
        if (currencyId == 0 || c.banknote().currencyId() == currencyId)
            s += c.summ();
    return s;
}

void BanknoteCountList::addBanknotes(const BanknoteCount& count)
{
    for (BanknoteCount& c : *this) {
        if (c.banknote() == count.banknote()) {
            c.setCount(c.count() + count.count());
            return;
        }
    }
    append(count);
}

void BanknoteCountList::addBanknotes(const Banknote& banknote, int count)
{
    addBanknotes(BanknoteCount(banknote, count));
}

void BanknoteCountList::addBanknotes(const BanknoteCountList& list)
{
    for (const BanknoteCount& c : list)
        addBanknotes(c);
}

void BanknoteCountList::removeBanknotes(const BanknoteCount& count)
{
    addBanknotes(BanknoteCount(count.banknote(), -count.count()));
}

void BanknoteCountList::removeBanknotes(const Banknote& banknote, int count)
{
    addBanknotes(BanknoteCount(banknote, -count));
}

void BanknoteCountList::removeBanknotes(const BanknoteCountList& list)
{
    for (const BanknoteCount& c : list)
        removeBanknotes(c);
}

void BanknoteCountList::removeNullCount()
{
    for (int i = size() - 1; i >= 0; --i)
        if (at(i).count() == 0)
            removeAt(i);
}

int BanknoteCountList::countOf(const Banknote& banknote) const
{
    int n = 0;
    for (const BanknoteCount& c : *this)
        if (c.banknote() == banknote)
            n += c.count();
    return n;
}

bool BanknoteCountList::compare(const BanknoteCountList& other) const
{
    BanknoteCountList diff;
    diff.addBanknotes(*this);
    diff.removeBanknotes(other);
    diff.removeNullCount();
    return diff.isEmpty();
}

BanknoteCountList BanknoteCountList::sortedByNominal(bool descending) const
{
    BanknoteCountList out = *this;
    std::stable_sort(out.begin(), out.end(), [descending](const BanknoteCount& a, const BanknoteCount& b) {
        const double x = a.banknote().nominal();
        const double y = b.banknote().nominal();
        return descending ? x > y : x < y;
    });
    return out;
}

QString BanknoteCountList::toText() const
{
    QStringList parts;
    for (const BanknoteCount& c : *this)
        parts << c.toText();
    return parts.join(QStringLiteral("; "));
}
