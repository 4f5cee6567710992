#pragma once

#include "dbadvcontroller.h"
#include "dbenccontroller.h"
#include "dbhwcontroller.h"
#include "dbmoncontroller.h"
#include "dbpaycontroller.h"
#include "dbutils.h"

#include <common/ccmsgtype.h>
#include <common/pluginsinterface.h>

#include <QObject>

// Root object of the database plug-in: one controller base per database
// interface, all sharing the virtual AbstractDbAccess and its writeToLog.
// Each base is found by its class name and by its interface id (the
// Q_INTERFACES list); DbPayController and DbEncController are the payment
// and cash stores.
class sqlliteWrkCommon : public QObject,
                         public DbAdvController,
                         public DbEncController,
                         public DbHWController,
                         public DbMonController,
                         public DbPayController,
                         public DbUtils,
                         public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "sqlstore.json")
    Q_INTERFACES(AbstractDbAdv AbstractDbEnc AbstractDbHW AbstractDbMon AbstractDbPay AbstractDbUtil PluginsInterface)

public:
    explicit sqlliteWrkCommon(QObject* parent = nullptr);
    ~sqlliteWrkCommon() override;

    int pluginType() override;
    void writeToLog(const QString& text, CcMsgType type) override;

signals:
    void logMessage(const QString& text, CcMsgType type = CcDebug);
};
