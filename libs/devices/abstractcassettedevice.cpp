/*
 * Finds a cassette by walking the shared list in order, stepping over null entries; it takes no
 * lock of its own.
 */
#include "abstractcassettedevice.h"

#include <common/icassette.h>

AbstractCassetteDevice::AbstractCassetteDevice() = default;

AbstractCassetteDevice::~AbstractCassetteDevice() = default;

ICassette* AbstractCassetteDevice::findCassette(int kind, int number) const
{
    for (ICassette* cassette : cassetteList) {
        if (cassette && cassette->type() == kind && cassette->number() == number)
            return cassette;
    }
    return nullptr;
}
