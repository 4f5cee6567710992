#pragma once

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
