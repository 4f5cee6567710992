/*
 * Appends one advert show to advTran on the advert connection, lets SQLite stamp the creation
 * time, and reports success or failure under one operation name.
 */
#include "dbadvcontroller.h"

#include "sqlstoreconstants.h"
#include "writefailures.h"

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
    // Bound values keep quotes in the data from changing the statement.
    q.prepare(QLatin1String(InsertAdvTran));
    q.bindValue(QStringLiteral(":state"), tran.state);
    q.bindValue(QStringLiteral(":data"), tran.data);
    if (!q.exec()) {
        SqlStore::writeFailed(this, QStringLiteral("addAdvTran"), QStringLiteral("addAdvTran error") + q.lastError().text());
        return -1;
    }
    SqlStore::writeDone(QStringLiteral("addAdvTran"));
    return 0;
}
