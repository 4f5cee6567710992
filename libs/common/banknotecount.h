#pragma once

#include "banknote.h"

#include <QMetaType>
#include <QString>

// A number of notes of one kind; the count may be negative for a movement out.
class BanknoteCount
{
public:
    BanknoteCount() : m_count(0) {}
    BanknoteCount(const Banknote& banknote, int count) : m_banknote(banknote), m_count(count) {}
    BanknoteCount(BillType type, double nominal, int currencyId, int count)
        : m_banknote(type, nominal, currencyId), m_count(count) {}

    Banknote banknote() const { return m_banknote; }
    Banknote& banknote() { return m_banknote; }
    void setBanknote(const Banknote& b) { m_banknote = b; }
    int count() const { return m_count; }
    void setCount(int count) { m_count = count; }

    double summ() const { return m_banknote.nominal() * m_count; }
    // "100 643 Note x 3", for logs.
    QString toText() const;

    bool operator==(const BanknoteCount& o) const
    {
        return m_banknote == o.m_banknote && m_count == o.m_count;
    }

private:
    Banknote m_banknote;
    int m_count;
};

Q_DECLARE_METATYPE(BanknoteCount)
