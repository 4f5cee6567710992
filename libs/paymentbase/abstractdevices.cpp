#include "abstractdevices.h"

#include <devices/abstractbillvalidator.h>

AbstractDevices::AbstractDevices(QObject* parent)
    : QObject(parent)
    , billValidator(nullptr)
    , printer(nullptr)
    , barScanner(nullptr)
    , coinAcceptor(nullptr)
    , dispenser(nullptr)
    , recycler(nullptr)
    , dispenserIsPlug(false)
{
}

bool AbstractDevices::takesNotes() const
{
    return billValidator && !billValidator->isPlug();
}
