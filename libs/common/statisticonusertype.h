#pragma once

#include "banknotecountlist.h"

#include <QMap>
#include <QMetaType>
#include <QPair>

// The notes that went into and out of one cassette, by author (User::Type)
// and operation type (CasseteOperation::Type).
class StatisticOnUserType
{
public:
    void add(int userType, int operationType, const BanknoteCount& note);
    BanknoteCountList notes(int userType, int operationType) const;

    BanknoteCountList payerStacked() const;
    BanknoteCountList payerDispensed() const;
    BanknoteCountList payerTransferedIN() const;
    BanknoteCountList payerTransferedOUT() const;
    BanknoteCountList incasatorStacked() const;
    BanknoteCountList incasatorDispensed() const;
    BanknoteCountList incasatorTransferedIN() const;
    BanknoteCountList incasatorTransferedOUT() const;

    bool isEmpty() const { return m_lists.isEmpty(); }
    // One line per author and operation type that moved notes.
    QString toText() const;

private:
    QMap<QPair<int, int>, BanknoteCountList> m_lists;
};

Q_DECLARE_METATYPE(StatisticOnUserType)
