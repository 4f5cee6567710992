#pragma once

#include "xmlcommon.h"

#include <common/deviceinforecord.h>
#include <common/hwstate.h>

#include <QList>
#include <QPair>

// The devices' states with their recorded information, and the server's
// record id for each.
class XmlHardwareReport : public XMLCommon
{
    Q_OBJECT
public:
    explicit XmlHardwareReport(QObject* parent = nullptr);

    // A device gets the information whose deviceName equals its hwid exactly. Returns 1.
    int createXml(QString& body, const QList<HWState>& states, const QList<DeviceInfoRecord>& info, qlonglong sessionId);
    // 1 with (server record id, hwid) per "Device" of the first "Devices",
    // -1 without "HardwareResult".
    int parseXml(const QString& answer, QList<QPair<qlonglong, QString>>& ids);
};
