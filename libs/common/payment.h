#pragma once

#include "provider.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

// One stored payment, as the payment store reads and writes it.
//
// The hash guards the row between the kiosk and the gateway service: a keyed
// HMAC-SHA256 over id, provider id, amount, commission and the data text as
// written into the row (never the post date, which the store writes itself).
// The key is one per installation, a file in the database folder that the
// first program to need it creates, readable by its owner only.
class Payment
{
public:
    Payment();

    static const char* const keyFileName;   // "payment.key", in ApplicationPaths::dbPath()

    // The data text of the row: <data> with one <field name="..."> per field
    // that is required or has a value, values trimmed, one space indentation.
    static QString makeDataText(const FieldList& fields);
    // The text the hash covers: data when a reader set it, else makeDataText of the fields.
    QString dataText() const;

    // Computes the hash into hash and returns it; empty when no key can be had.
    QString fillHash();
    // The stored hash matches the payment's values.
    bool verifyHash() const;

    qint64 id;
    Provider provider;
    int state;
    QDateTime postDate;
    double amount;
    double commission;
    bool onlyCheck;
    QString hash;
    int monitoringSent;
    QString responseStatus;
    qint64 sessionId;
    QString data;   // the row's data text exactly as stored, when read from the store

private:
    QString computeHash() const;
};

Q_DECLARE_METATYPE(Payment)
