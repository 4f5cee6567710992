#pragma once

#include <QtPlugin>

#include <devices/abstractdevice.h>

#include <common/banknotecountlist.h>
#include <common/icassette.h>

#include <QList>

// A device that keeps money in cassettes. The cassettes belong to the device
// (its plug-in creates and deletes them); the kiosk gives them their ids.
class AbstractCassetteDevice : public AbstractDevice
{
public:
    AbstractCassetteDevice();
    ~AbstractCassetteDevice() override;

    // Compares the cassettes with the device's own counts and reports each
    // difference through correctCassetteContent(); nothing by default.
    virtual void checkCassettesContent() {}

    // Signals of the QObject-based class.
    virtual void stacked(int toCassetteId, BanknoteCountList banknotes) = 0;
    virtual void dispensed(int fromCassetteId, BanknoteCountList banknotes) = 0;
    virtual void transfered(int fromCassetteId, int toCassetteId, BanknoteCountList banknotes) = 0;
    virtual void correctCassetteContent(int cassetteIdSource, BanknoteCountList banknotes, int cassetteIdTo = -1) = 0;
    virtual void cassetteOpened(int cassetteId, bool isOpened) = 0;

    // A copy of the list; a device whose thread changes the list hands it out
    // under the lock that guards it.
    virtual QList<ICassette*> cassettes() const { return cassetteList; }
    // The first cassette of the kind (ICassette::Type) and number, else null.
    ICassette* findCassette(int kind, int number) const;

protected:
    QList<ICassette*> cassetteList;
};

// The plug-in lists it in Q_INTERFACES so that its meta-cast answers "AbstractCassetteDevice".
Q_DECLARE_INTERFACE(AbstractCassetteDevice, "AbstractCassetteDevice")
