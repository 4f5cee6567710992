#pragma once

#include <QtPlugin>

// Encashments, collectors, box contents and cash-in reports (base.dat). Its
// operations are added with the cash accounting store.
class AbstractDbEnc
{
public:
};

#define AbstractDbEnc_iid "com.tarvik.AbstractDbEnc"
Q_DECLARE_INTERFACE(AbstractDbEnc, AbstractDbEnc_iid)
