#pragma once

#include <QtPlugin>

// Payments, sessions, note boxes and the provider catalogue (base.dat and
// static.dat). Its operations are added with the payment store.
class AbstractDbPay
{
public:
    virtual ~AbstractDbPay() {}
};

#define AbstractDbPay_iid "com.tarvik.AbstractDbPay"
Q_DECLARE_INTERFACE(AbstractDbPay, AbstractDbPay_iid)
