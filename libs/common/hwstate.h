#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One row of the hardware status table.
struct HWState
{
    QString hwid;
    QString error;
    int ready = 0;
    QString description;
    QString version;
    QString state_update;
    qint64 serverRecId = 0;   // 0: not yet acknowledged by the monitoring server
};

typedef QList<HWState> HWStateList;

Q_DECLARE_METATYPE(HWState)
Q_DECLARE_METATYPE(HWStateList)
