#pragma once

#include <QList>
#include <QObject>
#include <QString>

// Device state codes that the bill validators (and the recycler) report
// through billError2(). The names are written into logs and hardware states:
// keep them as they are.
class VStateCommon
{
    Q_GADGET

public:
    enum TypeState {
        PowerUpWithBillInValidator = 1600,
        PowerUpWithBillInStacker = 1601,
        StackerFull = 1602,
        StackerOpen = 1603,
        ValidatorJammed = 1604,
        DeviceFailure = 1605,
        Cheated = 1606,
        Failure = 1607,
        CommunicationError = 1608,
        InvalidCommand = 1609,
        Rejecting = 2600,
        Idling = 3600,
        Accepting = 3601,
        Escrow = 3602,
        Stacking = 3603,
        VendValid = 3604,
        Stacked = 3605,
        Returning = 3606,
        DeviceBusy = 3607,
        Disabled = 3608,
        Initialize = 3610,
        PowerUp = 3611,
        Pause = 3612,
        VersionReply = 3613,
        SettingCassetteType = 3614,
        Returned = 3615,
        Dispensing = 3616,
        Dispensed = 3617,
        Unloading = 3618,
        Unloaded = 3619,
        InvalidBillNumber = 3620,
        CassetteTypeSet = 3621,
        RecyclingUnloaded = 3622,
        UnknownStatus = 3623
    };
    Q_ENUM(TypeState)

    // The state's text; "Unknown state <code>" for a code not in the list.
    static QString stateDescription(int state);
    // The state's name; empty for a code not in the list.
    static QString stateName(int state);
    // True for the states that stop the device until someone sees to it.
    static bool isFatal(int state);
    static bool isKnown(int state);
    static QList<TypeState> allStates();
};
