#include "abstractrecyclerdevice.h"

AbstractRecyclerDevice::AbstractRecyclerDevice() = default;

AbstractRecyclerDevice::~AbstractRecyclerDevice() = default;

AbstractDevice::DeviceType AbstractRecyclerDevice::type()
{
    return Recycler;
}
