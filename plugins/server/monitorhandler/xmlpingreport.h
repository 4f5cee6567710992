#pragma once

#include "xmlcommon.h"

#include <common/banknotecountlist.h>
#include <common/command.h>
#include <common/payment.h>

#include <QList>

// The ping request in its three shapes and the server's answer with the
// session and its commands.
class XmlPingReport : public XMLCommon
{
    Q_OBJECT
public:
    explicit XmlPingReport(QObject* parent = nullptr);

    // Results of parseXml.
    enum Answer {
        Accepted = 0,
        NoResult = -1,
        SessionError = -2
    };

    // Full shape: module versions, the three boxes and the payment (left out
    // when its id is 0 or it is marked sent). Each returns 1.
    int createXml(QString& body, const Payment& payment, const BanknoteCountList& stacker,
                  const BanknoteCountList& dispenser, const BanknoteCountList& rejects);
    // Session shape: the session id instead of the module versions.
    int createXml(QString& body, const Payment& payment, const BanknoteCountList& stacker,
                  const BanknoteCountList& dispenser, const BanknoteCountList& rejects, qlonglong sessionId);
    // Short shape: the session id alone.
    int createXml(QString& body, qlonglong sessionId);

    // The commands come as the server names them: who "server", whom the
    // "Whom" attribute or procwarden when it has none, status 1.
    int parseXml(const QString& answer, qlonglong& sessionId, QList<Command>& commands);

private:
    static void writePayment(QXmlStreamWriter& w, const Payment& payment);
    static void writeBoxesAndPayment(QXmlStreamWriter& w, const Payment& payment, const BanknoteCountList& stacker,
                                     const BanknoteCountList& dispenser, const BanknoteCountList& rejects);
};
