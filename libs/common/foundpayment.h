#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

// One hit of a payment search, as texts ready to show.
struct FoundPayment
{
    QString id;                               // payment id as decimal text
    QString provider;                         // provider id or name
    QList<QPair<QString, QString>> fields;    // (name, value) of each entered field
    QString amount;                           // amount (or amount plus commission) as text
    QString date;                             // local post date "dd.MM.yyyy hh:mm:ss"
    QString state;                            // the stored state name
    QString status;                           // response status: code, ": ", description
    // The stored data text of a search hit, its fields left unread: a year's
    // search finds a hundred thousand payments, and a screen shows a few.
    QString data;

    bool isEmpty() const { return id.isEmpty(); }
};

typedef QList<FoundPayment> FoundPaymentList;

Q_DECLARE_METATYPE(FoundPayment)
