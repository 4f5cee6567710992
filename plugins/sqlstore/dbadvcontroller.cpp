#include "dbadvcontroller.h"

#include "sqlstoreconstants.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const char* const InsertAdvTran =
    "INSERT INTO advTran (createDate,state,data) VALUES (DATETIME(),:state,:data);";
}

int DbAdvController::addAdvTran(const AdvTran& tran)
{
    QSqlQuery q(QSqlDatabase::database(SqlStore::AdvertDb));
    q.prepare(QLatin1String(InsertAdvTran));
    q.bindValue(QStringLiteral(":state"), tran.state);
    q.bindValue(QStringLiteral(":data"), tran.data);
    if (!q.exec()) {
        writeToLog(QStringLiteral("addAdvTran error") + q.lastError().text(), CcDebug);
        return -1;
    }
    return 0;
}
