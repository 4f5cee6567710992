#include "handlerwork.h"

#include "paygateconstants.h"
#include "vornyhandler.h"

#include <common/settings.h>
#include <dbinterfaces/abstractdbmon.h>
#include <dbinterfaces/abstractdbpay.h>

#include <QDateTime>

HandlerWork::HandlerWork(VornyHandler* h) : QObject(h), handler(h)
{
}

AbstractDbPay* HandlerWork::dbPay() const
{
    QObject* db = handler->dbPlugin();
    return db ? static_cast<AbstractDbPay*>(db->qt_metacast(AbstractDbPay_iid)) : nullptr;
}

AbstractDbMon* HandlerWork::dbMon() const
{
    QObject* db = handler->dbPlugin();
    return db ? static_cast<AbstractDbMon*>(db->qt_metacast(AbstractDbMon_iid)) : nullptr;
}

AbstractDbHW* HandlerWork::dbHw() const
{
    QObject* db = handler->dbPlugin();
    return db ? static_cast<AbstractDbHW*>(db->qt_metacast(AbstractDbHW_iid)) : nullptr;
}

void HandlerWork::setGateStatus(const QString& error, bool ready, const QString& description)
{
    handler->setGateStatus(error, ready, description);
}

QString HandlerWork::timeStamp()
{
    return QDateTime::currentDateTime().toString(QLatin1String(PaygateConstants::TimeStampFormat));
}
