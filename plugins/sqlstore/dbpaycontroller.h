#pragma once

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbpay.h>

// Payments, sessions, note boxes and the provider catalogue of base.dat and
// static.dat; its operations come with the payment store.
class DbPayController : public virtual AbstractDbAccess, public AbstractDbPay
{
public:
};
