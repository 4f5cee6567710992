/*
 * Reads and writes the CommandQueue table: a command is added with status 1, looked up by
 * addressee, type or id, marked as taken, and later given a report and a reported mark. The
 * lookups change nothing, so a caller that wants a row for itself goes on to takeCommand, whose
 * update decides whether the row was still open. A taken row becomes due again after a period, so
 * one left unfinished is offered once more. The statements stand together at the top, and their
 * column positions are tied to the readers below.
 */
#include "dbmoncontroller.h"

#include "dbtime.h"
#include "sqlstoreconstants.h"
#include "writefailures.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace SqlStore;

namespace {

// A row is due when new, or taken longer ago than the period %1 (minutes),
// or taken at a time more than the period after now: the clock was set back.
#define DueRow \
    "(status=1 OR (status=2 AND (stateUpdate<datetime('now','-%1 minutes') " \
    "OR stateUpdate>datetime('now','+%1 minutes'))))"
// Columns 6 and 7 of a selected row: whether its take lies ahead of the clock, and when it was.
#define AheadColumns ",(status=2 AND stateUpdate>datetime('now','+%1 minutes')),stateUpdate "

// Both dates come from the database clock, UTC to the second, so a new row starts with postDate
// equal to stateUpdate. The reported column is not named and gets the table's default.
const char* const InsertCommand =
    "INSERT INTO CommandQueue (id,params,type,runOrder,postDate,stateUpdate,status,who,whom,report) "
    "VALUES (:id,:params,:type,:runOrder,DATETIME(),DATETIME(),:status,:who,:whom,:report);";
const char* const SetOldCommandToError =
    "update CommandQueue set status=%1 where lower(who)='settings' and status<>3 "
    "and lower(whom)='tarvikgate'";
// %1 stands here three times, twice in DueRow and once in AheadColumns, and one arg() fills them
// together. With a period of 10, a row taken 11 minutes ago is due, one taken 5 minutes ago is
// not, and one stamped 11 minutes ahead of the clock is due too. This statement lists who before
// whom, unlike the two that readAddressedRow reads.
const char* const SelectCommandForWhom =
    "SELECT id,type,params,who,whom,report" AheadColumns "FROM CommandQueue "
    "WHERE " DueRow " "
    "AND lower(whom)=lower(:whom) LIMIT 1";
// An empty type list gives IN (), which SQLite accepts and which matches no row, so the count then
// rests on the condition with params and %2.
const char* const CountInterfaceCommands =
    "SELECT count(*) FROM CommandQueue "
    "WHERE " DueRow " "
    "AND whom='procwarden' "
    "AND ((params like '%tarvikinterface%' AND type='%2') OR type IN (%3)) "
    "ORDER BY runOrder,postDate";
const char* const SelectCommandByUUID =
    "SELECT id,params,type,runOrder,postDate,stateUpdate,status,who,whom,report,reported "
    "FROM CommandQueue WHERE id=:id";
const char* const SelectCommandForWhomByType =
    "SELECT id,type,params,whom,who,report" AheadColumns "FROM CommandQueue "
    "WHERE " DueRow " "
    "AND lower(whom)=lower(:whom) AND type=:type LIMIT 1";
// The lowest rowid comes first, so the addressee gets the earliest stored of the rows left.
const char* const SelectCommandForWhomOtherThan =
    "SELECT id,type,params,whom,who,report" AheadColumns "FROM CommandQueue "
    "WHERE " DueRow " "
    "AND lower(whom)=lower(:whom) AND type NOT IN (%2) ORDER BY rowid LIMIT 1";
// Both stored forms of "not reported" count, the number 0 and the text 'false'. The cast makes the
// driver hand over the report's bytes without turning them into text.
const char* const SelectUnreportedCommands =
    "SELECT id,status,stateUpdate,CAST(report AS BLOB) FROM CommandQueue "
    "WHERE type NOT IN ('GetSessionId','CustomQuery') "
    "AND (reported=0 OR reported='false') AND status IN (3,4)";
const char* const UpdateCommandReport =
    "update CommandQueue SET status=:status, stateUpdate=DATETIME(), report=:report where id=:id";
const char* const UpdateCommandReported =
    "update CommandQueue SET stateUpdate=DATETIME(), reported=:reported where id=:id";
const char* const UpdatePaymentMonitoringSent =
    "UPDATE payTransaction SET monitoringSent=1 WHERE ptId=%1";
// Status must be 1, so a row that was taken is not offered again here, however long ago that was.
const char* const SelectNextCommand =
    "SELECT id,type,params,report FROM CommandQueue "
    "WHERE status=1 AND whom='tarvikinterface' ORDER BY rowid LIMIT 1";
const char* const UpdateCommandState =
    "update CommandQueue SET status=:status, stateUpdate=DATETIME() where id=:id";
// The status test sits in the update itself, so checking and taking are one step and no other
// writer can come between them. A row that has reached another status is left as it is and counts
// as zero rows changed.
const char* const TakeCommand =
    "update CommandQueue SET status=:taken, stateUpdate=DATETIME() where id=:id and status in (:new, :taken)";
const char* const UpdateCommandStateAndParams =
    "update CommandQueue SET status=:status, params=:param, stateUpdate=DATETIME() where id=:id";
const char* const SelectWaitRebootCommand =
    "SELECT id FROM CommandQueue WHERE type=:type AND status=5 LIMIT 1";
const char* const SelectPendingCommand =
    "SELECT id FROM CommandQueue WHERE type=:type AND who=:who AND status IN (1,2) LIMIT 1";
// With params given, a row of this sender matches in any status when its params are the same,
// besides the new and taken ones.
const char* const SelectPendingOrSameParamsCommand =
    "SELECT id FROM CommandQueue WHERE type=:type AND who=:who "
    "AND (status IN (1,2) OR params=:params) LIMIT 1";
// The test on report drops rows with a NULL report too, because a comparison with NULL is not
// true.
const char* const SelectCommandSenders =
    "SELECT who FROM CommandQueue WHERE type=:type AND params=:params AND report<>''";
// Emptying params takes the row out of SelectCommandSenders, which matches on params, while the
// row and its report stay.
const char* const ClearCommandSender =
    "update CommandQueue SET params='', stateUpdate=DATETIME() WHERE type=:type AND who=:who AND params=:params";

// Command kinds the statements name by number.
const int ProcessCommand = 0;
const int SuspendCommand = 12;
const int WaitRebootCommand = 13;
// The type getNextCommand starts from, so an answer with this type and an empty id means that no
// row was read.
const int EmptyCommand = 40;

// Looks the connection up by name at each call and opens it if it is not open yet. Qt allows a
// connection to be used just in the thread that created it.
QSqlDatabase commandDb()
{
    return QSqlDatabase::database(CommandDb);
}

// Turns two types named A and B into 'A','B' for an IN list, and an empty list into an empty text.
// The names go into the statement unbound, so a type name must not contain a quote.
QString quotedTypeList(const QList<int>& types)
{
    QStringList names;
    for (int t : types)
        names << QLatin1Char('\'') + Command::typeName(t) + QLatin1Char('\'');
    return names.join(QLatin1Char(','));
}

// A row of id, type, params, whom, who, report.
void readAddressedRow(const QSqlQuery& q, Command& cmd)
{
    // The positions follow the two statements that select whom before who. Both names are lowered,
    // so callers can compare them without regard to the stored case.
    cmd.id = q.value(0).toString();
    cmd.type = Command::typeFromName(q.value(1).toString());
    cmd.params = q.value(2).toString();
    cmd.whom = q.value(3).toString().toLower();
    cmd.who = q.value(4).toString().toLower();
    cmd.report = q.value(5).toString();
}

} // namespace

// Needs q on a row of a statement with AheadColumns, and cmd.id already read from it. The due rule
// can offer such a row at one poll after another until it is taken anew, so the id is remembered
// and the warning comes once per id for the life of this object.
void DbMonController::noteTakenAhead(const QSqlQuery& q, const Command& cmd)
{
    if (!q.value(6).toBool() || m_aheadLogged.contains(cmd.id))
        return;
    m_aheadLogged.insert(cmd.id);
    writeToLog(QStringLiteral("clock set back: command %1 {%2} taken at %3, later than now: due from now")
                   .arg(Command::typeName(cmd.type), cmd.id, q.value(7).toString()),
               CcWarning);
}

// Fills in cmd for the caller as well: a new id when it had none, and status 1 whatever it held.
// runOrder is stored as 0, not taken from cmd, and an empty report is stored as NULL.
int DbMonController::addCommand(Command& cmd)
{
    if (cmd.id.isEmpty())
        cmd.id = Command::newId();
    cmd.status = 1;
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(InsertCommand));
    q.bindValue(QStringLiteral(":id"), cmd.id);
    q.bindValue(QStringLiteral(":params"), cmd.params);
    q.bindValue(QStringLiteral(":type"), Command::typeName(cmd.type));
    q.bindValue(QStringLiteral(":runOrder"), 0);
    q.bindValue(QStringLiteral(":status"), cmd.status);
    q.bindValue(QStringLiteral(":who"), cmd.who);
    q.bindValue(QStringLiteral(":whom"), cmd.whom);
    // A report given with the command is written with the row, so no reader
    // sees the row without it (a suspend would read as a resume).
    q.bindValue(QStringLiteral(":report"), cmd.report.isEmpty() ? QVariant(QVariant::String) : QVariant(cmd.report));
    return q.exec() ? 0 : -1; // a refused duplicate id is an answer, not a fault
}

// Sets status 4 on the matching rows that are not at 3. stateUpdate stays as it was.
int DbMonController::setOldCommandToError()
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    if (!q.exec(QString::fromLatin1(SetOldCommandToError).arg(4))) {
        writeFailed(this, QStringLiteral("setOldCommandToError"),
                    QStringLiteral("setOldCommandToError error: ") + q.lastError().text());
        return -1;
    }
    writeDone(QStringLiteral("setOldCommandToError"));
    return 0;
}

// Reads whom from cmd and, when a row is found, overwrites id, type, params, who, whom and report;
// the type passed in is not a filter. Returns 1 for a row and -1 both for none and for a failed
// query. The row's status is not changed here.
int DbMonController::getCommandForWhom(Command& cmd)
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(SelectCommandForWhom).arg(RetakeMinutes));
    q.bindValue(QStringLiteral(":whom"), cmd.whom);
    if (!q.exec() || !q.next())
        return -1;
    cmd.id = q.value(0).toString();
    cmd.type = Command::typeFromName(q.value(1).toString());
    cmd.params = q.value(2).toString();
    cmd.who = q.value(3).toString().toLower();
    cmd.whom = q.value(4).toString().toLower();
    cmd.report = q.value(5).toString();
    noteTakenAhead(q, cmd);
    return 1;
}

int DbMonController::getInterfaceCommandCount(int& count, const QList<int>& types)
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    // The number is filled first, then both texts in one pass, so a percent sign in the first text
    // is not taken for a marker of the second. The percent signs of the LIKE pattern are no
    // markers, as no digit follows them.
    const QString sql = QString::fromLatin1(CountInterfaceCommands)
                            .arg(RetakeByTypeMinutes)
                            .arg(Command::typeName(ProcessCommand), quotedTypeList(types));
    if (!q.exec(sql) || !q.next())
        return -1;
    count = q.value(0).toInt();
    return 1;
}

// An id that is not in the table gives -1 like a failed query, but just the failure is logged. who
// and whom keep their stored case here, and runOrder is set to 0 rather than read.
int DbMonController::getCommandByUUID(const QString& id, Command& out)
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(SelectCommandByUUID));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getCommandByUUID error: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    if (!q.next())
        return -1;
    out.id = id;
    out.params = q.value(1).toString();
    out.type = Command::typeFromName(q.value(2).toString());
    out.runOrder = 0;
    out.postDate = dbTime(q.value(4));
    out.stateUpdate = dbTime(q.value(5));
    out.status = q.value(6).toInt();
    out.who = q.value(7).toString();
    out.whom = q.value(8).toString();
    out.body.clear();
    out.report = q.value(9).toString();
    return 0;
}

// Takes the addressee and the type from cmd. Success is 0 here, where getCommandForWhom answers 1;
// an empty addressee is refused before the database is asked.
int DbMonController::getCommandForWhomByType(Command& cmd)
{
    if (cmd.whom.isEmpty())
        return -1;
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(SelectCommandForWhomByType).arg(RetakeByTypeMinutes));
    q.bindValue(QStringLiteral(":whom"), cmd.whom);
    q.bindValue(QStringLiteral(":type"), Command::typeName(cmd.type));
    if (!q.exec() || !q.next())
        return -1;
    readAddressedRow(q, cmd);
    noteTakenAhead(q, cmd);
    return 0;
}

// An empty type list is refused, since NOT IN () would exclude nothing and offer the addressee
// commands of every type.
int DbMonController::getCommandForWhomOtherThan(Command& cmd, const QList<int>& types)
{
    if (cmd.whom.isEmpty() || types.isEmpty())
        return -1;
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(SelectCommandForWhomOtherThan).arg(RetakeByTypeMinutes).arg(quotedTypeList(types)));
    q.bindValue(QStringLiteral(":whom"), cmd.whom);
    if (!q.exec() || !q.next())
        return -1;
    // Must come before noteTakenAhead, which uses cmd.id and cmd.type.
    readAddressedRow(q, cmd);
    noteTakenAhead(q, cmd);
    return 0;
}

int DbMonController::getUnreportedCommands(QList<Command>& out)
{
    // The report's stored bytes, decoded here in one pass, where the
    // driver's text read converts a large report twice.
    return readUnreportedCommands(out, [](Command& c, const QByteArray& report) {
        // A NULL report gives a null string. The size is passed along, so bytes after a zero byte
        // are kept.
        c.report = report.isNull() ? QString() : QString::fromUtf8(report.constData(), report.size());
    });
}

// Both lists grow by one per row in the same order, so reports[i] belongs to out[i] if the caller
// passes lists of equal length. The report field of the commands is left unset.
int DbMonController::getUnreportedCommandReports(QList<Command>& out, QList<QByteArray>& reports)
{
    return readUnreportedCommands(out, [&reports](Command&, const QByteArray& report) { reports.append(report); });
}

int DbMonController::readUnreportedCommands(QList<Command>& out,
                                            const std::function<void(Command&, const QByteArray&)>& takeReport)
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(SelectUnreportedCommands)))
        return -1;
    while (q.next()) {
        Command c;
        c.id = q.value(0).toString();
        c.status = q.value(1).toInt();
        c.stateUpdate = dbTime(q.value(2));
        // Called before the append, as the list stores a copy: a report put into c afterwards
        // would not reach it.
        takeReport(c, q.value(3).toByteArray());
        out.append(c);
    }
    // Counts the whole list, so entries the caller already had in it are included. No matching row
    // adds nothing; a failed query gives -1.
    return out.size();
}

// 0 means that the statement ran, also when no row has this id.
int DbMonController::setCommandReport(const Command& cmd, int status)
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(UpdateCommandReport));
    q.bindValue(QStringLiteral(":status"), status);
    q.bindValue(QStringLiteral(":report"), cmd.report);
    q.bindValue(QStringLiteral(":id"), cmd.id);
    return q.exec() ? 0 : -1;
}

// Writes 1 or 0, and 0 is one of the forms the unreported query looks for. stateUpdate is stamped
// as well.
int DbMonController::setCommandReported(const QString& id, bool reported)
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(UpdateCommandReported));
    q.bindValue(QStringLiteral(":reported"), reported ? 1 : 0);
    q.bindValue(QStringLiteral(":id"), id);
    return q.exec() ? 0 : -1;
}

// Works on the payment table in BaseDb, not on the queue, and answers 1 for success where the
// setters above answer 0. The id is a number, so it can go into the text unbound.
int DbMonController::setPaymentMonitoringSent(qlonglong ptId)
{
    QSqlQuery q(QSqlDatabase::database(BaseDb));
    return q.exec(QString::fromLatin1(UpdatePaymentMonitoringSent).arg(ptId)) ? 1 : -1;
}

// who and whom are not filled. Reading does not take the row, so a second call can return the same
// one until its status changes.
Command DbMonController::getNextCommand()
{
    Command cmd;
    cmd.type = static_cast<Command::CommandId>(EmptyCommand);
    cmd.runOrder = 0;
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(SelectNextCommand))) {
        writeToLog(QStringLiteral("getNextCommand error: ") + q.lastError().text(), CcDebug);
        return cmd;
    }
    if (q.next()) {
        cmd.id = q.value(0).toString();
        cmd.type = Command::typeFromName(q.value(1).toString());
        cmd.params = q.value(2).toString();
        cmd.report = q.value(3).toString();
    }
    return cmd;
}

// Common end of the three state writers; q comes in prepared and bound. Failure and success are
// filed under one name for all three.
static bool runStateUpdate(AbstractDbAccess* log, QSqlQuery& q, const QString& id, int status)
{
    if (!q.exec()) {
        writeFailed(log, QStringLiteral("changeCommandState"), QStringLiteral("changeCommandState error: ") + q.lastError().text());
        return false;
    }
    writeDone(QStringLiteral("changeCommandState"));
    log->writeToLog(QStringLiteral("status=%1 commandId=%2").arg(status).arg(id), CcDebug);
    return true;
}

bool DbMonController::changeCommandState(const QString& id, int status)
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(UpdateCommandState));
    q.bindValue(QStringLiteral(":status"), status);
    q.bindValue(QStringLiteral(":id"), id);
    return runStateUpdate(this, q, id, status);
}

// A row in another status, or none with this id, changes zero rows and gives false. Taking a row
// already taken succeeds and stamps stateUpdate anew, which starts its period again.
bool DbMonController::takeCommand(const QString& id)
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(TakeCommand));
    q.bindValue(QStringLiteral(":taken"), int(CommandTaken));
    q.bindValue(QStringLiteral(":new"), int(CommandNew));
    q.bindValue(QStringLiteral(":id"), id);
    return runStateUpdate(this, q, id, CommandTaken) && q.numRowsAffected() == 1;
}

QString DbMonController::getWaitRebootCommandId()
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(SelectWaitRebootCommand));
    q.bindValue(QStringLiteral(":type"), Command::typeName(WaitRebootCommand));
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

// Picks the statement by whether params is empty, and binds :params just for the one that has the
// marker. An empty answer stands for no match and for a failed query alike.
QString DbMonController::findPendingCommandId(const QString& who, const QString& params)
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(params.isEmpty() ? SelectPendingCommand : SelectPendingOrSameParamsCommand));
    q.bindValue(QStringLiteral(":type"), Command::typeName(SuspendCommand));
    q.bindValue(QStringLiteral(":who"), who);
    if (!params.isEmpty())
        q.bindValue(QStringLiteral(":params"), params);
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

// One entry per row, so a sender with two matching rows appears twice. A failed query gives the
// empty list too.
QStringList DbMonController::getCommandSender(const QString& params)
{
    QStringList senders;
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(SelectCommandSenders));
    q.bindValue(QStringLiteral(":type"), Command::typeName(SuspendCommand));
    q.bindValue(QStringLiteral(":params"), params);
    if (!q.exec())
        return senders;
    while (q.next())
        senders << q.value(0).toString();
    return senders;
}

// Also replaces params, in the same update, so no reader sees the new status with the old params.
bool DbMonController::changeCommandState(const QString& id, int status, const QString& params)
{
    QSqlQuery q(commandDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(UpdateCommandStateAndParams));
    q.bindValue(QStringLiteral(":status"), status);
    q.bindValue(QStringLiteral(":param"), params);
    q.bindValue(QStringLiteral(":id"), id);
    return runStateUpdate(this, q, id, status);
}

// True also when no row matched; false is a failed statement.
bool DbMonController::clearCommandSender(const QString& who, const QString& params)
{
    QSqlQuery q(commandDb());
    q.prepare(QLatin1String(ClearCommandSender));
    q.bindValue(QStringLiteral(":type"), Command::typeName(SuspendCommand));
    q.bindValue(QStringLiteral(":who"), who);
    q.bindValue(QStringLiteral(":params"), params);
    if (!q.exec()) {
        writeToLog(QStringLiteral("clearCommandSender error: ") + q.lastError().text(), CcDebug);
        return false;
    }
    return true;
}
