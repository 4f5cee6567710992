#pragma once

#include <common/banknotecountlist.h>
#include <devices/vrejectionerror.h>

#include <QMultiMap>
#include <QObject>
#include <QPointer>

class AbstractBillValidator;

// Watches the bill validator for a run of rejected bills: one reason
// recorded more often than the limit over a span longer than the period
// takes the kiosk out of service. An accepted or stacked bill forgets all.
class ValidatorRejectCounter : public QObject
{
    Q_OBJECT

public:
    explicit ValidatorRejectCounter(QObject* parent = nullptr);
    ~ValidatorRejectCounter() override;

    void setLimits(unsigned rejectLimit, unsigned periodMinutes);
    unsigned rejectLimit() const { return m_rejectLimit; }
    unsigned periodMinutes() const { return m_periodMinutes; }

    void setValidator(AbstractBillValidator* validator);

    void statistics(VRejectionError::TypeError reason, unsigned& count, unsigned& span) const;
    bool isLimitReached(VRejectionError::TypeError reason) const;
    bool limitReachedReason(VRejectionError::TypeError& reason) const;

    // Adds a record at the given time (seconds since 1970); the slot uses now.
    void addRejection(VRejectionError::TypeError reason, unsigned when);

signals:
    void rejectingLimit(VRejectionError::TypeError reason);

private slots:
    void bvReject(VRejectionError::TypeError reason);
    void bvAccept(double nominal);
    void bvStacked(int cassette, BanknoteCountList banknotes);

private:
    // Within one key QMultiMap keeps the newest value first.
    QMultiMap<int, unsigned> m_rejections;
    unsigned m_rejectLimit;
    unsigned m_periodMinutes;
    // The validator's object, which may be deleted before the counter.
    QPointer<QObject> m_validator;
};
