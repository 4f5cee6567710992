/*
 * Answers questions about a dispenser's state and stock from the protected fields and the cassette
 * list, without asking the hardware. The stock figures skip null entries and cassettes of other
 * kinds, and are worked out afresh on each call. No lock is taken here.
 */
#include "abstractdispenserdevice.h"

#include "dispensertexttables.h"

#include <common/banknotecountlist.h>
#include <common/icassette.h>

namespace {

const int kDispenseCassette = 2; // ICassette kind
const int kStateReady = 0;
const int kErrorNone = 0;
const int kNoteStateOk = 0;

} // namespace

AbstractDispenserDevice::AbstractDispenserDevice() = default;

AbstractDispenserDevice::~AbstractDispenserDevice() = default;

int AbstractDispenserDevice::getState()
{
    return dispenserState;
}

int AbstractDispenserDevice::getNoteState()
{
    return noteState;
}

int AbstractDispenserDevice::getError()
{
    return error;
}

QString AbstractDispenserDevice::getStateDescription()
{
    return DispenserTextTables::stateText(dispenserState);
}

QString AbstractDispenserDevice::getNoteStateDescription()
{
    return DispenserTextTables::noteStateText(noteState);
}

QString AbstractDispenserDevice::getErrorDescription()
{
    // A text that is still set hides the table text of a newer code, so errorText has to be
    // updated or cleared together with error.
    return errorText.isEmpty() ? DispenserTextTables::errorText(error) : errorText;
}

int AbstractDispenserDevice::cassetteCount()
{
    int count = 0;
    for (ICassette* cassette : cassetteList) {
        if (cassette && cassette->type() == kDispenseCassette)
            ++count;
    }
    return count;
}

int AbstractDispenserDevice::getPackForDispenseSize()
{
    // Subclasses can write the field directly, past the check in the setter, so it is checked
    // again: a stored 0 is returned as 20.
    return packForDispenseSize > 0 ? packForDispenseSize : kDefaultPackSize;
}

void AbstractDispenserDevice::setPackForDispenseSize(int size)
{
    packForDispenseSize = size > 0 ? size : kDefaultPackSize;
}

bool AbstractDispenserDevice::isReady()
{
    // Neither noteState nor an empty cassette counts here; haveErrorInCassettes() reports those.
    return dispenserState == kStateReady && error == kErrorNone;
}

bool AbstractDispenserDevice::haveErrorInCassettes()
{
    if (noteState != kNoteStateOk)
        return true;
    // One empty dispense cassette is enough, even if the others are full. Without any dispense
    // cassette the loop finds nothing and the result is false.
    for (ICassette* cassette : cassetteList) {
        if (cassette && cassette->type() == kDispenseCassette && cassette->banknotes().countBanknotes() <= 0)
            return true;
    }
    return false;
}

double AbstractDispenserDevice::summNote(int currencyId)
{
    double sum = 0;
    for (ICassette* cassette : cassetteList) {
        if (cassette && cassette->type() == kDispenseCassette)
            sum += cassette->banknotes().summBanknotes(currencyId);
    }
    return sum;
}

// Does nothing by default and does not emit unloadComplete() either.
void AbstractDispenserDevice::unload(int cassette, int count)
{
    Q_UNUSED(cassette)
    Q_UNUSED(count)
}

void AbstractDispenserDevice::setCassetteBanknote(int position, const BanknoteCount& banknote)
{
    Q_UNUSED(position)
    Q_UNUSED(banknote)
}

AbstractDevice::DeviceType AbstractDispenserDevice::type()
{
    return Dispenser;
}
