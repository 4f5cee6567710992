/*
 * Declares the advert-show writer, an AbstractDbAdv implementation that shares the virtually
 * inherited AbstractDbAccess base.
 */
#pragma once

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbadv.h>

// Advert shows in advert.dat.
class DbAdvController : public virtual AbstractDbAccess, public AbstractDbAdv
{
public:
    int addAdvTran(const AdvTran& tran) override;
    virtual ~DbAdvController() {}
};
