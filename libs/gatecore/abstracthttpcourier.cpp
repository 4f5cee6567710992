#include "gatecore/abstracthttpcourier.h"

AbstractHttpCourier::AbstractHttpCourier(QObject* parent)
    : QObject(parent), proxyPort(0), proxySet(false)
{
}

AbstractHttpCourier::~AbstractHttpCourier() = default;
