#pragma once

#include "banknotecount.h"

#include <QList>
#include <QMetaType>
#include <QString>

// Counts of notes, one entry per kind when built through addBanknotes.
class BanknoteCountList : public QList<BanknoteCount>
{
public:
    BanknoteCountList() {}
    BanknoteCountList(const QList<BanknoteCount>& other) : QList<BanknoteCount>(other) {}
    explicit BanknoteCountList(const BanknoteCount& count) { append(count); }
    BanknoteCountList(const Banknote& banknote, int count) { append(BanknoteCount(banknote, count)); }
    BanknoteCountList(BillType type, double nominal, int currencyId, int count)
    {
        append(BanknoteCount(type, nominal, currencyId, count));
    }

    // Number of notes; with a currency id, of that currency only.
    int countBanknotes(int currencyId = 0) const;
    // Money in the list; with a currency id, of that currency only.
    double summBanknotes(int currencyId = 0) const;

    // Adds to the entry of the same kind, or appends a new entry.
    void addBanknotes(const BanknoteCount& count);
    void addBanknotes(const Banknote& banknote, int count);
    void addBanknotes(const BanknoteCountList& list);
    // Takes from the entry of the same kind (a missing kind gets a negative count).
    void removeBanknotes(const BanknoteCount& count);
    void removeBanknotes(const Banknote& banknote, int count);
    void removeBanknotes(const BanknoteCountList& list);
    // Drops the entries whose count is 0.
    void removeNullCount();

    // Count of one kind, 0 when absent.
    int countOf(const Banknote& banknote) const;
    // Same kinds with the same counts, in any order (null counts ignored).
    bool compare(const BanknoteCountList& other) const;
    BanknoteCountList sortedByNominal(bool descending = false) const;
    // Entries' texts joined with "; ".
    QString toText() const;
};

Q_DECLARE_METATYPE(BanknoteCountList)
