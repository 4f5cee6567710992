#include "validatorrejectcounter.h"

#include "tarvikconstants.h"

#include <devices/abstractbillvalidator.h>

#include <QDateTime>

#include <algorithm>

ValidatorRejectCounter::ValidatorRejectCounter(QObject* parent)
    : QObject(parent)
    , m_rejectLimit(TarvikConst::RejectLimit)
    , m_periodMinutes(TarvikConst::RejectPeriodMinutes)
{
}

// The devices go before the counter (the kiosk deletes them first); their
// connections went with them.
ValidatorRejectCounter::~ValidatorRejectCounter() = default;

void ValidatorRejectCounter::setLimits(unsigned rejectLimit, unsigned periodMinutes)
{
    m_rejectLimit = rejectLimit;
    m_periodMinutes = periodMinutes;
}

void ValidatorRejectCounter::setValidator(AbstractBillValidator* validator)
{
    if (m_validator)
        m_validator->disconnect(this);
    QObject* o = validator ? validator->asQObject() : nullptr;
    m_validator = o;
    if (!o)
        return;
    connect(o, SIGNAL(billReject(VRejectionError::TypeError)), this, SLOT(bvReject(VRejectionError::TypeError)));
    connect(o, SIGNAL(billEscrow(double)), this, SLOT(bvAccept(double)));
    connect(o, SIGNAL(stacked(int,BanknoteCountList)), this, SLOT(bvStacked(int,BanknoteCountList)));
}

void ValidatorRejectCounter::statistics(VRejectionError::TypeError reason, unsigned& count, unsigned& span) const
{
    const QList<unsigned> times = m_rejections.values(int(reason));
    count = unsigned(times.size());
    span = 0;
    if (times.isEmpty())
        return;
    const auto range = std::minmax_element(times.begin(), times.end());
    span = *range.second - *range.first;
}

bool ValidatorRejectCounter::isLimitReached(VRejectionError::TypeError reason) const
{
    unsigned count = 0;
    unsigned span = 0;
    statistics(reason, count, span);
    return count > m_rejectLimit && span > m_periodMinutes * 60u;
}

bool ValidatorRejectCounter::limitReachedReason(VRejectionError::TypeError& reason) const
{
    if (m_rejections.isEmpty())
        return false;
    for (int key : m_rejections.uniqueKeys()) {
        const auto r = static_cast<VRejectionError::TypeError>(key);
        if (isLimitReached(r)) {
            reason = r;
            return true;
        }
    }
    return false;
}

void ValidatorRejectCounter::addRejection(VRejectionError::TypeError reason, unsigned when)
{
    m_rejections.insert(int(reason), when);
    if (isLimitReached(reason))
        emit rejectingLimit(reason);
}

void ValidatorRejectCounter::bvReject(VRejectionError::TypeError reason)
{
    addRejection(reason, QDateTime::currentDateTime().toTime_t());
}

void ValidatorRejectCounter::bvAccept(double)
{
    m_rejections.clear();
}

void ValidatorRejectCounter::bvStacked(int, BanknoteCountList)
{
    m_rejections.clear();
}
