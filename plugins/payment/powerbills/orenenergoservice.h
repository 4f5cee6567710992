#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One service of an energy bill: chosen or not, with the amount to pay to it.
struct OrenEnergoService
{
    QString id;
    QString name;
    bool enabled = false;
    double amount = 0;
    double maxAmount = 0;
    qint64 transactionId = 0;
};

Q_DECLARE_METATYPE(OrenEnergoService)
