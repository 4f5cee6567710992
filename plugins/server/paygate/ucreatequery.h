#pragma once

#include "xmlnode.h"

#include <common/ccmsgtype.h>
#include <common/payment.h>
#include <common/provider.h>

#include <QObject>
#include <QString>

class UAuthData;

// Builds every request document of the payment gateway: one request element
// with the authenticating header and one body element.
class UCreateQuery : public QObject
{
    Q_OBJECT
public:
    // The builder uses auth for its whole life and does not free it.
    explicit UCreateQuery(UAuthData* auth);
    UCreateQuery(const QString& pointId, const QString& login, const QString& password, int signatureType);
    ~UCreateQuery() override;

    QString paymentQuery(const Payment& payment, double commission);
    QString checkQuery(const Provider& provider, qlonglong transactionId, double amount, double commission);
    QString statusQuery(qlonglong transactionId);
    QString vouchersQuery(const QString& providerId);
    QString initQuery();
    QString ratesQuery();
    QString commissionsQuery();
    QString providerListQuery(int logoSize);
    QString balanceQuery();
    QString getMaxIdQuery();
    QString attributesQuery();
    QString payQuery(qlonglong id, qlonglong ptId, bool async);
    QString sessionQuery(const QString& sessionXml);

    UAuthData* authData() const { return auth; }

    // 32 upper-case hexadecimal digits, the same for every document of one machine.
    static QString machineSerial();
    static QString newGuid();
    static QString amountText(double value);

signals:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);

private:
    // The request element with its header; body is appended after the header.
    XmlNode createRequest(const QString& typeName, const QString& detailText);
    QString finish(const QString& typeName, const QString& detailText, const XmlNode* body);
    static QString finishText(const QString& text);
    static XmlNode paymentElement(const Provider& provider, qlonglong id, bool unsignedId, double amount,
                                  double commission, QString& detail, const XmlNode* receipt);

    UAuthData* auth;
    bool ownsAuth;
};
