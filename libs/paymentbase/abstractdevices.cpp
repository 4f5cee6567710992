#include "abstractdevices.h"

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
