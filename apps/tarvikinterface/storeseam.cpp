#include "storeseam.h"

#include <dbinterfaces/abstractdbaccess.h>
#include <dbinterfaces/abstractdbutil.h>

#include <QRegularExpression>

namespace {

const char* const StaticDb = "static.dat";
const char* const BaseDb = "base.dat";

// A catalogue provider is active when its flag is set.
const char* const CountActiveProviders = "SELECT COUNT(*) AS n FROM [provider] WHERE active<>0";
const char* const SelectBox = "SELECT boxId FROM [noteBox] WHERE boxId=%1";
// Every value is a number or an enumeration key of the kiosk's own table.
const char* const InsertBox =
    "INSERT OR REPLACE INTO [noteBox] (boxId, boxType, number, name, [group], isLoad, isUnload, isStack, isDispense) "
    "VALUES (%1, '%2', %3, '%4', '%5', %6, %7, %8, %9)";

AbstractDbUtil* util(AbstractDbAccess* db)
{
    return dynamic_cast<AbstractDbUtil*>(db);
}

int firstNumber(const QString& rows)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("=\"(-?\\d+)\"")).match(rows);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

namespace StoreSeam {

bool hasStores(AbstractDbAccess*)
{
    return true;
}

int activeProviderCount(AbstractDbAccess* db)
{
    AbstractDbUtil* u = util(db);
    if (!u)
        return 0;
    QString rows;
    if (u->selectQuery(QLatin1String(CountActiveProviders), rows, QLatin1String(StaticDb)) != QLatin1String("Ok"))
        return 0;
    return firstNumber(rows);
}

void setDemoMode(AbstractDbAccess*, bool)
{
}

GroupList groupList(AbstractDbAccess*)
{
    return GroupList();
}

int registerCassette(AbstractDbAccess* db, const CassetteDescription& box)
{
    AbstractDbUtil* u = util(db);
    if (!u)
        return -1;
    QString rows;
    if (u->selectQuery(QString::fromLatin1(SelectBox).arg(box.id), rows, QLatin1String(BaseDb)) != QLatin1String("Ok"))
        return -1;
    if (firstNumber(rows) > 0)
        return box.id;
    const QString sql = QString::fromLatin1(InsertBox)
                            .arg(box.id)
                            .arg(CassetteDescription::boxTypeName(box.boxType))
                            .arg(box.number)
                            .arg(MoneyTransfer::targetName(box.name))
                            .arg(CassetteDescription::groupName(box.group))
                            .arg(int(box.isLoad))
                            .arg(int(box.isUnload))
                            .arg(int(box.isStack))
                            .arg(int(box.isDispense));
    const QString result = u->execQuery(sql, QLatin1String(BaseDb));
    if (result != QLatin1String("Ok")) {
        db->writeToLog(QStringLiteral("registerCassette error: ") + result, CcDebug);
        return -1;
    }
    return box.id;
}

BanknoteCountList banknoteBoxState(AbstractDbAccess*, int)
{
    return BanknoteCountList();
}

void registerCorrection(AbstractDbAccess*, int, const BanknoteCountList&, int)
{
}

} // namespace StoreSeam
