#include "rejectionerrorstatistics.h"

#include <dbinterfaces/abstractdbhw.h>

RejectionErrorStatistics::RejectionErrorStatistics(QObject* db, QObject* parent)
    : QObject(parent)
    , m_dbHw(db ? qobject_cast<AbstractDbHW*>(db) : nullptr)
{
}

void RejectionErrorStatistics::addError(VRejectionError::TypeError reason)
{
    ++m_counts[VRejectionError::errorName(reason)];
}

void RejectionErrorStatistics::clear()
{
    m_counts.clear();
}

void RejectionErrorStatistics::save()
{
    // The counts stay: the owner clears them when it is done.
    if (m_dbHw)
        m_dbHw->addRejectionErrors(m_counts);
}
