#pragma once

#include "xmlcommon.h"

// The question for the server's last encashment of this kiosk, and its answer.
class XmlLastEncashment : public XMLCommon
{
    Q_OBJECT
public:
    explicit XmlLastEncashment(QObject* parent = nullptr);

    int createXml(QString& body);
    // True when "LastEncashmentResult" was found; its direct children
    // ServerId, ClientId, MinPtId and MaxPtId fill what they hold.
    bool parseXml(const QString& answer, QString& clientId, QString& serverId, qlonglong& minPtId, qlonglong& maxPtId);
};
