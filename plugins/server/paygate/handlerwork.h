#pragma once

#include <common/ccmsgtype.h>
#include <common/command.h>
#include <dbinterfaces/abstractdbhw.h>

#include <QObject>
#include <QString>

class AbstractDbHW;
class AbstractDbMon;
class AbstractDbPay;
class VornyHandler;

// Base of the gateway handler's workers: they reach the database, the
// transport, the blocker, the request builder and the reply parser through
// the handler, and take a database interface each time they need one.
class HandlerWork : public QObject
{
    Q_OBJECT
public:
    explicit HandlerWork(VornyHandler* handler);

signals:
    void writeToLog(QString text, CcMsgType type);
    void writeToLog(QString text);
    void logToSplash(QString text);
    void addEvent(qlonglong eventCode, QString data, EventSender source);

protected:
    AbstractDbPay* dbPay() const;
    AbstractDbMon* dbMon() const;
    AbstractDbHW* dbHw() const;
    void log(const QString& text) { emit writeToLog(text); }
    // The "gate" row of the device states (VornyHandler::setGateStatus).
    void setGateStatus(const QString& error, bool ready, const QString& description);
    static QString reasonOf(int type) { return Command::typeName(type); }
    static QString timeStamp();

    VornyHandler* handler;
};
