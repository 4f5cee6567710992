#pragma once

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbenc.h>

// Encashments, collectors, box contents and cash-in reports of base.dat; its
// operations come with the cash accounting store.
class DbEncController : public virtual AbstractDbAccess, public AbstractDbEnc
{
public:
    virtual ~DbEncController() {}
};
