#pragma once

#include "attribute.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One row of the device information table.
struct DeviceInfoRecord
{
    QString deviceName;
    QString model;
    QString romVersion;
    QString port;
    QList<Attribute> params;

    bool isEmpty() const { return deviceName.isEmpty(); }
};

Q_DECLARE_METATYPE(DeviceInfoRecord)
