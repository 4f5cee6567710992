#pragma once

#include <QList>
#include <QString>
#include <QtPlugin>

// The note nominals a provider accepts, in the catalogue's order.
struct ProviderNotes
{
    QString providerId;      // empty when the catalogue lists none
    QList<double> notes;
};

// Payments, sessions, note boxes and the provider catalogue (base.dat and
// static.dat). Its operations are added with the payment store.
class AbstractDbPay
{
public:
    virtual ~AbstractDbPay() {}

    // Asked by the payment plug-ins before they enable the acceptors; the
    // payment store answers it from static.dat, until then no provider lists any.
    virtual ProviderNotes getProviderNotes(const QString& providerId)
    {
        Q_UNUSED(providerId);
        return ProviderNotes();
    }
};

#define AbstractDbPay_iid "com.tarvik.AbstractDbPay"
Q_DECLARE_INTERFACE(AbstractDbPay, AbstractDbPay_iid)
