#pragma once

#include <QtPlugin>

#include <devices/abstractbillvalidator.h>
#include <devices/abstractdispenserdevice.h>

// A bill validator that also pays notes out (bill-to-bill); both sides share
// one cassette list through the virtual base.
class AbstractRecyclerDevice : public AbstractBillValidator, public AbstractDispenserDevice
{
public:
    AbstractRecyclerDevice();
    ~AbstractRecyclerDevice() override;

    DeviceType type() override;
};

// The plug-in lists it in Q_INTERFACES so that its meta-cast answers "AbstractRecyclerDevice".
Q_DECLARE_INTERFACE(AbstractRecyclerDevice, "AbstractRecyclerDevice")
