#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// The wallet command that travels with each request through the gate.
enum C6CommandType {
    ctOTP = 0,
    ctSessionOpen = 1,
    ctSessionClose = 2,
    ctBalance = 3,
    ctHold = 4,
    ctHoldInfo = 5,
    ctHoldCancel = 6
};

// One currency of a wallet's balance reply.
struct C6Balance
{
    qint32 currencyId = 0;
    double amount = 0.0;
    double holdAmount = 0.0;
    double availableAmount = 0.0;
};

// One hold as the wallet service describes it; dates in UTC.
struct C6HoldInfo
{
    QString externalId;
    QDateTime createDate;
    QDateTime expireDate;
    QString stateId;
};

Q_DECLARE_METATYPE(C6CommandType)
Q_DECLARE_METATYPE(C6Balance)
Q_DECLARE_METATYPE(QList<C6Balance>)
Q_DECLARE_METATYPE(C6HoldInfo)
