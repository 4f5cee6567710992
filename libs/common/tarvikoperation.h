#pragma once

#include "collector.h"
#include "encashment.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>

// One cash-in report: what a collector did to the dispenser's boxes.
struct TarvikOperation
{
    qint64 crId = 0;
    qint64 serverCrId = 0;
    qint64 startOpId = 0;
    qint64 endOpId = 0;
    QDateTime startDate;
    QDateTime endDate;
    Collector collector;
    QString rest;
};

Q_DECLARE_METATYPE(TarvikOperation)
