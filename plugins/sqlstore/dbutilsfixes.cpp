// One-time data fixes that bring data of older versions into the current
// model of base.dat. Each runs once per file: its row in oneTimeRunFunctions
// records that it ran. Check, work and record run in one BEGIN IMMEDIATE
// transaction, so two programs connecting at once cannot both run a fix; the
// fixes' own transactions are savepoints inside it.
#include "dbutils.h"

#include "sqlstoreconstants.h"

#include <common/banknote.h>
#include <common/cassettedescription.h>
#include <common/enumnames.h>
#include <common/moneytransfer.h>
#include <common/settings.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

using namespace SqlStore;

namespace {

// These names are the keys in oneTimeRunFunctions, and most of them also name the savepoint of
// their fix. A file that already ran a fix is recognised by this exact text, so a changed name
// makes the fix run again over data it has already converted.
const QLatin1String TransferAcceptedBill("transferAcceptedBill");
const QLatin1String FixBugTransferAcceptedBills("fixBugTransferAcceptedBills");
const QLatin1String FixBug2200("fixBug2200");
const QLatin1String TransferEncashmentNotes("transferEncashmentNotes");
const QLatin1String TransferToService("transferToService");
const QLatin1String FixNegativeCountInBoxState("fixNegativeCountInBoxState");

// The isOk column is not looked at: a row with isOk=0 counts as done just like a successful one.
const char* const SelectFunctionRecord =
    "SELECT functionName FROM oneTimeRunFunctions WHERE functionName=:name";
const char* const DeleteFunctionRecord = "DELETE FROM oneTimeRunFunctions WHERE functionName=:name";
const char* const InsertFunctionRecord =
    "INSERT INTO oneTimeRunFunctions (functionName, isOk, Result) VALUES (:name, :isOk, :result)";

// transferAcceptedBill
const char* const SelectAcceptedKinds = "SELECT nominal, isCoin FROM acceptedBill GROUP BY isCoin, nominal";
// Looks up the same three values by which the accepted-bill joins find a note kind.
const char* const SelectNoteKind =
    "SELECT noteid FROM notes WHERE name=:name AND nominal=:nominal AND currency=:currency";
// The id is one above the highest present, so an empty table starts at 1.
const char* const InsertNoteKind =
    "INSERT INTO notes (noteid, name, nominal, currency) "
    "VALUES ((SELECT COALESCE(MAX(noteid),0)+1 FROM notes), :name, :nominal, :currency)";
const char* const InsertBoxIfMissing =
    "INSERT OR IGNORE INTO [noteBox] (boxId, boxType, number, name, [group], isLoad, isUnload, isStack, "
    "isDispense) VALUES (:boxId, :boxType, 0, :name, :group, 0, 1, 1, 0)";
// These ids are written as the literals 1 and 2 in the CASE of SelectGroupedAccepted and
// SelectAcceptedOperations. The constants and both statements have to change together.
const int NoteBox = 1;
const int CoinBox = 2;
// A range of 0 and 0 is the mark by which SelectEncashmentsToMigrate picks an encashment. Those
// that already carry a commission keep their range and are passed over, unless it was 0 and 0
// before.
const char* const ResetEncashmentRanges =
    "UPDATE encashment SET startEncNoteOpId=0, endServiceNoteOpId=0  WHERE startPtId<>0 AND endPtId<>0 "
    "AND commission=0";
const char* const SelectNextOperationId = "SELECT COALESCE(MAX(noid),0)+1 from noteOperations";
// max() over an empty table still gives one row, holding NULL. That NULL tells "no encashment at
// all" from "no payment since the last one".
const char* const SelectLastEncashmentEnd = "SELECT max(endPtId) FROM encashment";
// The first half yields closed encashments with the sessions of their first and last payment; one
// whose payments are gone drops out of the join. The second half adds one row with id 0 for the
// current contents, from the first payment after the last encashment to the newest session. Its
// first session is NULL when there is no such payment. Ordering by session makes the new operation
// ids follow time.
const char* const SelectEncashmentsToMigrate =
    " SELECT e.ecid, pts.sesid, pte.sesid, e.endDate FROM [encashment] e, paytransaction pts, "
    "paytransaction pte  WHERE e.startptid=pts.ptid AND e.endptid=pte.ptid        AND "
    "e.startEncNoteOpId=0 AND e.endServiceNoteOpId=0 UNION  SELECT 0,    (SELECT sesId FROM "
    "payTransaction WHERE onlycheck='false' AND ptId>(SELECT max(endPtId) FROM encashment) ORDER BY "
    "ptId LIMIT 1),    (SELECT max(sesId) FROM payTransaction),    DATETIME() ORDER BY pts.sesid";
// Markers: %1 and %2 are the session range, both ends included, %3 the coin name, %4 the note
// name, %5 the currency. A bill without a matching row in noteBox or notes yields nothing here, so
// boxes and kinds must be registered first.
const char* const SelectGroupedAccepted =
    "SELECT nb.boxId, n.noteId, a._count FROM noteBox nb, notes n, (SELECT nominal, isCoin, "
    "count(nominal) as _count   FROM acceptedbill   WHERE sesid BETWEEN %1 AND %2 GROUP BY nominal, "
    "isCoin) a  WHERE  nb.boxId = (CASE WHEN a.isCoin<>0 THEN 2 ELSE 1 END)  AND n.name = (CASE WHEN "
    "a.isCoin<>0 THEN '%3' ELSE '%4' END) AND n.nominal=a.nominal  AND n.currency=%5";
const char* const SelectStoredBoxCount =
    "SELECT [count] FROM noteBoxState WHERE boxid=:box AND noteid=:note AND encashmentId=:enc";
const char* const ReplaceBoxCount =
    "INSERT OR REPLACE INTO noteBoxState (boxid, noteid, [count], encashmentId) VALUES (%1, %2, %3, %4)";
// The same join and markers as SelectGroupedAccepted, but with one row per bill. Both have to
// select the same bills, or the box counts and the operations drift apart.
const char* const SelectAcceptedOperations =
    "SELECT a.acceptedDate, nb.boxId, a.sesid, n.noteId, a.abid  FROM noteBox nb, notes n, (SELECT "
    "nominal, isCoin, acceptedDate, sesid, abid   FROM acceptedbill   WHERE sesid BETWEEN %1 AND %2 "
    "order by abid) a  WHERE  nb.boxId = (CASE WHEN a.isCoin<>0 THEN 2 ELSE 1 END)  AND n.name = (CASE "
    "WHEN a.isCoin<>0 THEN '%3' ELSE '%4' END) AND n.nominal=a.nominal  AND n.currency=%5 ORDER BY a.abid";
// The values are positional: the lists bound in transferAcceptedBill must keep this column order.
const char* const InsertOperations =
    "INSERT INTO noteOperations (noid, postDate, boxid, sesid, toBox, noteId, [count])  VALUES (?, ?, ?, ?, "
    "?, ?, ?)";
const char* const DeleteMigratedBill = "DELETE FROM acceptedBill WHERE abId=?";
// The sum is NULL when no payment matches; the caller reads that as 0.
const char* const SelectEncashmentCommission =
    "SELECT sum(commission) FROM payTransaction  WHERE onlyCheck='false' AND providerId<>'____' AND "
    "sesId BETWEEN %1 AND %2";
const char* const UpdateEncashmentRange =
    "UPDATE encashment SET commission=:commission, startEncNoteOpId=:first, endServiceNoteOpId=:last "
    "WHERE ecId=:ecId";

// fixBugTransferAcceptedBills
const char* const DeleteStrayBoxStates =
    "DELETE FROM [noteBoxState] WHERE [count]=0 OR ([encashmentId] NOT IN (SELECT [ecID] FROM "
    "[encashment]) AND [encashmentId]<>0)";

// fixBug2200: box contents are the sum of what went in minus what came out.
const char* const SelectChainedEncashments =
    "SELECT e1.[ecId], ptStart.sesid+1, ptEnd.sesid  FROM encashment e1, encashment e2,  payTransaction "
    "ptStart, payTransaction ptEnd  WHERE e1.[startPtId] = e2.[endPtId] and "
    "ptStart.[ptId]=e1.startPtId and ptEnd.ptId=e1.endPtId";
// Run before InsertEncashmentBoxState, so that the rebuilt rows replace the stored ones instead of
// joining them.
const char* const DeleteEncashmentBoxState = "DELETE FROM noteBoxState WHERE encashmentId=%1";
// toBox=1 adds and anything else subtracts: 10 notes in and 4 out leave 6. If more went out than
// in, the sum is negative, which is what fixNegativeCountInBoxState sets to 0 later.
const char* const InsertEncashmentBoxState =
    "INSERT INTO noteBoxState (boxid, noteid, [count], encashmentId) SELECT boxid, noteId, "
    "sum(CASE WHEN toBox=1 THEN [count] ELSE -[count] END), %1 FROM noteOperations "
    "WHERE sesid between %2 and %3 GROUP BY boxid, noteId";
// The amount is the same signed sum multiplied by the nominal. startPtId moves off the previous
// encashment's last payment to a payment within or after the first session of the range. The
// markers are first session, last session, encashment id, unlike the insert above, where the id
// comes first.
const char* const UpdateEncashmentAmount =
    "UPDATE encashment SET    amount = (SELECT sum((case when nop.toBox=1 then 1 else -1 "
    "end)*nop.count*n.nominal)              FROM noteOperations nop left join notes n on "
    "nop.[noteId]=n.noteid              WHERE nop.sesid between %1 and %2) , startPtId = (SELECT ptId "
    "from payTransaction WHERE sesid>=%1 and onlycheck='false' LIMIT 1)  WHERE ecId=%3";
// encashmentId 0 stands for what is in the boxes now, not for an encashment.
const char* const DeleteCurrentBoxState = "DELETE FROM noteBoxState WHERE encashmentId=0";
// Without an encashment that ended on a payment every session counts.
const char* const InsertCurrentBoxState =
    "INSERT INTO noteBoxState (boxid, noteid, [count], encashmentId) SELECT boxid, noteId, "
    "sum(CASE WHEN toBox=1 THEN [count] ELSE -[count] END), 0 FROM noteOperations WHERE sesid > "
    "(CASE WHEN (SELECT coalesce(max(endPtId),0) FROM encashment)=0 THEN 0 ELSE (SELECT sesid FROM "
    "paytransaction WHERE ptId = (SELECT coalesce(max(endPtId),0) FROM encashment)) END) GROUP BY boxid, noteId";

// transferEncashmentNotes
const char* const SelectNewestEncashment =
    "SELECT MAX(ecid), collectorId, startEncNoteOpId, endServiceNoteOpId FROM encashment";
// Kinds with a zero count are left out here; they still get an entry if SelectEncashmentSums finds
// operations for them.
const char* const SelectCurrentContents =
    "SELECT nbs.boxid, nbs.noteid, nbs.[count] FROM noteBoxState nbs WHERE nbs.encashmentId=0 AND "
    "nbs.[count]<>0 ORDER BY nbs.boxId, nbs.noteId";
// Session 0 marks the collector's operations, any other session a client's, and toBox gives the
// direction, which makes the four sums. Operations listed in noteTransfer are not counted.
// afterEnc is NULL when the current contents have no row for the pair. The caller reads the result
// by position: 2 to 5 are the sums, 6 is afterEnc.
const char* const SelectEncashmentSums =
    " SELECT op.boxId, op.noteId,          COALESCE(sum( CASE WHEN op.sesid<>0 AND op.toBox=1 THEN "
    "op.count ELSE 0 END) ,0) as clientIns,          COALESCE(sum( CASE WHEN op.sesid<>0 AND "
    "op.toBox=0 THEN op.count ELSE 0 END) ,0) as clientDisp,         COALESCE(sum( CASE WHEN "
    "op.sesid=0 AND op.toBox=1 THEN op.count ELSE 0 END) ,0) as collIns,             COALESCE(sum( "
    "CASE WHEN op.sesid=0 AND op.toBox=0 THEN op.count ELSE 0 END) ,0) as collDisp,            "
    "(SELECT COALESCE(nbs.[count], 0) FROM noteBoxState nbs WHERE nbs.boxid=op.boxId AND "
    "nbs.noteId=op.noteId AND nbs.encashmentId=0) as afterEnc  FROM noteOperations op  WHERE op.noid "
    "BETWEEN %1 AND %2        AND op.noid NOT IN (SELECT insertOpId FROM noteTransfer UNION SELECT "
    "rejectOpId FROM noteTransfer)  GROUP BY op.boxId, op.noteId ORDER BY op.boxId, op.noteId";
// The column is spelled afterEncahment here and in InsertServiceNotes; the two have to stay the
// same.
const char* const InsertEncashmentNotes =
    "INSERT INTO encashmentNotes (encId, collectorId, boxId, noteId, clientInserted, clientDispensed, "
    "collectorInserted, collectorDispensed, afterEncahment)VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)";

// transferToService
const char* const SelectEncashmentSpans =
    "SELECT ecId, startDate, endDate, collectorId, startEncNoteOpId, endServiceNoteOpId  FROM encashment "
    "WHERE ecId >= (SELECT min(encId) FROM [encashmentNotes]) ORDER BY ecId";
// The statement is left open at the end: the caller appends the lower bound and the ordering. A
// report's start date is the postDate of the report with the id just below, or NULL when there is
// none.
const char* const SelectReportSpans =
    "SELECT c.crId, (SELECT postDate FROM tarvikReport WHERE crId=c.crId-1),        c.postDate, "
    "c.collectorId, c.startOpId, c.endOpId FROM tarvikReport c WHERE c.startOpId>=";
const char* const InsertServices =
    "INSERT INTO service (serviceId, startDate, endDate, collectorId, startOpId, endOpId, encId, "
    "tarvikId) VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
// The notes find their service through encId, so the services must be written first. Notes come
// over for those encashment ids that a service still carries after the spans were merged.
const char* const InsertServiceNotes =
    "INSERT INTO serviceNotes (serviceId, boxId, noteId, clientInserted, clientDispensed, "
    "collectorInserted, collectorDispensed, afterService)  SELECT s.[serviceId], e.boxId, e.noteId, "
    "e.clientInserted, e.clientDispensed, e.collectorInserted, e.collectorDispensed, e.afterEncahment  "
    "FROM encashmentNotes e INNER JOIN service s ON e.encId=s.encId ";
const char* const DropEncashmentNotes = "DROP TABLE encashmentNotes";
// Keeps the rows with encashmentId 0, the current contents.
const char* const DeleteClosedBoxStates = "DELETE FROM noteBoxState WHERE encashmentId<>0";
// Run in this order: create, copy, drop, rename. The result is an encashment table with exactly
// the columns listed here, so a column to be kept must appear in the CREATE and in both lists of
// the copy.
const char* const RebuildEncashment[] = {
    "CREATE TABLE [tmp] ([ecId] INTEGER NOT NULL PRIMARY KEY, [amount] DOUBLE NOT NULL DEFAULT (0), "
    "[commission] DOUBLE NOT NULL DEFAULT (0), [startDate] DATETIME, [endDate] DATETIME NOT NULL DEFAULT "
    "(CURRENT_TIMESTAMP), [serverEcId] INTEGER DEFAULT (NULL), [collectorId] INT NOT NULL DEFAULT (0), "
    "[startPtId] INTEGER DEFAULT (0), [endPtId] INTEGER DEFAULT (0), [startEncNoteOpId] BIGINT DEFAULT "
    "(0), [endServiceNoteOpId] BIGINT DEFAULT (0))",
    "INSERT INTO tmp (ecId, amount, commission, startDate, endDate, serverEcId, collectorId, startPtId, "
    "endPtId, startEncNoteOpId, endServiceNoteOpId)  SELECT ecId, amount, commission, startDate, "
    "endDate, serverEcId, collectorId, startPtId, endPtId, startEncNoteOpId, endServiceNoteOpId FROM "
    "encashment",
    "DROP TABLE encashment",
    "ALTER TABLE tmp RENAME TO encashment",
};

// fixNegativeCountInBoxState
const char* const ZeroNegativeCounts = "UPDATE noteBoxState SET [count]=0 WHERE [count]<0";

// The handles share one connection, so whatever the helpers and fixes run through them lands in
// the transaction that runOnce opened.
QSqlDatabase baseDb()
{
    return QSqlDatabase::database(BaseDb);
}

// The query ends with the call, so no statement stays active behind it. On success the error
// string is left untouched and may still hold an earlier text.
bool execOn(QSqlDatabase db, const QString& sql, QString* error = nullptr)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

// A transaction of a fix inside the connect's transaction.
class Savepoint
{
public:
    // A savepoint that could not be opened raises nothing: rollback() then does nothing, and
    // release() returns false with the text in error().
    Savepoint(QSqlDatabase db, const QString& name) : m_db(db), m_name(name)
    {
        m_open = execOn(m_db, QStringLiteral("SAVEPOINT ") + m_name, &m_error);
    }
    // Leaving the scope without release() undoes the work, which is why the fixes can simply
    // return on an error. The destructor runs before runOnce gets the outcome, so the record is
    // written after the undo and survives it.
    ~Savepoint() { rollback(); }
    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    // Released changes are not final yet: they become part of the outer transaction, and the
    // ROLLBACK in runOnce still removes them.
    bool release()
    {
        if (!m_open)
            return false;
        // Cleared before the statement runs, so the destructor does not try to roll back after a
        // release that failed.
        m_open = false;
        return execOn(m_db, QStringLiteral("RELEASE ") + m_name, &m_error);
    }
    void rollback()
    {
        if (!m_open)
            return;
        m_open = false;
        // ROLLBACK TO undoes the changes but leaves the savepoint itself open; the RELEASE after
        // it takes it off the stack.
        execOn(m_db, QStringLiteral("ROLLBACK TO ") + m_name);
        execOn(m_db, QStringLiteral("RELEASE ") + m_name);
    }

private:
    QSqlDatabase m_db;
    QString m_name;
    QString m_error;
    bool m_open = false;
};

// The migration reads no currency from acceptedBill, so the configured currency stands for all
// migrated bills.
int terminalCurrencyId()
{
    return Settings::instance()->getValue<Setting::general>(Setting::general::currencyId).toInt();
}

// A stretch of operation ids, both ends included, that becomes one row of service. It starts out
// from an encashment or from a report; after merging it can stand for several of them.
struct ServiceSpan
{
    qlonglong firstOpId = 0;
    qlonglong lastOpId = 0;
    QVariant start;
    QVariant end;
    int collectorId = 0;
    // 0 in this id or the next means that no source of that sort is part of the span.
    qlonglong encashmentId = 0;
    qlonglong reportId = 0;
};

} // namespace

// What a fix hands back to its frame.
struct FixOutcome
{
    bool record = true;   // false: roll the fix back, record nothing, run again next connect
    // Stored as isOk. With record left true, a false value is still committed as a row, and that
    // row stops later runs.
    bool ok = true;
    QString result;
};

// The work must return a FixOutcome and must not begin or end a transaction itself; it uses
// savepoints for parts it may have to undo. As the template is defined in this source file, it can
// be instantiated from here alone.
template <typename Work>
void DbUtils::runOnce(const QString& name, Work work)
{
    QSqlDatabase db = baseDb();
    // A cheap read first, so a program whose fixes all ran takes no write lock.
    {
        // The block closes this read before the transaction begins. If the read fails, control
        // goes on to the check under the lock.
        QSqlQuery q(db);
        q.prepare(QLatin1String(SelectFunctionRecord));
        q.bindValue(QStringLiteral(":name"), name);
        if (q.exec() && q.next())
            return;
    }
    QString error;
    // Fails when, for instance, another program holds the write lock for too long. Nothing is
    // recorded then, so the fix gets its turn at a later connect.
    if (!execOn(db, QStringLiteral("BEGIN IMMEDIATE"), &error)) {
        writeToLog(QStringLiteral("Error begin oneTimeFunction '%1'. Error: %2").arg(name, error), CcDebug);
        return;
    }
    // Asked again under the write lock: another program may have run the fix between the first
    // read and BEGIN IMMEDIATE.
    if (isOneTimeFunctionDone(name)) {
        // Nothing was changed; the COMMIT just gives the lock back.
        execOn(db, QStringLiteral("COMMIT"));
        return;
    }
    writeToLog(QStringLiteral("Starting oneTimeFunction %1...").arg(name), CcDebug);
    const FixOutcome out = work();
    if (out.record) {
        // saveOneTimeFunctionResult returns nothing, so the next line reads the record back to
        // learn whether it was stored before it commits.
        saveOneTimeFunctionResult(name, out.ok, out.result);
        if (isOneTimeFunctionDone(name) && execOn(db, QStringLiteral("COMMIT"), &error))
            return;
        // Without its record the fix would run again over its own changes.
        writeToLog(QStringLiteral("oneTimeFunction %1 rolled back: its result could not be recorded. %2")
                       .arg(name, error),
                   CcDebug);
    } else {
        writeToLog(QStringLiteral("oneTimeFunction %1 rolled back, it runs again at the next connect: %2")
                       .arg(name, out.result),
                   CcDebug);
    }
    // Also reached when the COMMIT failed. Without it the connection could stay inside the
    // transaction, and the next fix could not begin its own.
    execOn(db, QStringLiteral("ROLLBACK"));
}

// The order matters. transferAcceptedBill fills noteOperations, from which fixBug2200 rebuilds the
// counts and transferEncashmentNotes its sums. transferToService consumes and drops
// encashmentNotes, and the negative counts go last because fixBug2200 can produce them. Each fix
// has its own transaction, so one that fails does not undo those before it.
void DbUtils::runOneTimeFunctions()
{
    transferAcceptedBill();
    fixBugTransferAcceptedBills();
    fixBug2200();
    transferEncashmentNotes();
    transferToService();
    fixNegativeCountInBoxState();
}

bool DbUtils::isOneTimeFunctionDone(const QString& name)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectFunctionRecord));
    q.bindValue(QStringLiteral(":name"), name);
    if (!q.exec()) {
        writeToLog(QStringLiteral("Error find data from [oneTimeRunFunctions] for function '%1'. Error: %2")
                       .arg(name, q.lastError().text()),
                   CcDebug);
        // An unreadable table counts as "not done". Before the work that lets the fix start; after
        // the work it makes runOnce roll everything back.
        return false;
    }
    return q.next();
}

// Replaces the row of that name by deleting and inserting, so it needs the caller's transaction
// around it to be one step. Errors are just logged here; runOnce notices them by looking for the
// row.
void DbUtils::saveOneTimeFunctionResult(const QString& name, bool ok, const QString& result)
{
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(DeleteFunctionRecord));
    q.bindValue(QStringLiteral(":name"), name);
    if (!q.exec()) {
        writeToLog(QStringLiteral("Error delete old data from [oneTimeRunFunctions] for function '%1'. Error: %2")
                       .arg(name, q.lastError().text()),
                   CcDebug);
        return;
    }
    // Written before the COMMIT, so a "rolled back" message can still follow it in the log.
    writeToLog(QStringLiteral("One time function \"%1\" finished %2...")
                   .arg(name, ok ? QStringLiteral("SUCCESS") : QStringLiteral("FAIL")),
               CcDebug);
    // Preparing anew drops the DELETE and its binding, so the name is bound a second time.
    q.prepare(QLatin1String(InsertFunctionRecord));
    q.bindValue(QStringLiteral(":name"), name);
    q.bindValue(QStringLiteral(":isOk"), ok ? 1 : 0);
    q.bindValue(QStringLiteral(":result"), result);
    if (!q.exec()) {
        writeToLog(QStringLiteral("Error insert data to [oneTimeRunFunctions] for function '%1', isOk=%2 and "
                                  "result='%3'. Error: %4")
                       .arg(name)
                       .arg(ok ? 1 : 0)
                       .arg(result, q.lastError().text()),
                   CcDebug);
    }
}

// Turns accepted bills into box operations, one encashment at a time in session order: box counts,
// one operation per bill, emptying of the boxes, removal of the bills, then the encashment's
// commission and operation range. The errors that end the work set record to false, so the whole
// run, the registrations before the savepoint included, is rolled back and tried again.
void DbUtils::transferAcceptedBill()
{
    runOnce(TransferAcceptedBill, [this]() {
        FixOutcome out;
        QSqlDatabase db = baseDb();
        const int currency = terminalCurrencyId();
        // The accepted bills of sessions s1 to s2 joined to their boxes and note kinds.
        const auto acceptedSql = [currency](const char* statement, qlonglong s1, qlonglong s2) {
            // arg() fills the lowest marker left, so this order decides what lands where; the coin
            // name has to come before the note name. The names come from a Banknote with nominal
            // and currency 0 and match the registered kinds as long as name() depends on the type
            // alone.
            return QString::fromLatin1(statement)
                .arg(s1)
                .arg(s2)
                .arg(Banknote(Banknote::Coin, 0, 0).name(), Banknote(Banknote::Note, 0, 0).name())
                .arg(currency);
        };
        const QString fail = QStringLiteral("%1. Error: %2");

        {
            // Must come before the joins: a bill whose kind is missing in notes is in neither
            // result and stays in acceptedBill.
            QSqlQuery kinds(db);
            if (kinds.exec(QLatin1String(SelectAcceptedKinds))) {
                while (kinds.next())
                    registerMigrationNoteKind(kinds.value(0).toDouble(), kinds.value(1).toInt() != 0, currency);
            }
        }

        QString error;
        if (!execOn(db, QLatin1String(ResetEncashmentRanges), &error)) {
            out.record = false;
            out.result = QStringLiteral("reset of the encashment ranges failed: ") + error;
            return out;
        }
        writeToLog(QStringLiteral("Start transfer data from [acceptedBill] to [noteOperations]"), CcDebug);

        // The joins need both rows in noteBox as well, even if there are just notes or just coins.
        registerMigrationBox(NoteBox, MoneyTransfer::ValidatorStacker, CassetteDescription::ValidatorStacker);
        registerMigrationBox(CoinBox, MoneyTransfer::CoinStacker, CassetteDescription::CoinAcceptorStacker);

        // Ids are handed out here and not by the database, so that the range of an encashment is
        // known. The write lock of the transaction keeps other programs from taking the same ids
        // meanwhile.
        qlonglong nextId = 1;
        {
            QSqlQuery q(db);
            if (q.exec(QLatin1String(SelectNextOperationId)) && q.next())
                nextId = q.value(0).toLongLong();
        }
        writeToLog(QStringLiteral("Start operationsId = %1").arg(nextId), CcDebug);

        Savepoint sp(db, TransferAcceptedBill);
        QStringList done;

        // Sessions s1 to s2, both included. ecId 0 is the current contents, which have no
        // encashment yet.
        struct Encashment { qlonglong ecId; qlonglong s1; qlonglong s2; QVariant end; };
        QList<Encashment> encashments;
        bool currentWithoutPayment = false;
        {
            QSqlQuery q(db);
            if (!q.exec(QLatin1String(SelectEncashmentsToMigrate))) {
                out.record = false;
                out.result = fail.arg(QStringLiteral("Error select encashments"), q.lastError().text());
                return out;
            }
            while (q.next()) {
                encashments.append({ q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                     q.value(3) });
                // toLongLong() has already turned a NULL session into 0, so the difference has to
                // be asked of the value itself.
                if (encashments.last().ecId == 0)
                    currentWithoutPayment = q.value(1).isNull();
            }
        }
        // No payment after the last encashment: the current contents have no
        // session. Read as 0, the missing first session would make them take
        // every session, the encashments' bills included.
        if (currentWithoutPayment) {
            // With an earlier encashment the range is made empty: for s2=40, s1 becomes 41, and
            // BETWEEN 41 AND 40 matches nothing. Without any encashment s1 stays 0, and all
            // sessions rightly belong to the current contents.
            QSqlQuery q(db);
            if (q.exec(QLatin1String(SelectLastEncashmentEnd)) && q.next() && !q.value(0).isNull()) {
                for (Encashment& e : encashments) {
                    if (e.ecId == 0)
                        e.s1 = e.s2 + 1;
                }
            }
        }

        for (const Encashment& e : encashments) {
            // Start of this encashment's id range. With nextId at 101 and three bills of two
            // kinds, the bills get 101 to 103 and the emptying 104 and 105; the range is 101 to
            // 105 and the next encashment starts at 106.
            const qlonglong firstId = nextId;
            writeToLog(QStringLiteral("Update encashment with id=%1 startSesId=%2 endSesId=%3")
                           .arg(e.ecId)
                           .arg(e.s1)
                           .arg(e.s2),
                       CcDebug);

            struct Group { int box; int note; int count; };
            QList<Group> groups;
            {
                QSqlQuery q(db);
                if (!q.exec(acceptedSql(SelectGroupedAccepted, e.s1, e.s2))) {
                    out.record = false;
                    out.result = QStringLiteral("Error select grouped data from [acceptedBill] for [noteBoxState] "
                                                "for encashment id=%1. Error: %2")
                                     .arg(e.ecId)
                                     .arg(q.lastError().text());
                    return out;
                }
                while (q.next()) {
                    groups.append({ q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt() });
                    writeToLog(QStringLiteral("Statistics: box=%1 note=%2 count=%3")
                                   .arg(groups.last().box)
                                   .arg(groups.last().note)
                                   .arg(groups.last().count),
                               CcDebug);
                }
            }

            for (const Group& g : groups) {
                // The box may already hold a count for this kind. The write replaces the row, so
                // the total is built here: 7 stored and 3 accepted are written as 10.
                int stored = 0;
                {
                    QSqlQuery q(db);
                    q.prepare(QLatin1String(SelectStoredBoxCount));
                    q.bindValue(QStringLiteral(":box"), g.box);
                    q.bindValue(QStringLiteral(":note"), g.note);
                    q.bindValue(QStringLiteral(":enc"), e.ecId);
                    if (q.exec() && q.next())
                        stored = q.value(0).toInt();
                }
                const QString sql =
                    QString::fromLatin1(ReplaceBoxCount).arg(g.box).arg(g.note).arg(stored + g.count).arg(e.ecId);
                if (!execOn(db, sql, &error)) {
                    out.record = false;
                    out.result = QStringLiteral("Error insert grouped data to [noteBoxState] in sql query '%1'. "
                                                "Error: %2")
                                     .arg(sql, error);
                    return out;
                }
            }

            writeToLog(QStringLiteral("Start migrate data from [acceptedBill] to [noteOperations]"), CcDebug);
            // Position n in the first seven lists describes one operation, so each of them must
            // grow by one value per operation. migrated holds bill ids alone and is shorter once
            // the emptying operations are added.
            QVariantList ids, dates, boxes, sessions, toBox, notes, counts, migrated;
            {
                QSqlQuery q(db);
                if (!q.exec(acceptedSql(SelectAcceptedOperations, e.s1, e.s2))) {
                    out.record = false;
                    out.result = QStringLiteral("Error find acceptedBill operations from encashment id=%1. "
                                                "Error: %2")
                                     .arg(e.ecId)
                                     .arg(q.lastError().text());
                    return out;
                }
                while (q.next()) {
                    ids << nextId++;
                    dates << q.value(0);
                    boxes << q.value(1);
                    sessions << q.value(2);
                    // Into the box, with count 1 below, since each bill becomes its own operation.
                    toBox << 1;
                    notes << q.value(3);
                    counts << 1;
                    migrated << q.value(4);
                }
            }
            // A closed encashment emptied the boxes, so each kind gets one operation that takes
            // its whole count out again, dated at the encashment's end. Session 0 marks it as the
            // collector's. The current contents are still in the boxes and get none.
            if (e.ecId >= 1) {
                for (const Group& g : groups) {
                    ids << nextId++;
                    dates << e.end;
                    boxes << g.box;
                    sessions << 0;
                    toBox << 0;
                    notes << g.note;
                    counts << g.count;
                }
            }
            {
                // The lists are bound in the column order of InsertOperations and run as one
                // batch. A range without bills leaves them empty, and the batch is skipped.
                QSqlQuery q(db);
                q.prepare(QLatin1String(InsertOperations));
                for (const QVariantList& column : { ids, dates, boxes, sessions, toBox, notes, counts })
                    q.addBindValue(column);
                if (!ids.isEmpty() && !q.execBatch()) {
                    out.record = false;
                    out.result = QStringLiteral("Error insert data to [noteOperations] for encashment id=%1. "
                                                "Error: %2")
                                     .arg(e.ecId)
                                     .arg(q.lastError().text());
                    return out;
                }
            }
            // Only the bills that became operations leave acceptedBill.
            if (!migrated.isEmpty()) {
                // Deleting here, before the next encashment is read, also keeps a session shared
                // by two encashments from being counted twice: its bills go to the earlier one.
                QSqlQuery q(db);
                q.prepare(QLatin1String(DeleteMigratedBill));
                q.addBindValue(migrated);
                if (!q.execBatch()) {
                    out.record = false;
                    out.result = QStringLiteral("Error delete old data from [acceptedData] fro encashment id=%1. "
                                                "Error: %2")
                                     .arg(e.ecId)
                                     .arg(q.lastError().text());
                    return out;
                }
            }

            if (e.ecId >= 1) {
                double commission = 0;
                {
                    QSqlQuery q(db);
                    if (!q.exec(QString::fromLatin1(SelectEncashmentCommission).arg(e.s1).arg(e.s2)) || !q.next()) {
                        out.record = false;
                        out.result = QStringLiteral("Error calc commission for encashment id=%1. Error: %2")
                                         .arg(e.ecId)
                                         .arg(q.lastError().text());
                        return out;
                    }
                    // A NULL sum, from a range without payments, becomes 0.
                    commission = q.value(0).toDouble();
                }
                QSqlQuery q(db);
                q.prepare(QLatin1String(UpdateEncashmentRange));
                q.bindValue(QStringLiteral(":commission"), commission);
                q.bindValue(QStringLiteral(":first"), firstId);
                // nextId already points past the last id used. If the encashment had no bills, the
                // range is first to first-1, which a BETWEEN finds empty.
                q.bindValue(QStringLiteral(":last"), nextId - 1);
                q.bindValue(QStringLiteral(":ecId"), e.ecId);
                if (!q.exec()) {
                    out.record = false;
                    out.result = QStringLiteral("Error update commission for encashment id=%1. Error: %2")
                                     .arg(e.ecId)
                                     .arg(q.lastError().text());
                    return out;
                }
            }
            done << QString::number(e.ecId);
        }

        // Released before the outcome is reported, as a failed release must lead to the rollback
        // and not to a record.
        if (!sp.release()) {
            out.record = false;
            out.result = sp.error();
            return out;
        }
        out.result = QStringLiteral("Transfer data for encashment: ") + done.join(QStringLiteral(", "));
        return out;
    });
}

void DbUtils::registerMigrationNoteKind(double nominal, bool coin, int currency)
{
    // Takes the stored name from Banknote, the same source the joins take theirs from.
    const Banknote note(coin ? Banknote::Coin : Banknote::Note, nominal, currency);
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(SelectNoteKind));
    q.bindValue(QStringLiteral(":name"), note.name());
    q.bindValue(QStringLiteral(":nominal"), nominal);
    q.bindValue(QStringLiteral(":currency"), currency);
    if (q.exec() && q.next())
        return;
    // Ends the SELECT before the same query object is prepared for the insert.
    q.finish();
    q.prepare(QLatin1String(InsertNoteKind));
    q.bindValue(QStringLiteral(":name"), note.name());
    q.bindValue(QStringLiteral(":nominal"), nominal);
    q.bindValue(QStringLiteral(":currency"), currency);
    // A failed insert does not stop the migration; bills of that kind then match no row in notes
    // and stay in acceptedBill.
    if (!q.exec())
        writeToLog(QStringLiteral("registerBanknote insert record: ") + q.lastError().text(), CcDebug);
}

// boxId has to be NoteBox or CoinBox to be found by the joins. Type, name and group are stored as
// texts derived from the enum values. A failure is logged and the migration goes on.
void DbUtils::registerMigrationBox(int boxId, int target, int boxType)
{
    // A registered box stays as it is.
    QSqlQuery q(baseDb());
    q.prepare(QLatin1String(InsertBoxIfMissing));
    q.bindValue(QStringLiteral(":boxId"), boxId);
    q.bindValue(QStringLiteral(":boxType"), CassetteDescription::boxTypeName(boxType));
    q.bindValue(QStringLiteral(":name"), EnumNames::key<MoneyTransfer::Target>(target));
    q.bindValue(QStringLiteral(":group"), CassetteDescription::groupName(CassetteDescription::Stacker));
    if (!q.exec())
        writeToLog(QStringLiteral("registerCassette error: ") + q.lastError().text(), CcDebug);
}

void DbUtils::fixBugTransferAcceptedBills()
{
    // A single statement needs no savepoint: it either takes effect or changes nothing. An error
    // is recorded with isOk=0 and not tried again.
    runOnce(FixBugTransferAcceptedBills, [this]() {
        FixOutcome out;
        QSqlQuery q(baseDb());
        out.ok = q.exec(QLatin1String(DeleteStrayBoxStates));
        out.result = out.ok ? QStringLiteral("Success %1: delete %2 rows")
                                  .arg(FixBugTransferAcceptedBills)
                                  .arg(q.numRowsAffected())
                            : QStringLiteral("Error %1: %2").arg(FixBugTransferAcceptedBills, q.lastError().text());
        // finish() resets the query, so the row count and the error text had to be read before it.
        q.finish();
        writeToLog(out.result, CcDebug);
        return out;
    });
}

// Rebuilds box counts from noteOperations for encashments whose first payment is the last payment
// of another one. That payment belongs to the earlier encashment, so the range begins one session
// later: if the earlier one ended in session 40 and this one in 55, it covers 41 to 55. The pairs
// are read up front, because the update of startPtId breaks the link they are found by.
void DbUtils::fixBug2200()
{
    runOnce(FixBug2200, [this]() {
        FixOutcome out;
        QSqlDatabase db = baseDb();
        struct Entry { qulonglong ecId; qulonglong s1; qulonglong s2; };
        QList<Entry> entries;
        {
            QSqlQuery q(db);
            if (q.exec(QLatin1String(SelectChainedEncashments))) {
                while (q.next())
                    entries.append({ q.value(0).toULongLong(), q.value(1).toULongLong(), q.value(2).toULongLong() });
            }
        }

        QString error;
        {
            // The encashments and the current contents have separate savepoints. An error in this
            // loop takes back all encashments and ends the fix; an error in the second part leaves
            // the encashments corrected, and they are committed with the isOk=0 record.
            Savepoint sp(db, FixBug2200 + QLatin1String("_encashments"));
            for (const Entry& e : entries) {
                writeToLog(QStringLiteral("Start fix encashment id=%1, startSesId=%2, endSesId=%3")
                               .arg(e.ecId)
                               .arg(e.s1)
                               .arg(e.s2),
                           CcDebug);
                QString message;
                // The chain stops at the first statement that fails, and message stays empty when
                // all three went through.
                if (!execOn(db, QString::fromLatin1(DeleteEncashmentBoxState).arg(e.ecId), &error))
                    message = QStringLiteral("Error delete data from [noteBoxState] for encashment id=%1. Error: %2");
                else if (!execOn(db, QString::fromLatin1(InsertEncashmentBoxState).arg(e.ecId).arg(e.s1).arg(e.s2),
                                 &error))
                    message = QStringLiteral("Error insert data to [noteBoxState] for encashment id=%1. Error: %2");
                else if (!execOn(db, QString::fromLatin1(UpdateEncashmentAmount).arg(e.s1).arg(e.s2).arg(e.ecId),
                                 &error))
                    message = QStringLiteral("Error update amount and startPtId for encashment id=%1. Error: %2");
                if (!message.isEmpty()) {
                    writeToLog(message.arg(e.ecId).arg(error), CcDebug);
                    out.ok = false;
                    out.result = error;
                    return out;
                }
            }
            sp.release();
        }

        writeToLog(QStringLiteral("Start update current state in [noteBoxState]"), CcDebug);
        Savepoint sp(db, FixBug2200 + QLatin1String("_current"));
        if (!execOn(db, QLatin1String(DeleteCurrentBoxState), &error)) {
            writeToLog(QStringLiteral("Error delete data from [noteBoxState] for current state. Error: %1").arg(error),
                       CcDebug);
            out.ok = false;
            out.result = error;
            return out;
        }
        // Counts the sessions after the one in which the last encashment ended: for session 55,
        // from 56 on. Operations of session 0 stay out, because the comparison is "greater than".
        if (!execOn(db, QLatin1String(InsertCurrentBoxState), &error)) {
            writeToLog(QStringLiteral("Error insert data to [noteBoxState] for current state. Error: %1").arg(error),
                       CcDebug);
            out.ok = false;
            out.result = error;
            return out;
        }
        sp.release();
        QStringList ids;
        for (const Entry& e : entries)
            ids << QString::number(e.ecId);
        out.result = QStringLiteral("Update current state and encashments by number ") + ids.join(QStringLiteral(", "));
        return out;
    });
}

// Writes one encashmentNotes row per box and note kind for the newest encashment. Two sources are
// put together: the current contents give the count afterwards, the operations in the encashment's
// range give the four sums. A pair found in just one of them still gets its row.
void DbUtils::transferEncashmentNotes()
{
    runOnce(TransferEncashmentNotes, [this]() {
        FixOutcome out;
        QSqlDatabase db = baseDb();
        qlonglong enc = 0, first = 0, last = 0;
        int collector = 0;
        {
            QSqlQuery q(db);
            if (!q.exec(QLatin1String(SelectNewestEncashment)) || !q.next()) {
                out.result = QStringLiteral("Update encashmentNotes. Encashment table is empty");
                return out;
            }
            // SQLite takes the plain columns beside MAX(ecid) from the row that holds the maximum,
            // so collector and operation range belong to this encashment.
            enc = q.value(0).toLongLong();
            collector = q.value(1).toInt();
            first = q.value(2).toLongLong();
            last = q.value(3).toLongLong();
        }

        // sums holds client in, client out, collector in, collector out, in the column order of
        // SelectEncashmentSums.
        struct Entry { int box; int note; qlonglong sums[4]; qlonglong after; };
        QList<Entry> entries;
        Savepoint sp(db, TransferEncashmentNotes);
        {
            QSqlQuery q(db);
            if (!q.exec(QLatin1String(SelectCurrentContents))) {
                out.ok = false;
                out.result = QStringLiteral("Error find cassette current state for encashment %1 from noteBoxState: %2")
                                 .arg(enc)
                                 .arg(q.lastError().text());
                return out;
            }
            // The sums start at 0, which stays for kinds that were not moved during the
            // encashment.
            while (q.next())
                entries.append({ q.value(0).toInt(), q.value(1).toInt(), { 0, 0, 0, 0 }, q.value(2).toLongLong() });
        }
        {
            QSqlQuery q(db);
            if (!q.exec(QString::fromLatin1(SelectEncashmentSums).arg(first).arg(last))) {
                out.ok = false;
                out.result =
                    QStringLiteral("Error find cassette current state for encashment %1 from noteOperations: %2")
                        .arg(enc)
                        .arg(q.lastError().text());
                return out;
            }
            while (q.next()) {
                const int box = q.value(0).toInt();
                const int note = q.value(1).toInt();
                // Looked up anew for each row, as an append can move the list's elements and leave
                // an older pointer dangling.
                Entry* entry = nullptr;
                for (Entry& x : entries) {
                    if (x.box == box && x.note == note)
                        entry = &x;
                }
                if (!entry) {
                    // Not among the non-zero contents, so the count afterwards comes from the row
                    // itself; NULL reads as 0.
                    entries.append({ box, note, { 0, 0, 0, 0 }, q.value(6).toLongLong() });
                    entry = &entries.last();
                }
                // Assigning is enough, since the statement groups by box and note and returns a
                // pair once.
                for (int i = 0; i < 4; ++i)
                    entry->sums[i] = q.value(2 + i).toLongLong();
            }
        }

        QVariantList encIds, collectors, boxes, notes, clientIns, clientDisp, collIns, collDisp, after;
        for (const Entry& x : entries) {
            encIds << enc;
            collectors << collector;
            boxes << x.box;
            notes << x.note;
            clientIns << x.sums[0];
            clientDisp << x.sums[1];
            collIns << x.sums[2];
            collDisp << x.sums[3];
            after << x.after;
        }
        QSqlQuery q(db);
        q.prepare(QLatin1String(InsertEncashmentNotes));
        // Same order as the columns of InsertEncashmentNotes.
        for (const QVariantList& column :
             { encIds, collectors, boxes, notes, clientIns, clientDisp, collIns, collDisp, after })
            q.addBindValue(column);
        if (!entries.isEmpty() && !q.execBatch()) {
            out.ok = false;
            out.result = QStringLiteral("Error insert data for encashment %1 to encashmentNotes: %2")
                             .arg(enc)
                             .arg(q.lastError().text());
            return out;
        }
        sp.release();
        out.result = QStringLiteral("EncashmentNotes updated for encashment %1").arg(enc);
        return out;
    });
}

// Collects the operation ranges of encashments and reports, merges those that overlap, writes each
// result as a service and copies the notes. After that it drops the old table, clears closed box
// states and rebuilds encashment. When the service part fails, the cleanup is not reached, so the
// old data stays.
void DbUtils::transferToService()
{
    runOnce(TransferToService, [this]() {
        FixOutcome out;
        QSqlDatabase db = baseDb();
        QList<ServiceSpan> spans;
        // -1 means that no encashment was seen yet; a first operation id of 0 is a valid bound.
        qlonglong lowerBound = -1;
        {
            QSqlQuery q(db);
            if (q.exec(QLatin1String(SelectEncashmentSpans))) {
                while (q.next()) {
                    ServiceSpan s;
                    s.encashmentId = q.value(0).toLongLong();
                    s.start = q.value(1);
                    s.end = q.value(2);
                    s.collectorId = q.value(3).toInt();
                    s.firstOpId = q.value(4).toLongLong();
                    s.lastOpId = q.value(5).toLongLong();
                    if (lowerBound < 0 || s.firstOpId < lowerBound)
                        lowerBound = s.firstOpId;
                    spans.append(s);
                }
            }
        }
        // The true lower bound of the encashments' operations; without
        // encashments every cash-in report is taken.
        {
            // The query needs the bound from the loop above, so the encashments have to be read
            // first.
            QSqlQuery q(db);
            const QString sql = QLatin1String(SelectReportSpans) + QString::number(qMax<qlonglong>(lowerBound, 0))
                                + QLatin1String(" ORDER BY c.crId");
            if (q.exec(sql)) {
                while (q.next()) {
                    ServiceSpan s;
                    s.reportId = q.value(0).toLongLong();
                    s.start = q.value(1);
                    s.end = q.value(2);
                    s.collectorId = q.value(3).toInt();
                    s.firstOpId = q.value(4).toLongLong();
                    s.lastOpId = q.value(5).toLongLong();
                    // Inserts before the first span that starts later, and after those with the
                    // same start: with starts 1, 50 and 90, a report starting at 50 goes to index
                    // 2. The merge below compares neighbours and relies on this order.
                    int at = 0;
                    while (at < spans.size() && spans.at(at).firstOpId <= s.firstOpId)
                        ++at;
                    spans.insert(at, s);
                }
            }
        }

        // Passes are repeated until one of them merges nothing.
        bool merged = true;
        while (merged) {
            merged = false;
            int i = 0;
            while (i + 1 < spans.size()) {
                // a is a reference, so changes go into the list; b is a copy. After a merge i
                // stays put, and the grown span is compared with its new neighbour at once.
                ServiceSpan& a = spans[i];
                const ServiceSpan b = spans.at(i + 1);
                bool merge = false;
                // 1 to 10 and 11 to 20 share no operation and stay two services; 1 to 10 and 10 to
                // 20 share one and go on to be merged into 1 to 20.
                if (a.lastOpId < b.firstOpId) {
                    ++i;
                    continue;
                }
                if (a.lastOpId > b.lastOpId) {
                    // b ends inside a, so a keeps its end: 1 to 30 swallows 5 to 20. The ids can
                    // be equal here just when b is an empty range, such as 10 to 9 after 1 to 10;
                    // that one stays a span of its own.
                    merge = a.lastOpId != b.firstOpId;
                } else {
                    a.lastOpId = b.lastOpId;
                    a.end = b.end;
                    merge = true;
                }
                if (!merge) {
                    ++i;
                    continue;
                }
                // As 0 means "none", the maximum joins an encashment and a report into one span
                // with both ids: 7/0 and 0/12 give 7/12. Of two encashments the higher id is kept.
                // Start date and collector remain those of a.
                a.encashmentId = qMax(a.encashmentId, b.encashmentId);
                a.reportId = qMax(a.reportId, b.reportId);
                spans.removeAt(i + 1);
                merged = true;
            }
        }

        // Without spans there is nothing to insert, but the cleanup below still runs.
        if (spans.isEmpty()) {
            out.result = QStringLiteral("Table [service] updated. No find data for transfer");
        } else {
            Savepoint sp(db, TransferToService);
            QVariantList ids, starts, ends, collectors, firsts, lasts, encs, reports;
            // Just for the result text; 0 means that no id was met yet, which is why the minimum
            // is not taken directly.
            qlonglong encFrom = 0, encTo = 0, repFrom = 0, repTo = 0;
            for (int i = 0; i < spans.size(); ++i) {
                const ServiceSpan& s = spans.at(i);
                // Services are numbered from 1 in span order, without regard to rows already in
                // the table.
                ids << i + 1;
                starts << s.start;
                ends << s.end;
                collectors << s.collectorId;
                firsts << s.firstOpId;
                lasts << s.lastOpId;
                encs << s.encashmentId;
                reports << s.reportId;
                if (s.encashmentId > 0) {
                    encFrom = encFrom == 0 ? s.encashmentId : qMin(encFrom, s.encashmentId);
                    encTo = qMax(encTo, s.encashmentId);
                }
                if (s.reportId > 0) {
                    repFrom = repFrom == 0 ? s.reportId : qMin(repFrom, s.reportId);
                    repTo = qMax(repTo, s.reportId);
                }
            }
            QSqlQuery q(db);
            q.prepare(QLatin1String(InsertServices));
            for (const QVariantList& column : { ids, starts, ends, collectors, firsts, lasts, encs, reports })
                q.addBindValue(column);
            if (!q.execBatch()) {
                out.ok = false;
                out.result = QStringLiteral("Error insert data to [services] table. Error %1").arg(q.lastError().text());
                return out;
            }
            q.finish();
            QString error;
            // Needs the services just inserted for its join, and encashmentNotes, which the
            // cleanup drops.
            if (!execOn(db, QLatin1String(InsertServiceNotes), &error)) {
                out.ok = false;
                out.result = QStringLiteral("Error insert data to [serviceNotes] table. Error %1").arg(error);
                return out;
            }
            out.result = QStringLiteral("Table [service] updated. Add %1 rows. Encashment from %2 to %3, "
                                        "tarvikOperations from %4 to %5.")
                             .arg(spans.size())
                             .arg(encFrom)
                             .arg(encTo)
                             .arg(repFrom)
                             .arg(repTo);
            // Checked here because the cleanup must not start unless the services are kept.
            if (!sp.release()) {
                out.ok = false;
                out.result = sp.error();
                return out;
            }
        }

        // The old tables go only once the services hold their data.
        Savepoint sp(db, TransferToService + QLatin1String("_cleanup"));
        execOn(db, QLatin1String(DropEncashmentNotes));
        execOn(db, QLatin1String(DeleteClosedBoxStates));
        // execOn stands before the &&, so the remaining statements run even after a failure, and
        // one failure is enough to leave rebuilt false. The savepoint then takes the whole cleanup
        // back, the drop and the delete included, while the new services stay and the fix is
        // recorded as done.
        bool rebuilt = true;
        for (const char* sql : RebuildEncashment)
            rebuilt = execOn(db, QLatin1String(sql)) && rebuilt;
        if (rebuilt)
            sp.release();
        return out;
    });
}

// Touches all rows, closed encashments and current contents alike, and leaves zero and positive
// counts alone.
void DbUtils::fixNegativeCountInBoxState()
{
    runOnce(FixNegativeCountInBoxState, [this]() {
        FixOutcome out;
        QString error;
        out.ok = execOn(baseDb(), QLatin1String(ZeroNegativeCounts), &error);
        // Gives "noteBoxState updated" or "noteBoxState NOT updated"; with the latter, isOk=0 is
        // recorded and the fix is not repeated.
        out.result = QStringLiteral("noteBoxState %1updated").arg(out.ok ? QString() : QStringLiteral("NOT "));
        return out;
    });
}
