#include "vstatecommon.h"

#include <QCoreApplication>

namespace {

struct StateRow {
    VStateCommon::TypeState code;
    const char* name;
    const char* description;
    bool fatal;
};

// Fatal: the device cannot take money until someone sees to it.
const StateRow kStates[] = {
    {VStateCommon::PowerUpWithBillInValidator, "PowerUpWithBillInValidator", QT_TRANSLATE_NOOP("VStateCommon", "Power up with bill in validator"), false},
    {VStateCommon::PowerUpWithBillInStacker, "PowerUpWithBillInStacker", QT_TRANSLATE_NOOP("VStateCommon", "Power up with bill in stacker"), false},
    {VStateCommon::StackerFull, "StackerFull", QT_TRANSLATE_NOOP("VStateCommon", "Stacker full"), true},
    {VStateCommon::StackerOpen, "StackerOpen", QT_TRANSLATE_NOOP("VStateCommon", "Stacker open or cassette removed"), true},
    {VStateCommon::ValidatorJammed, "ValidatorJammed", QT_TRANSLATE_NOOP("VStateCommon", "Bill jammed"), true},
    {VStateCommon::DeviceFailure, "DeviceFailure", QT_TRANSLATE_NOOP("VStateCommon", "Device failure"), true},
    {VStateCommon::Cheated, "Cheated", QT_TRANSLATE_NOOP("VStateCommon", "Cheated"), false},
    {VStateCommon::Failure, "Failure", QT_TRANSLATE_NOOP("VStateCommon", "Failure"), true},
    {VStateCommon::CommunicationError, "CommunicationError", QT_TRANSLATE_NOOP("VStateCommon", "Communication error"), false},
    {VStateCommon::InvalidCommand, "InvalidCommand", QT_TRANSLATE_NOOP("VStateCommon", "Invalid command"), false},
    {VStateCommon::Rejecting, "Rejecting", QT_TRANSLATE_NOOP("VStateCommon", "Rejecting"), false},
    {VStateCommon::Idling, "Idling", QT_TRANSLATE_NOOP("VStateCommon", "Idling"), false},
    {VStateCommon::Accepting, "Accepting", QT_TRANSLATE_NOOP("VStateCommon", "Accepting"), false},
    {VStateCommon::Escrow, "Escrow", QT_TRANSLATE_NOOP("VStateCommon", "Bill in escrow"), false},
    {VStateCommon::Stacking, "Stacking", QT_TRANSLATE_NOOP("VStateCommon", "Stacking"), false},
    {VStateCommon::VendValid, "VendValid", QT_TRANSLATE_NOOP("VStateCommon", "Vend valid"), false},
    {VStateCommon::Stacked, "Stacked", QT_TRANSLATE_NOOP("VStateCommon", "Bill stacked"), false},
    {VStateCommon::Returning, "Returning", QT_TRANSLATE_NOOP("VStateCommon", "Returning"), false},
    {VStateCommon::DeviceBusy, "DeviceBusy", QT_TRANSLATE_NOOP("VStateCommon", "Device busy"), false},
    {VStateCommon::Disabled, "Disabled", QT_TRANSLATE_NOOP("VStateCommon", "Disabled"), false},
    {VStateCommon::Initialize, "Initialize", QT_TRANSLATE_NOOP("VStateCommon", "Initializing"), false},
    {VStateCommon::PowerUp, "PowerUp", QT_TRANSLATE_NOOP("VStateCommon", "Power up"), false},
    {VStateCommon::Pause, "Pause", QT_TRANSLATE_NOOP("VStateCommon", "Pause"), false},
    {VStateCommon::VersionReply, "VersionReply", QT_TRANSLATE_NOOP("VStateCommon", "Version reply"), false},
    {VStateCommon::SettingCassetteType, "SettingCassetteType", QT_TRANSLATE_NOOP("VStateCommon", "Setting recycling cassette type"), false},
    {VStateCommon::Returned, "Returned", QT_TRANSLATE_NOOP("VStateCommon", "Bill returned"), false},
    // The bill-to-bill unit's own states: paying out and moving notes.
    {VStateCommon::Dispensing, "Dispensing", QT_TRANSLATE_NOOP("VStateCommon", "Dispensing"), false},
    {VStateCommon::Dispensed, "Dispensed", QT_TRANSLATE_NOOP("VStateCommon", "Dispensed"), false},
    {VStateCommon::Unloading, "Unloading", QT_TRANSLATE_NOOP("VStateCommon", "Unloading"), false},
    {VStateCommon::Unloaded, "Unloaded", QT_TRANSLATE_NOOP("VStateCommon", "Unloaded"), false},
    {VStateCommon::InvalidBillNumber, "InvalidBillNumber", QT_TRANSLATE_NOOP("VStateCommon", "Invalid bill number"), false},
    {VStateCommon::CassetteTypeSet, "CassetteTypeSet", QT_TRANSLATE_NOOP("VStateCommon", "Recycling cassette type set"), false},
    {VStateCommon::RecyclingUnloaded, "RecyclingUnloaded", QT_TRANSLATE_NOOP("VStateCommon", "Recycling cassette unloaded"), false},
    {VStateCommon::UnknownStatus, "UnknownStatus", QT_TRANSLATE_NOOP("VStateCommon", "Unknown status"), false},
};

const StateRow* find(int state)
{
    for (const StateRow& row : kStates) {
        if (row.code == state)
            return &row;
    }
    return nullptr;
}

} // namespace

QString VStateCommon::stateDescription(int state)
{
    const StateRow* row = find(state);
    if (!row)
        return QCoreApplication::translate("VStateCommon", "Unknown state %1").arg(state);
    return QCoreApplication::translate("VStateCommon", row->description);
}

QString VStateCommon::stateName(int state)
{
    const StateRow* row = find(state);
    return row ? QString::fromLatin1(row->name) : QString();
}

bool VStateCommon::isFatal(int state)
{
    const StateRow* row = find(state);
    return row && row->fatal;
}

bool VStateCommon::isKnown(int state)
{
    return find(state) != nullptr;
}

QList<VStateCommon::TypeState> VStateCommon::allStates()
{
    QList<TypeState> out;
    for (const StateRow& row : kStates)
        out.append(row.code);
    return out;
}
