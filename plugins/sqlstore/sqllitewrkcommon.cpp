/*
 * Lets the two enum types travel in queued signals, passes log lines on as a signal, and on
 * destruction closes and removes whichever connections of allConnections() are registered.
 */
#include "sqllitewrkcommon.h"

#include "sqlstoreconstants.h"

#include <QMetaType>
#include <QSqlDatabase>

sqlliteWrkCommon::sqlliteWrkCommon(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<CcMsgType>("CcMsgType");
    qRegisterMetaType<EventSender>("EventSender");
}

sqlliteWrkCommon::~sqlliteWrkCommon()
{
    for (const QString& name : SqlStore::allConnections()) {
        if (QSqlDatabase::contains(name)) {
            // The handle is a temporary, gone before removeDatabase() runs, which wants no handle
            // left; false stops database() from opening a closed connection.
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

int sqlliteWrkCommon::pluginType()
{
    return PluginsInterface::Database;
}

void sqlliteWrkCommon::writeToLog(const QString& text, CcMsgType type)
{
    emit logMessage(text, type);
}
