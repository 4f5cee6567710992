#pragma once

#include <devices/abstractmodemdevice.h>

// A modem with the base's AT dialogue and nothing of its own: every query
// that needs a model answers "unknown".
class FakeModem : public AbstractModemDevice
{
    Q_OBJECT

public:
    float signalLevel() override { return -1; }
    float signalQuality() override { return -1; }
    qint32 cellsSignalLevel(QList<CellParam>&) override { return -1; }
    qint32 getOperatorsOnLine(QList<OperatorItem>&) override { return -1; }
    qint32 changeOperator(QString) override { return -1; }
    qint32 getCSLForOper(QList<OperatorItem>&) override { return 1; }
    QString getBalance(QString) override { return QString(); }
    bool sendSMS(QString, QString) override { return false; }
};
