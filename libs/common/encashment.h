#pragma once

#include "collector.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>

// One encashment: the customers' notes taken out of the stacker over a period.
struct Encashment
{
    qint64 ecId = 0;
    qint64 serverEcId = 0;
    qint64 startEncNoteOpId = 0;
    qint64 endServiceNoteOpId = 0;
    QDateTime startDate;
    QDateTime endDate;
    Collector collector;
    double amount = 0.0;
    double commission = 0.0;
    qint64 startPtId = 0;
    qint64 endPtId = 0;
};

// The id that asks for the open record, the one the next registration would write.
const qint64 OpenRecordId = -1;

Q_DECLARE_METATYPE(Encashment)
