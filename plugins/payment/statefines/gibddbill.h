#pragma once

#include <common/paymentattribute.h>

#include <QDate>
#include <QList>
#include <QString>

// One unpaid fine of the check answer.
struct GibddBill
{
    QString number;
    QDate date;
    QDate expireDate;
    int amount = 0;   // whole currency units
    QString supplierName;
    QString supplierBankName;
    QString billFor;
    QString treasureBranch;
    QDate discountDate;
    QString discountSize;
};

typedef QList<GibddBill> GibddBillList;

// The fines of every "charges" attribute (any letter case), in order. A charge
// without a number, or without a whole amount above 0, is dropped and named in
// dropped (one line each).
GibddBillList readCharges(const PaymentAttributeList& attributes, QStringList* dropped = nullptr);
