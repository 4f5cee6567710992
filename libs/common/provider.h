#pragma once

#include "field.h"
#include "providertag.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// A provider of the catalogue with its payment fields.
class Provider
{
public:
    Provider();

    static const char* const checkFlag;          // "check"
    static const char* const waitForFinalFlag;   // "wait_for_final"

    // An online check is due: a tag (schema, "check") is present. An empty
    // schema on either side matches every scheme; schemes compare without case.
    bool isCheck(const QString& schema = QString()) const;
    // The kiosk waits for the final state after paying (tag "wait_for_final").
    bool isWaitForFinal(const QString& schema = QString()) const;
    bool hasTag(const QString& schema, const QString& flag) const;

    bool isEmpty() const { return id.isEmpty(); }

    QString id;
    QString name;
    bool active;
    qint64 currencyId;
    double minAmount;
    double maxAmount;
    FieldList fields;
    QStringList paySchemes;
    QList<qint64> groupIds;
    QList<ProviderTag> tags;
    QString logoUrl;
    QString logoHash;
};

typedef QList<Provider> ProviderList;

Q_DECLARE_METATYPE(Provider)
