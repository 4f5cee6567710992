/*
 * Declares the parser that turns a gateway's XML reply text into typed records, one public method
 * per kind of reply. A caller passes the text and its own output objects by reference;
 * parseResponseResult() fills a ReplyResult alone, while the others pair it with the data asked
 * for. Log text leaves through the writeToLog signals.
 */
#pragma once

#include <common/ccmsgtype.h>
#include <common/commission.h>
#include <common/group.h>
#include <common/provider.h>
#include <common/providerpins.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QList>
#include <QObject>
#include <QString>

class QDomNode;

// The result element of a reply.
struct ReplyResult
{
    QString code;
    QString fatal;
    QString desc;
};

// The init reply.
struct InitData
{
    QString agentName;
    QString personId;
    QString personName;
    QString point;
    QString phone;
    QString email;
    // Read it together with maxIdValid: a fresh record holds 0 with the flag true, so 0 alone does
    // not mark a bad value.
    quint64 maxId = 0;
    DealerBalance balance;
    bool maxIdValid = true;   // false when the maxId text was no number or above the bound
    QString maxIdText;
};

// Turns the gateway's reply documents into records. It only reads: what a
// result code means is the caller's business.
class XmlParseResponse : public QObject
{
    Q_OBJECT
public:
    XmlParseResponse() : QObject(nullptr) {}

    bool parseResponseResult(const QString& reply, ReplyResult& out);
    bool parseBalanceQuery(const QString& reply, DealerBalance& out, ReplyResult& result);
    // A qint8 can carry more than two outcomes, unlike the bool of its neighbours, so a plain
    // truth test would lump all non-zero values together.
    qint8 parseUpdateInit(const QString& reply, InitData& out, ReplyResult& result);
    bool parseCommissionsQuery(const QString& reply, QList<Commission>& out, ReplyResult& result);
    qint8 parseUpdateChangeRate(const QString& reply, QList<ChangeRate>& out, ReplyResult& result);
    bool parsePaymentsQuery(const QString& reply, QList<PaymentTag>& out, ReplyResult& result);
    bool parsePinNominalsQuery(const QString& reply, ProviderPins& out, ReplyResult& result);
    bool parseProvidersList(const QString& reply, QList<Provider>& providers, QList<Group>& groups,
                            ReplyResult& result);

signals:
    // Overloaded, so a pointer-to-member connect has to pick one with qOverload.
    void writeToLog(QString error, CcMsgType type);
    void writeToLog(QString error);

private:
    bool parseResultElement(const QDomNode& node, QString& code, QString& fatal, QString& desc);
    bool parsePaymentElement(const QDomNode& node, PaymentTag& out);
    bool parsePaymentState(const QDomNode& node, int& stateId, QString& type, QString& desc);
    bool readResult(const QString& reply, class QDomDocument& doc, ReplyResult& result);
    // Being static, it has no object to emit writeToLog from.
    static Group parseGroup(const class QDomElement& e);
    static Provider parseProvider(const class QDomElement& e);
};
