#pragma once

#include "dbadvcontroller.h"
#include "dbhwcontroller.h"
#include "dbmoncontroller.h"
#include "dbutils.h"

#include <common/ccmsgtype.h>
#include <common/pluginsinterface.h>

#include <QObject>

// Root object of the database plug-in: one controller base per database
// interface, all sharing the virtual AbstractDbAccess and its writeToLog.
// The payment store (DbPayController, AbstractDbPay) and the cash store
// (DbEncController, AbstractDbEnc) join as bases in the order
// QObject, DbAdvController, DbEncController, DbHWController, DbMonController,
// DbPayController, DbUtils, PluginsInterface, each with its Q_INTERFACES entry.
class sqlliteWrkCommon : public QObject,
                         public DbAdvController,
                         public DbHWController,
                         public DbMonController,
                         public DbUtils,
                         public PluginsInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PluginsInterface_iid FILE "sqlstore.json")
    Q_INTERFACES(AbstractDbAdv AbstractDbHW AbstractDbMon AbstractDbUtil PluginsInterface)

public:
    explicit sqlliteWrkCommon(QObject* parent = nullptr);
    ~sqlliteWrkCommon() override;

    int pluginType() override;
    void writeToLog(const QString& text, CcMsgType type) override;

signals:
    void logMessage(const QString& text, CcMsgType type = CcDebug);
};
