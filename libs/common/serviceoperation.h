#pragma once

#include "collector.h"
#include "encashment.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>

// One registered collector's visit.
struct ServiceOperation
{
    qint64 serviceId = 0;
    qint64 serverId = 0;   // held by no column; 0 in every stored record
    qint64 startOpId = 0;
    qint64 endOpId = 0;
    QDateTime startDate;
    QDateTime endDate;
    Collector collector;
    qint64 encId = 0;
    qint64 tarvikId = 0;
};

Q_DECLARE_METATYPE(ServiceOperation)
