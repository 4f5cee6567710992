#pragma once

#include "xmlcommon.h"

#include <common/moneytransfer.h>

#include <QList>

// The money transfers and the question for the server's last one.
class XmlTransferReport : public XMLCommon
{
    Q_OBJECT
public:
    explicit XmlTransferReport(QObject* parent = nullptr);

    int createLastTransferXml(QString& body);
    // 1 when "LastTransferResult" was found (ServerId, ClientId and PostDate
    // read where present), -1 without it.
    int parseLastTransferXml(const QString& answer, MoneyTransfer& transfer);
    int createXml(QString& body, const QList<MoneyTransfer>& transfers);
    // 1 with (ClientId, ServerId) per child of "Transfers" in "TransferResult", else -1.
    int parseXml(const QString& answer, QList<qlonglong>& ids, QList<qlonglong>& serverIds);

private:
    static void appendTransfer(QXmlStreamWriter& w, const MoneyTransfer& transfer);
};
