#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

// A request for the voucher nominals of a provider and its answer.
struct ProviderPins
{
    QString providerId;
    QString requestId;
    QString state;
    QList<QPair<QString, QString>> vouchers;   // (airtime, face)

    bool isEmpty() const { return requestId.isEmpty() && providerId.isEmpty(); }
};

Q_DECLARE_METATYPE(ProviderPins)
