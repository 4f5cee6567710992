/*
 * Keeps the kiosk's cash records in SQLite: box contents, note operations, collectors, money
 * transfers, encashments, cash-in reports, services and payment statistics. Reads build a
 * statement from the constants, run it on the base connection and turn rows into value objects;
 * provider names come from the static connection. A period stays open until a row stores its last
 * operation id, and the next period starts after that id. writeLastEncashment() closes report,
 * encashment and service together by running the step methods inside one transaction on the shared
 * connection, so those steps must not begin or commit one themselves.
 */
#include "dbenccontroller.h"

#include "dbtime.h"
#include "sqlstoreconstants.h"
#include "writefailures.h"

#include <common/enumnames.h>
#include <common/responsepaymentstatus.h>

#include <QDomDocument>
#include <QDomElement>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <limits>

using namespace SqlStore;

namespace {

// ---- boxes and note operations
const char* const SelectBoxNow =
    "SELECT n.[name], n.nominal, n.currency, SUM(nbs.[count]) \n FROM noteBoxState nbs INNER JOIN notes n "
    "ON nbs.noteid=n.noteid \n WHERE nbs.[count]>0 AND nbs.boxId IN (%1) AND nbs.encashmentId=0 \n "
    "GROUP BY n.noteid  ORDER BY n.[name], n.nominal";
// Contents as a finished service left them: serviceNotes keeps the counts per service, while
// noteBoxState with encashmentId 0 holds the current ones. Both statements return the same four
// columns, so one reading loop serves either.
const char* const SelectBoxAfterService =
    "SELECT n.[name], n.nominal, n.currency, SUM(sn.[afterService]) FROM serviceNotes sn INNER JOIN notes n "
    "ON sn.noteid=n.noteid WHERE sn.[afterService]>0 AND sn.boxId IN (%1) AND sn.[serviceId]=%2 "
    "GROUP BY n.noteid  ORDER BY n.[name], n.nominal";
const char* const SelectBoxByTypeNumber =
    "SELECT boxId FROM noteBox WHERE LOWER(boxType)=LOWER(:boxType) AND number=:number";
const char* const SelectBoxesByTypes = "SELECT boxId FROM noteBox WHERE boxType IN (%1)";
const char* const SelectBoxesByGroup = "SELECT boxId FROM noteBox WHERE LOWER([group])=LOWER(:group)";
// An encashment's notes are not stored with it. They are found through the service that carries
// its id, as what the collector took out of the stacker boxes during that service.
const char* const SelectEncashmentTaken =
    "SELECT n.[name], n.nominal, n.currency, SUM(sn.[collectorDispensed]) FROM serviceNotes sn "
    "INNER JOIN notes n ON sn.noteid=n.noteid INNER JOIN noteBox nb ON sn.boxid=nb.boxid "
    "INNER JOIN service s ON sn.serviceId=s.serviceId  WHERE sn.[collectorDispensed]>0 "
    "AND LOWER(nb.[group])='stacker' AND s.[encId]=%1 GROUP BY n.noteid  ORDER BY n.[name], n.nominal";
const char* const SelectAllBoxStates =
    "SELECT n.[name], n.nominal, n.currency, nbs.[count], nbs.boxid, nbs.noteId  FROM noteBoxState nbs "
    "INNER JOIN notes n ON nbs.noteid=n.noteId WHERE nbs.encashmentId=0 ORDER BY nbs.[boxid], n.nominal";
// Undoes the operations after %1: a removal counts as plus and an insertion as minus, so adding
// the sum to the current count gives the count right after operation %1.
const char* const SelectLaterOperations =
    "SELECT n.[name], n.nominal, n.currency,       SUM(case when op.toBox=0 then op.[count] "
    "else -1*op.[count] end) as summ,       op.boxid, op.noteId  FROM noteOperations op INNER JOIN notes n "
    "ON op.noteid=n.noteId WHERE op.noid > %1 GROUP BY op.boxid, op.noteId ORDER BY op.boxid, n.nominal";
// The two subqueries mark an operation as one half of a move between boxes: insertOpId is the side
// that received the notes, rejectOpId the side that gave them up. Columns are read by position in
// getCasseteOperationList(), so their order matters.
const char* const SelectOperations =
    "SELECT op.[noid], op.[boxid], op.[sesid], op.[toBox], op.[count], n.[name], n.[nominal], n.[currency], "
    "op.[postdate],  COALESCE((SELECT 1 FROM noteTransfer nt WHERE nt.insertOpId=op.noid),0) as isInTransfer, "
    "COALESCE((SELECT 1 FROM noteTransfer nt WHERE nt.rejectOpId=op.noid),0) as isOutTransfer "
    "FROM [noteOperations] op INNER JOIN [notes] n ON op.[noteId] = n.[noteid]";
const char* const OperationsOfSession = " WHERE sesid=%1";
const char* const OperationsInRange = " WHERE noid BETWEEN %1 AND %2";
// The inner query picks the newest matching operation, and the transfer flags are then looked up
// for that one id. Being an aggregate, it yields a row even when nothing matches, with a null id.
const char* const SelectLastOperation =
    "SELECT m.noid, COALESCE((SELECT 1 FROM noteTransfer nt WHERE nt.insertOpId=m.noid),0) as isInTransfer, "
    "COALESCE((SELECT 1 FROM noteTransfer nt WHERE nt.rejectOpId=m.noid),0) as isOutTransfer "
    "FROM (SELECT max(op.noid) as noid FROM noteOperations op INNER JOIN notes n ON op.noteId=n.noteid "
    "WHERE op.boxid=:boxId AND op.toBox=:toBox AND op.[count]=:count AND n.name=:name "
    "AND n.currency=:currency AND n.nominal=:nominal) m";

// ---- collectors
const char* const SelectNextCollectorId = "SELECT COALESCE(MAX(collectorId),0)+1 FROM collectors";
const char* const InsertCollector =
    "INSERT INTO collectors (collectorId, name, basePassword, phone, isAdmin) "
    "VALUES (:id, :name, :password, :phone, :isAdmin)";
const char* const SelectCollector = "SELECT name, basePassword, phone, isAdmin FROM collectors WHERE collectorId=%1";
const char* const SelectCollectorIds = "SELECT collectorId FROM collectors";
const char* const SelectCollectorPhones = "SELECT phone FROM collectors GROUP BY phone";
const char* const UpdateCollector =
    "UPDATE collectors SET name=:name, basePassword=:password, phone=:phone, isAdmin=:isAdmin "
    "WHERE collectorId=:id";
const char* const DeleteCollector = "DELETE FROM collectors WHERE collectorId=%1";

// ---- money transfers
const char* const SelectTransferEnd = "SELECT COALESCE(max(endOpId), 0) FROM transferReport";
const char* const SelectMaxNoid = "SELECT COALESCE(max(noid),0) FROM noteOperations";
// Takes transfers that lie wholly inside the range: the notes must have left at or after %1 and
// arrived at or before %2.
const char* const SelectNoteTransfers =
    "SELECT rejectOpId, insertOpId FROM noteTransfer WHERE rejectOpid >= %1 AND insertOpId <= %2";
const char* const InsertTransfer =
    "INSERT INTO transferReport (id, type, source, destination, amount, paymentId, startOpId, endOpId, postDate, "
    "serverId) \n VALUES (:id, :type, :source, :destination, :amount, :paymentId, :startOpId, :endOpId, "
    ":postDate, :serverId)";
// A serverId of 0 marks a transfer that has no server id yet; updateMoneyTransferIds() fills it
// in, which takes the row out of this list.
const char* const SelectUnsyncTransfers =
    "SELECT id, type, source, destination, amount, paymentId, startOpId, endOpId, postDate, serverId "
    "FROM transferReport WHERE serverId=0";
const char* const UpdateTransferServerId = "UPDATE transferReport SET serverId=:serverId WHERE id=:id";
const char* const SelectMaxTransferId = "SELECT COALESCE(max(id), 0) FROM transferReport";
const char* const SelectMaxNoidUpTo = "SELECT COALESCE(max(noid), 0) FROM noteOperations WHERE postDate <= :moment";

// ---- corrected operations
const char* const SelectProviderNames = "SELECT provider_id, name FROM provider";
const char* const SelectFieldCaptions = "SELECT provider_id , pf_id, caption FROM payField";
// The payment id falls back to 0 when the operation's session has no real payment, and
// getCorrectedOperationsReport() tests for that 0. Rows of payTransaction with onlyCheck set are
// not counted as payments.
const char* const SelectCorrected =
    "SELECT op.noid, n.name, n.nominal, n.currency, op.[count], op.sesid, "
    "COALESCE((SELECT pt.ptId FROM payTransaction pt WHERE pt.sesid = op.sesid AND pt.onlyCheck='false'), 0), "
    "op.toBox, COALESCE((SELECT 1 FROM noteTransfer nt WHERE nt.insertOpId=op.noid),0) as isInTransfer, "
    "COALESCE((SELECT 1 FROM noteTransfer nt WHERE nt.rejectOpId=op.noid),0) as isOutTransfer  "
    "FROM noteOperationsCorrected opc INNER JOIN noteOperations op ON op.noid = opc.noid "
    "INNER JOIN notes n ON op.noteId = n.noteId  WHERE opc.noid between %1 AND %2";
const char* const SelectCorrectedPayment =
    "SELECT ptId, state_id, post_date, amount+commission, providerId, errorMsg, [data] FROM payTransaction "
    "WHERE ptId=%1";

// ---- encashments
const char* const SelectMaxEncashmentId = "SELECT COALESCE(max(ecId),0) FROM encashment";
const char* const SelectFirstUnsyncEncashment =
    "SELECT COALESCE(min(ecId),0) FROM encashment WHERE serverEcId IS NULL";
// The open range starts after the highest endPtId of any encashment. With no newer payment both
// ends are 0, which readOpenEncashment() takes as nothing to sum.
const char* const SelectOpenPaymentRange =
    "SELECT COALESCE(min(ptId),0), COALESCE(max(ptId),0) FROM payTransaction WHERE providerId<>'____' "
    "AND onlyCheck='false' AND ptId > (SELECT COALESCE(max(endPtId),0) FROM encashment)";
const char* const SelectPaymentRange = "SELECT startPtId, endPtId  FROM encashment WHERE ecId = %1";
// The open stacker range starts after the last operation id an encashment has closed. Moves
// between boxes are left out, and an empty range gives the current time and two zeros.
const char* const SelectOpenStackerRange =
    "SELECT COALESCE(min(op.postdate), DATETIME()), COALESCE(min(op.noid),0), COALESCE(max(op.noid),0)  "
    "FROM noteOperations op INNER JOIN noteBox nb ON nb.[boxId] = op.boxId  "
    "WHERE LOWER(nb.[group]) IN ('stacker') "
    "AND op.noid > (SELECT COALESCE(max(endServiceNoteOpId),0) FROM encashment)  "
    "AND NOT EXISTS (SELECT 1 FROM noteTransfer nt WHERE nt.insertOpId=op.noid) "
    "AND NOT EXISTS (SELECT 1 FROM noteTransfer nt WHERE nt.rejectOpId=op.noid)";
// The amount is what customers put in within the operation range %3 to %4, since a session id
// other than 0 marks a customer. The commission counts a payment only if it lies in %1 to %2 and
// its session inserted notes in that same operation range.
const char* const SelectEncashmentSums =
    "SELECT   (SELECT SUM(n.nominal*op.[count])     FROM notes n INNER JOIN noteOperations op "
    "ON n.noteid=op.noteid    WHERE op.sesid<>0 AND op.toBox=1 AND op.noid BETWEEN %3 AND %4) as amount,  "
    "(SELECT sum(pt.commission) FROM payTransaction pt   WHERE pt.providerId<>'____' AND pt.onlyCheck='false' "
    "AND (pt.ptId BETWEEN %1 AND %2)         AND pt.sesid in (SELECT sesid FROM noteOperations "
    "WHERE sesid<>0 AND toBox=1 AND noid BETWEEN %3 AND %4 GROUP BY sesid)) as commission";
const char* const EncashmentColumns =
    "SELECT ecId, serverEcId, amount, commission, startDate, endDate, collectorId, startPtId, endPtId,  "
    "startEncNoteOpId, endServiceNoteOpId ";
const char* const SelectEncashment = "FROM encashment WHERE ecId = %1";
const char* const SelectEncashmentList = "\n FROM encashment e ORDER BY e.ecId desc ";
// The same open range as above, narrowed to notes leaving the stacker. writeEncashmentStep() uses
// it to tell whether there is a collection to record at all.
const char* const SelectStackerRemovals =
    "SELECT COALESCE(min(op.noid),0), COALESCE(max(op.noid),0)  FROM noteOperations op INNER JOIN noteBox nb "
    "ON nb.[boxId] = op.boxId  WHERE LOWER(nb.[group]) IN ('stacker') AND op.toBox=0  "
    "AND op.noid > (SELECT COALESCE(max(endServiceNoteOpId),0) FROM encashment)  "
    "AND NOT EXISTS (SELECT 1 FROM noteTransfer nt WHERE nt.insertOpId=op.noid) "
    "AND NOT EXISTS (SELECT 1 FROM noteTransfer nt WHERE nt.rejectOpId=op.noid)";
const char* const InsertEncashment =
    "INSERT INTO encashment(ecId, amount, commission, startDate, endDate, collectorId, startPtId, endPtId,  "
    "startEncNoteOpId, endServiceNoteOpId) \n VALUES(:ecId, :amount, :commission, :startDate, :endDate, "
    ":collectorId, :startId, :endId, :startOp, :endServOp)";
const char* const UpdateServerEnc = "UPDATE encashment SET serverEcId=:serverEcId WHERE ecId=:ecId";
const char* const SelectOpOfServerPayment =
    "SELECT nop.noid FROM payTransaction pt INNER JOIN noteOperations nop ON pt.[sesid]=nop.sesid "
    "WHERE pt.[serverId] = %1";
// The sums are stored as zero, but the row still closes its ranges: the open-range statements
// start after the highest stored end ids, whichever way a row came in.
const char* const InsertServerEncashment =
    "INSERT INTO encashment (ecId,amount,commission,endDate,serverEcId,collectorId,startPtId,endPtId,"
    "startEncNoteOpId,endServiceNoteOpId) VALUES ( :ecId, 0, 0, DATETIME(), :serverId, 0, :startPt, :endPt, "
    ":startOp, :endOp)";

// ---- cash-in reports
const char* const SelectFirstUnsyncReport =
    "SELECT COALESCE(min(crId),0) FROM tarvikReport WHERE serverCrId IS NULL OR serverCrId=0";
// Covers collector operations (session 0) on dispenser and rejector boxes after the last report's
// end. Transfers are excluded, so moving notes between boxes does not by itself open a report.
const char* const SelectReportRange =
    "SELECT COALESCE(MIN(op.noid),0), COALESCE(MAX(op.noid),0) \n FROM noteOperations op INNER JOIN noteBox nb "
    "ON nb.[boxId] = op.boxId \n WHERE LOWER(nb.[group]) IN ('dispenser', 'rejector') \n AND op.sesId=0 \n "
    "AND op.noid > (SELECT COALESCE(max(endOpId),0) FROM tarvikReport) \n "
    "AND NOT EXISTS (SELECT 1 FROM noteTransfer nt WHERE nt.insertOpId=op.noid) "
    "AND NOT EXISTS (SELECT 1 FROM noteTransfer nt WHERE nt.rejectOpId=op.noid)";
const char* const SelectLastReportDate = "SELECT MAX(postDate) FROM tarvikReport";
const char* const SelectMaxReportId = "SELECT COALESCE(max(crId),0) FROM tarvikReport";
const char* const InsertReport =
    "INSERT INTO tarvikReport (crId, postDate, collectorId, startOpId, endOpId, rest) \n"
    "VALUES (:crId, DATETIME(), :collectorId, :startOpId, :endOpId, :rest)";
// A report's start is not a column of its own: it is the date of the latest report with a smaller
// id, and null for the first one. The page, single and newest reads all share these columns, whose
// order readTarvik() follows.
const char* const ReportColumns =
    "SELECT c.crId, (SELECT MAX(postDate) FROM tarvikReport WHERE crId < c.[crId]) as startDate, c.postDate, "
    "COALESCE(c.serverCrId,0), c.collectorId, c.startOpId, c.endOpId, c.rest FROM tarvikReport c";
const char* const NewestReport = " ORDER BY c.crId DESC LIMIT 1";
const char* const ReportById = " WHERE c.crId = %1";
const char* const ReportList = " ORDER BY c.crId DESC ";
// %2 names the noteTransfer column whose operations are excluded, %3 is the direction and %4 a
// comparison with zero that is glued to the session id. getTarvikReportNotes() supplies all four
// pieces.
const char* const SelectReportNotes =
    "SELECT n.noteId, n.name, n.nominal, n.currency, SUM(opp.[count]) \n FROM notes n INNER JOIN \n "
    "(SELECT op.noid, op.noteid, op.[count] \n     FROM noteOperations op INNER JOIN noteBox nb "
    "ON nb.[boxId] = op.boxId, tarvikReport cr \n     WHERE cr.[crId]=%1 AND op.noid BETWEEN cr.[startOpId] "
    "AND cr.[endOpId] \n        AND NOT EXISTS (SELECT 1 FROM noteTransfer nt WHERE nt.%2=op.noid) \n        "
    "AND LOWER(nb.[group]) IN ('dispenser', 'rejector')  \n        AND op.toBox=%3 AND op.sesid%4) opp \n "
    "ON n.noteid = opp.noteid \n GROUP BY n.noteId";
const char* const UpdateServerReport = "UPDATE tarvikReport SET serverCrId=%1 WHERE crId=%2";

// ---- services
const char* const SelectNextServiceId = "SELECT COALESCE(MAX(serviceId),0) FROM service";
// Start of the open service: the end date and last operation of the services before it. The very
// first service has neither, so it starts at the current time and after operation 0.
const char* const SelectPreviousService =
    "SELECT COALESCE(max(endDate), DATETIME()), COALESCE(max(endOpId),0) FROM service WHERE serviceId<%1";
const char* const SelectPreviousClosing =
    "SELECT a.post, max(a.op) FROM   (SELECT endServiceNoteOpId as op, endDate as post FROM encashment     "
    "UNION    SELECT endOpId as op, postDate as post FROM tarvikReport) as a";
const char* const SelectOperationsAfter = "SELECT min(noid), max(noid) FROM noteOperations WHERE noid > %1";
const char* const ServiceColumns =
    "SELECT serviceId, startDate, endDate, collectorId, startOpId, endOpId, encId, tarvikId ";
const char* const SelectService = " FROM service WHERE serviceId=%1";
const char* const SelectServiceList = "FROM service ORDER BY serviceId DESC ";
// With no operations stored the end is 1 and not 0. The range then holds no rows, so the statistic
// built from it comes out empty.
const char* const SelectOpenStatisticRange =
    "SELECT  (SELECT COALESCE(max([endOpId]),0)+1 FROM service) as [start], "
    "(SELECT COALESCE(max(noid), 1) from noteOperations) as [end]";
const char* const SelectServiceStatistic =
    "SELECT sn.[boxId], n.[name] as noteName, n.[nominal], n.[currency],        sn.[clientInserted], "
    "sn.[clientDispensed], sn.[collectorInserted], sn.[collectorDispensed], sn.[afterService] "
    "FROM serviceNotes sn INNER JOIN notes n ON sn.[noteId]=n.noteId WHERE sn.serviceId=%1";
const char* const SelectStateByBoxTypeNow =
    "SELECT nb.[boxType], n.[name], n.[nominal], n.[currency], SUM(nbs.[count]) FROM noteBoxState nbs "
    "INNER JOIN noteBox nb ON nbs.[boxid]=nb.boxId      INNER JOIN notes n ON nbs.noteId = n.noteId "
    "WHERE nbs.[encashmentId]=0 AND nbs.[count]>0 GROUP BY nb.[boxType], n.[nominal] "
    "ORDER BY nb.[boxType], n.[nominal]";
const char* const SelectStateByBoxTypeAfter =
    "SELECT nb.[boxType], n.[name], n.[nominal], n.[currency], SUM(sn.[afterService])  FROM serviceNotes sn "
    "INNER JOIN noteBox nb ON sn.[boxId] = nb.boxId      INNER JOIN notes n ON sn.[noteId] = n. noteId  "
    "WHERE sn.serviceId=%1 AND sn.[afterService]>0 GROUP BY nb.[boxType], n.[nominal] "
    "ORDER BY nb.[boxType], n.[nominal]";
const char* const InsertService =
    "INSERT INTO service (serviceId, startDate, endDate, collectorId, startOpId, endOpId, encId, tarvikId) "
    "VALUES (:serviceId, :startDate, :endDate, :collectorId, :startOpId, :endOpId, :encId, :tarvikId)";
// Rows with a count of zero are skipped here. Such a box and note pair still gets a service row if
// it had operations, because writeServiceNotes() adds it from the counts statement.
const char* const SelectStatesForService =
    "SELECT nbs.boxid, nbs.noteid, nbs.[count] FROM noteBoxState nbs WHERE nbs.encashmentId=0 "
    "AND nbs.[count]<>0 ORDER BY nbs.boxId, nbs.noteId";
// Sorts each operation into one of four sums by who acted (session 0 is the collector) and by
// direction. The order, customer in, customer out, collector in, collector out, is the one
// writeServiceNotes() copies into its columns.
const char* const SelectServiceCounts =
    " SELECT op.boxId, op.noteId,          "
    "COALESCE(sum( CASE WHEN op.sesid<>0 AND op.toBox=1 THEN op.count ELSE 0 END) ,0) as clientIns,          "
    "COALESCE(sum( CASE WHEN op.sesid<>0 AND op.toBox=0 THEN op.count ELSE 0 END) ,0) as clientDisp,         "
    "COALESCE(sum( CASE WHEN op.sesid=0 AND op.toBox=1 THEN op.count ELSE 0 END) ,0) as collIns,             "
    "COALESCE(sum( CASE WHEN op.sesid=0 AND op.toBox=0 THEN op.count ELSE 0 END) ,0) as collDisp,            "
    "(SELECT COALESCE(nbs.[count], 0) FROM noteBoxState nbs WHERE nbs.boxid=op.boxId AND nbs.noteId=op.noteId "
    "AND nbs.encashmentId=0) as afterEnc  FROM noteOperations op  WHERE op.noid BETWEEN %1 AND %2        "
    "AND NOT EXISTS (SELECT 1 FROM noteTransfer nt WHERE nt.insertOpId=op.noid) "
    "AND NOT EXISTS (SELECT 1 FROM noteTransfer nt WHERE nt.rejectOpId=op.noid)  "
    "GROUP BY op.boxId, op.noteId ORDER BY op.boxId, op.noteId";
// Positional markers: writeServiceNotes() binds eight value lists in exactly this column order.
const char* const InsertServiceNotes =
    "INSERT INTO serviceNotes (serviceId, boxId, noteId, clientInserted, clientDispensed, collectorInserted, "
    "collectorDispensed, afterService)VALUES(?, ?, ?, ?, ?, ?, ?, ?)";
// Taken before the first read: no note operation can be booked between
// the range read and the rows that close it.
const char* const BeginRegistration = "BEGIN IMMEDIATE";
const char* const CommitRegistration = "COMMIT";
const char* const RollbackRegistration = "ROLLBACK";

// ---- payment statistics
const char* const SelectSessionRemains =
    "SELECT s.remains, pt.ptId FROM payTransaction pt, \n(SELECT remains, sesId FROM session \n  "
    "WHERE sesid IN (SELECT sesid FROM paytransaction WHERE ptId between %1 and %2) and remains>0) s \n "
    "WHERE pt.sesId=s.sesid \n GROUP BY s.sesid";
// %1 takes one of the two conditions below. The date form adds two named markers that must be
// bound as well, while the id form already carries its numbers.
const char* const SelectProviderReport =
    "SELECT providerId, count(*), sum(amount), sum(commission), min(post_date), max(post_date) "
    "FROM payTransaction WHERE onlyCheck='false' AND providerId=:providerId AND %1";
const char* const ByPaymentIds = " ptId BETWEEN %1 AND %2";
const char* const ByPostDates = " post_date >= :from AND post_date <= :to";
const char* const SelectProviderName = "SELECT name FROM provider WHERE provider_id=:providerId";
// The inner query gives one row per payment, joined to its session's note operations; a payment
// whose amount is 0 is valued by the notes instead. The outer one adds the payments up per
// provider.
const char* const SelectProviderReportList =
    "SELECT providerId, COUNT(providerId), SUM(commission), SUM(summ), MIN(post_date), MAX(post_date), toBox  "
    "FROM  (SELECT op.toBox, pt.ptId, pt.[providerId], pt.[commission], pt.[post_date],           "
    "CASE WHEN pt.amount=0 THEN SUM(op.[count]*n.nominal) ELSE pt.amount END as summ    "
    "FROM noteOperations op INNER JOIN payTransaction pt ON op.sesId=pt.sesId         "
    "INNER JOIN notes n ON op.noteId=n.noteId    "
    "WHERE op.sesId<>0 AND pt.providerId<>'____' AND pt.onlyCheck='false' AND %1    GROUP BY pt.ptId) "
    "GROUP BY providerId ORDER BY sum(providerId)";
const char* const ListByPaymentIds = " pt.ptId BETWEEN %1 AND %2";
const char* const ListByPostDates = " pt.post_date >= :from AND pt.post_date <= :to";
const char* const SelectProvidersIn = "SELECT provider_id, name, currency_id FROM provider WHERE provider_id IN (%1)";
// Older sessions are returned as they are, but the newest one only once it is closed or was
// started more than 30 minutes ago, since its payments may still be changing.
const char* const SelectSessionPayments =
    "SELECT ptId, amount, commission, pt.sesid, (SELECT COALESCE(MAX(ss.sesid), 1) FROM session ss) as maxSes  "
    "FROM payTransaction pt JOIN session ON pt.sesid = session.sesid WHERE pt.sesid IN %1 "
    "AND (session.sesid < maxSes OR (session.sesid = maxSes AND (session.state = 'SClosed' "
    "OR session.startdt < datetime('now','-30 minutes'))))";

// The complement of the newest-session condition above.
const char* const SelectHeldBackSession =
    "SELECT sesid FROM session WHERE sesid = (SELECT MAX(sesid) FROM session) "
    "AND state <> 'SClosed' AND startdt >= datetime('now','-30 minutes')";

const char* const StackerGroup = "stacker";
const char* const DispenserGroup = "dispenser";
const char* const RejectorGroup = "rejector";
const char* const FoundPaymentDateFormat = "dd.MM.yyyy hh:mm:ss";
// Has milliseconds, unlike the stored dates. maxNoteOperationIdForPostDate() relies on that
// difference when it compares the two as text.
const char* const MomentFormat = "yyyy-MM-dd HH:mm:ss.zzz";
// What SQLite's DATETIME() writes: every date this store writes takes this form.
const char* const UtcTextFormat = "yyyy-MM-dd HH:mm:ss";

QSqlDatabase baseDb()
{
    // The second argument opens the connection if it is still closed. Every call returns the same
    // named connection, which is why separate queries in one method, or in methods it calls, all
    // see a transaction that is in progress.
    return QSqlDatabase::database(BaseDb, true);
}

QSqlDatabase staticDb()
{
    return QSqlDatabase::database(StaticDb, true);
}

QString sql(const char* text)
{
    // Turns a constant into a QString so that arg() can fill its numbered markers. Each arg()
    // replaces every occurrence of the lowest marker left, so a number used twice in a statement
    // needs just one call.
    return QLatin1String(text);
}

QString dec(qlonglong v)
{
    return QString::number(v);
}

// UTC text as SQLite's DATETIME() writes it; empty for an invalid moment.
QString utcText(const QDateTime& t)
{
    return t.isValid() ? t.toUTC().toString(QLatin1String(UtcTextFormat)) : QString();
}

// An open period ends now; when now lies before its start (a clock set
// back), it ends at its start, so no stored period ends before it begins.
void endNotBeforeStart(QDateTime& end, const QDateTime& start, bool* endedAtStart)
{
    // With a start of 10:00 and a clock reading 09:30 the end becomes 10:00 and the flag true. An
    // invalid start leaves the end as it is and the flag false.
    const bool before = start.isValid() && end < start;
    if (before)
        end = start;
    if (endedAtStart)
        *endedAtStart = before;
}

// For single values; an invalid time is passed on unconverted. Lists of operations use LocalClock
// instead.
QDateTime localTime(const QVariant& v)
{
    const QDateTime t = dbTime(v);
    return t.isValid() ? t.toLocalTime() : t;
}

// Stored UTC texts in the kiosk's local time for many rows: the zone lookup
// is most of a long list's cost, and the offset found for one UTC minute
// holds for every row of that minute (zones change offsets on whole minutes).
class LocalClock
{
public:
    // Returns the time with a fixed offset from UTC. The offset is looked up again whenever the
    // UTC minute differs from the previous row's, so rows sorted by time gain the most, and
    // unsorted rows still come out right.
    QDateTime of(const QVariant& v)
    {
        const QDateTime t = dbTime(v);
        if (!t.isValid())
            return t;
        const qint64 minute = t.toSecsSinceEpoch() / 60;
        if (minute != m_minute) {
            m_minute = minute;
            m_offset = t.toLocalTime().offsetFromUtc();
        }
        return t.toOffsetFromUtc(m_offset);
    }

private:
    // A minute no real time falls on, so the first valid row is sure to look up its offset.
    qint64 m_minute = std::numeric_limits<qint64>::min();
    int m_offset = 0;
};

// Markers for an IN list: 3 gives "?, ?, ?". The callers then bind one value per marker by index
// from 0.
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Builds a counted note from the columns name, nominal, currency and count that the note
// statements share. The name column sets the note's type through setType().
BanknoteCount noteOf(const QVariant& name, const QVariant& nominal, const QVariant& currency, int count)
{
    Banknote b;
    b.setType(name.toString());
    b.setNominal(nominal.toDouble());
    b.setCurrencyId(currency.toInt());
    return BanknoteCount(b, count);
}

// Transfers first: a move between boxes is neither money in nor money out.
CasseteOperation::Type operationType(bool toBox, bool isInTransfer, bool isOutTransfer)
{
    // When a row is marked as both sides of a transfer, the incoming side wins. The plain
    // direction matters only when neither flag is set.
    if (isInTransfer)
        return CasseteOperation::TransferIn;
    if (isOutTransfer)
        return CasseteOperation::TransferOut;
    return toBox ? CasseteOperation::In : CasseteOperation::Out;
}

// Asks for the skipped rows as well, because readPage() drops them itself: a count of 10 at offset
// 20 gives LIMIT 30. The sum is made in 64 bits so that two large ints cannot overflow. With
// neither value positive there is no limit and the whole list is read.
QString limitClause(int count, int offset)
{
    if (offset > 0 || count > 0)
        return QStringLiteral(" LIMIT ") + QString::number(qlonglong(count) + offset);
    return QString();
}

// Runs a statement whose first row's first column is wanted.
bool scalar(QSqlQuery& q, const QString& text, QVariant& out)
{
    // False covers both a failed statement and an empty result, and out is then untouched. A null
    // in the first row still counts as success, which is why most statements used here wrap their
    // value in COALESCE.
    if (!q.exec(text) || !q.next())
        return false;
    out = q.value(0);
    return true;
}

} // namespace

// ---- boxes and note operations

BanknoteCountList DbEncController::_getBanknoteBoxState(const QList<int>& boxIds, qlonglong serviceId, bool* ok)
{
    BanknoteCountList out;
    if (ok)
        *ok = true;
    // No boxes means no query. The empty list is then a true answer and *ok stays true, unlike the
    // empty list after an error.
    if (boxIds.isEmpty())
        return out;
    QStringList ids;
    // The ids are ints printed as digits, so they can go straight into the statement text without
    // binding.
    for (int id : boxIds)
        ids << QString::number(id);
    // The open record is answered from the live box state, any other id from the counts kept when
    // that service was closed.
    const QString text = serviceId == OpenRecordId
                             ? sql(SelectBoxNow).arg(ids.join(QStringLiteral(", ")))
                             : sql(SelectBoxAfterService).arg(ids.join(QStringLiteral(", ")), dec(serviceId));
    QSqlQuery q(baseDb());
    if (!q.exec(text)) {
        writeToLog(QStringLiteral("_getBanknoteBoxState: ") + q.lastError().text(), CcDebug);
        if (ok)
            *ok = false;
        return out;
    }
    while (q.next())
        out.addBanknotes(noteOf(q.value(0), q.value(1), q.value(2), q.value(3).toInt()));
    return out;
}

// Finds the one box with this type and number and hands its id to the shared reader. An unknown
// box and a failed lookup both log and give an empty list.
BanknoteCountList DbEncController::getBanknoteBoxState(const QString& boxType, int number, qlonglong serviceId)
{
    QSqlQuery q(baseDb());
    q.prepare(sql(SelectBoxByTypeNumber));
    q.bindValue(QStringLiteral(":boxType"), boxType);
    q.bindValue(QStringLiteral(":number"), number);
    if (!q.exec() || !q.next()) {
        writeToLog(QStringLiteral("getBanknoteBoxState (by QString typeBox, int numberBox): ")
                       + q.lastError().text(),
                   CcDebug);
        return BanknoteCountList();
    }
    // Uses the first row found, so this overload expects type and number together to name a single
    // box.
    return _getBanknoteBoxState(QList<int>() << q.value(0).toInt(), serviceId);
}

BanknoteCountList DbEncController::getBanknoteBoxState(int boxId, qlonglong serviceId)
{
    return _getBanknoteBoxState(QList<int>() << boxId, serviceId);
}

BanknoteCountList DbEncController::getBanknoteBoxState(const QStringList& boxTypes, qlonglong serviceId)
{
    if (boxTypes.isEmpty())
        return BanknoteCountList();
    // The type names are bound and not pasted into the text, as they are free strings; only the
    // number of markers depends on the list.
    QSqlQuery q(baseDb());
    q.prepare(sql(SelectBoxesByTypes).arg(placeholders(boxTypes.size())));
    for (int i = 0; i < boxTypes.size(); ++i)
        q.bindValue(i, boxTypes.at(i));
    if (!q.exec()) {
        writeToLog(QStringLiteral("getBanknoteBoxState (by QStringList typesBox): ") + q.lastError().text(),
                   CcDebug);
        return BanknoteCountList();
    }
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return _getBanknoteBoxState(ids, serviceId);
}

// Unlike the list-returning wrapper it tells an empty group from a failed read. writeTarvikStep()
// needs that, since otherwise a read error would be stored in the report as empty boxes.
bool DbEncController::readBoxStateByGroup(const QString& group, BanknoteCountList& out)
{
    out.clear();
    QSqlQuery q(baseDb());
    q.prepare(sql(SelectBoxesByGroup));
    q.bindValue(QStringLiteral(":group"), group);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getBanknoteBoxStateByGroup: ") + q.lastError().text(), CcDebug);
        return false;
    }
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    bool ok = true;
    // A group without boxes gives an empty list and true, because the shared reader treats no ids
    // as a valid question.
    out = _getBanknoteBoxState(ids, OpenRecordId, &ok);
    return ok;
}

BanknoteCountList DbEncController::getBanknoteBoxStateByGroup(const QString& group)
{
    BanknoteCountList out;
    // The result flag is dropped here: callers of this form get an empty list on failure and can
    // learn of it only from the log.
    readBoxStateByGroup(group, out);
    return out;
}

// The open encashment is what lies in the stacker now, while a stored one is what the collector
// took out of it in the service that recorded the encashment.
BanknoteCountList DbEncController::getBanknoteBoxState(qlonglong encId)
{
    if (encId == OpenRecordId)
        return getBanknoteBoxStateByGroup(QLatin1String(StackerGroup));
    BanknoteCountList out;
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectEncashmentTaken).arg(encId))) {
        writeToLog(QStringLiteral("getBanknoteBoxState: ") + q.lastError().text(), CcDebug);
        return out;
    }
    while (q.next())
        out.addBanknotes(noteOf(q.value(0), q.value(1), q.value(2), q.value(3).toInt()));
    return out;
}

// Rebuilds the contents of each box as they were right after opId, keyed by box id. If a box holds
// 10 notes now and later operations put in 3 and took out 5, it gets the entries 10 and +2, so 12
// were there then. A box that has later operations but no current state row still gets its entry.
QHash<int, BanknoteCountList> DbEncController::getBanknoteBoxStateForOperation(qlonglong opId)
{
    QHash<int, BanknoteCountList> out;
    // Each row is its own entry: the later operations' signed counts stand
    // beside the current count, so a kind's entries add up to its count then.
    auto addRow = [&out](const QSqlQuery& q) {
        BanknoteCountList list = out.value(q.value(4).toInt());
        list.append(noteOf(q.value(0), q.value(1), q.value(2), q.value(3).toInt()));
        // The list is taken out, extended and put back under the box id; a box seen for the first
        // time starts from an empty list.
        out.insert(q.value(4).toInt(), list);
    };
    {
        // The inner scope ends this query before the second one starts. A failure here is logged
        // and the later operations are still added.
        QSqlQuery q(baseDb());
        if (!q.exec(sql(SelectAllBoxStates))) {
            writeToLog(QStringLiteral("getBanknoteBoxStateForOperation current state: ") + q.lastError().text(),
                       CcDebug);
        } else {
            while (q.next())
                addRow(q);
        }
    }
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectLaterOperations).arg(opId))) {
        writeToLog(QStringLiteral("getBanknoteBoxStateForOperation operations after ") + dec(opId)
                       + QStringLiteral("operation: ") + q.lastError().text(),
                   CcDebug);
        return out;
    }
    while (q.next())
        addRow(q);
    return out;
}

// A sesId of 0 or more selects by session and ignores the id range; a negative one selects by
// range. Session 0 therefore lists collector operations from every visit, not only the latest.
CasseteOperationList DbEncController::getCasseteOperationList(qlonglong fromOpId, qlonglong toOpId, int sesId)
{
    CasseteOperationList out;
    const QString condition = sesId >= 0 ? sql(OperationsOfSession).arg(sesId)
                                         : sql(OperationsInRange).arg(fromOpId).arg(toOpId);
    QSqlQuery q(baseDb());
    // Rows are read once from first to last, so the driver need not keep earlier ones in memory.
    q.setForwardOnly(true);
    if (!q.exec(sql(SelectOperations) + condition)) {
        writeToLog(QStringLiteral("getCasseteOperationList: ") + q.lastError().text(), CcDebug);
        return out;
    }
    LocalClock clock;
    while (q.next()) {
        const qlonglong sesid = q.value(2).toLongLong();
        // Session ids from 1 up belong to customers. Anything lower is booked as the collector.
        const User user(sesid, sesid >= 1 ? User::Customer : User::Collector);
        const CasseteOperation::Type type =
            operationType(q.value(3).toInt() == 1, q.value(9).toInt() == 1, q.value(10).toInt() == 1);
        out.append(CasseteOperation(q.value(0).toLongLong(), q.value(1).toInt(), user, type,
                                    noteOf(q.value(5), q.value(6), q.value(7), q.value(4).toInt()),
                                    clock.of(q.value(8))));
    }
    return out;
}

// Tells how the newest operation with exactly this box, note, count and direction was booked. The
// plain In or Out is the answer both after an error and when no such operation exists, so the
// caller always gets a usable type.
int DbEncController::findLastNoteOperation(int boxId, const BanknoteCount& note, bool toBox)
{
    const int plain = toBox ? CasseteOperation::In : CasseteOperation::Out;
    QSqlQuery q(baseDb());
    q.prepare(sql(SelectLastOperation));
    q.bindValue(QStringLiteral(":boxId"), boxId);
    q.bindValue(QStringLiteral(":toBox"), toBox ? 1 : 0);
    q.bindValue(QStringLiteral(":count"), note.count());
    q.bindValue(QStringLiteral(":name"), note.banknote().name());
    q.bindValue(QStringLiteral(":currency"), note.banknote().currencyId());
    q.bindValue(QStringLiteral(":nominal"), note.banknote().nominal());
    if (!q.exec()) {
        writeToLog(QStringLiteral("findLastNoteOperation: ") + q.lastError().text(), CcDebug);
        return plain;
    }
    // The row is there even without a match, so it is the null id that says nothing was found.
    if (!q.next() || q.value(0).isNull())
        return plain;
    return operationType(toBox, q.value(1).toInt() == 1, q.value(2).toInt() == 1);
}

// ---- collectors

int DbEncController::newCollector(Collector& collector)
{
    // The login compares passwords as text: an empty one would let anybody in.
    if (collector.password.isEmpty()) {
        writeToLog(QStringLiteral("newCollector insert data: empty password refused"), CcDebug);
        return -1;
    }
    QSqlQuery q(baseDb());
    QVariant next;
    // The next id is one above the highest in use: with 0 and 4 stored it is 5, and with an empty
    // table 1.
    if (!scalar(q, sql(SelectNextCollectorId), next)) {
        writeToLog(QStringLiteral("newCollector, select max id: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    // 0 and -1 are the built-in administrator and collector and keep their ids.
    if (collector.id != Collector::DefaultAdminId && collector.id != Collector::DefaultCollectorId)
        collector.id = next.toInt();
    q.prepare(sql(InsertCollector));
    q.bindValue(QStringLiteral(":id"), collector.id);
    q.bindValue(QStringLiteral(":name"), collector.name);
    q.bindValue(QStringLiteral(":password"), collector.password);
    q.bindValue(QStringLiteral(":phone"), collector.phone);
    q.bindValue(QStringLiteral(":isAdmin"), collector.isAdmin ? 1 : 0);
    if (!q.exec()) {
        writeFailed(this, QStringLiteral("newCollector"), QStringLiteral("newCollector insert data: ") + q.lastError().text());
        return -1;
    }
    writeDone(QStringLiteral("newCollector"));
    return 1;
}

// An unknown id gives a default Collector without a log entry; a failed statement gives the same
// result but is logged. The id is filled in only when the row was found.
Collector DbEncController::getCollector(int collectorId)
{
    Collector c;
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectCollector).arg(collectorId))) {
        writeToLog(QStringLiteral("getCollector: ") + q.lastError().text(), CcDebug);
        return c;
    }
    if (q.next()) {
        c.id = collectorId;
        c.name = q.value(0).toString();
        c.password = q.value(1).toString();
        c.phone = q.value(2).toString();
        c.isAdmin = q.value(3).toInt() != 0;
    }
    return c;
}

QList<Collector> DbEncController::getCollectorList()
{
    QList<Collector> out;
    QList<int> ids;
    {
        // The ids are gathered first and the query closed, and each collector is then read with a
        // statement of its own.
        QSqlQuery q(baseDb());
        if (!q.exec(sql(SelectCollectorIds))) {
            writeToLog(QStringLiteral("getCollectorList: ") + q.lastError().text(), CcDebug);
            return out;
        }
        while (q.next())
            ids << q.value(0).toInt();
    }
    for (int id : ids)
        out << getCollector(id);
    return out;
}

QStringList DbEncController::getCollectorPhoneList()
{
    QStringList out;
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectCollectorPhones))) {
        writeToLog(QStringLiteral("getCollectorPhoneList: ") + q.lastError().text(), CcDebug);
        return out;
    }
    while (q.next()) {
        // Grouping already removes duplicate numbers. The blank ones are dropped here, since one
        // empty or null phone can stand for many collectors.
        const QString phone = q.value(0).toString();
        if (!phone.isEmpty())
            out << phone;
    }
    return out;
}

// The id column itself is not changed; collector.id is ignored in favour of collectorId. Returns 1
// on success and -1 when refused, failed or unknown.
int DbEncController::editCollector(int collectorId, const Collector& collector)
{
    if (collector.password.isEmpty()) {
        writeToLog(QStringLiteral("editCollector: empty password refused"), CcDebug);
        return -1;
    }
    QSqlQuery q(baseDb());
    q.prepare(sql(UpdateCollector));
    q.bindValue(QStringLiteral(":name"), collector.name);
    q.bindValue(QStringLiteral(":password"), collector.password);
    q.bindValue(QStringLiteral(":phone"), collector.phone);
    q.bindValue(QStringLiteral(":isAdmin"), collector.isAdmin ? 1 : 0);
    q.bindValue(QStringLiteral(":id"), collectorId);
    if (!q.exec()) {
        writeFailed(this, QStringLiteral("editCollector"), QStringLiteral("editCollector: ") + q.lastError().text());
        return -1;
    }
    writeDone(QStringLiteral("editCollector"));
    // The statement succeeds even when no row has this id, so the affected rows are what tells a
    // real change from a miss. The write itself worked, which is why writeDone() comes first.
    if (q.numRowsAffected() < 1) {
        writeToLog(QStringLiteral("editCollector: no collector ") + QString::number(collectorId), CcDebug);
        return -1;
    }
    return 1;
}

int DbEncController::deleteCollector(int collectorId)
{
    QSqlQuery q(baseDb());
    if (!q.exec(sql(DeleteCollector).arg(collectorId))) {
        writeFailed(this, QStringLiteral("deleteCollector"), QStringLiteral("deleteCollector: ") + q.lastError().text());
        return -1;
    }
    writeDone(QStringLiteral("deleteCollector"));
    // Deleting an id that does not exist is no SQL error either; it is reported as -1 all the
    // same.
    if (q.numRowsAffected() < 1) {
        writeToLog(QStringLiteral("deleteCollector: no collector ") + QString::number(collectorId), CcDebug);
        return -1;
    }
    return 1;
}

// ---- money transfers

int DbEncController::getMoneyTransferOperationLimits(qlonglong& startOpId, qlonglong& endOpId)
{
    startOpId = 0;
    endOpId = 0;
    QSqlQuery q(baseDb());
    QVariant v;
    if (!scalar(q, sql(SelectTransferEnd), v))
        return -1;
    startOpId = v.toLongLong() + 1;
    // If this second read fails, startOpId is already set while endOpId is still 0; the -1 tells
    // the caller to use neither.
    if (!scalar(q, sql(SelectMaxNoid), v))
        return -1;
    endOpId = v.toLongLong();
    return 1;
}

NoteTransferList DbEncController::getNoteTransfers(qlonglong fromOpId, qlonglong toOpId)
{
    NoteTransferList out;
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectNoteTransfers).arg(fromOpId).arg(toOpId))) {
        writeToLog(QStringLiteral("getNoteTransfers error: ") + q.lastError().text(), CcDebug);
        return out;
    }
    while (q.next())
        out << qMakePair(q.value(0).toLongLong(), q.value(1).toLongLong());
    return out;
}

// Stores all transfers or none. Each field becomes a column list of equal length, and execBatch()
// runs the insert once per position, with one transaction around the whole batch.
int DbEncController::writeMoneyTransfers(const QList<MoneyTransfer>& transfers)
{
    if (transfers.isEmpty()) {
        writeToLog(QStringLiteral("writeMoneyTransfers empty"), CcDebug);
        return -1;
    }
    QVariantList ids, types, sources, destinations, amounts, payments, starts, ends, dates, servers;
    for (const MoneyTransfer& t : transfers) {
        ids << t.id;
        // Type, source and destination are stored as names; getUnsyncMoneyTransfers() turns them
        // back with the matching fromName functions.
        types << MoneyTransfer::typeName(t.type);
        sources << MoneyTransfer::targetName(t.source);
        destinations << MoneyTransfer::targetName(t.destination);
        amounts << t.amount;
        payments << t.paymentId;
        starts << t.startOpId;
        ends << t.endOpId;
        dates << utcText(t.postDate);
        servers << t.serverId;
    }
    QSqlDatabase db = baseDb();
    QSqlQuery q(db);
    q.prepare(sql(InsertTransfer));
    q.bindValue(QStringLiteral(":id"), ids);
    q.bindValue(QStringLiteral(":type"), types);
    q.bindValue(QStringLiteral(":source"), sources);
    q.bindValue(QStringLiteral(":destination"), destinations);
    q.bindValue(QStringLiteral(":amount"), amounts);
    q.bindValue(QStringLiteral(":paymentId"), payments);
    q.bindValue(QStringLiteral(":startOpId"), starts);
    q.bindValue(QStringLiteral(":endOpId"), ends);
    q.bindValue(QStringLiteral(":postDate"), dates);
    q.bindValue(QStringLiteral(":serverId"), servers);
    db.transaction();
    if (!q.execBatch() || !db.commit()) {
        // Either the batch or the commit may have failed. The query's error is preferred, and the
        // connection's is used when the query has none. It is read before the rollback, which
        // could replace it.
        const QString error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
        db.rollback();
        writeFailed(this, QStringLiteral("writeMoneyTransfers"), QStringLiteral("writeMoneyTransfers insert error: ") + error);
        return -1;
    }
    q.finish();
    writeDone(QStringLiteral("writeMoneyTransfers"));
    return 1;
}

// Transfers come back with their post date in local time, although it is stored as UTC text.
// utcText() converts it again on writing, so the round trip keeps the moment to the second.
QList<MoneyTransfer> DbEncController::getUnsyncMoneyTransfers()
{
    QList<MoneyTransfer> out;
    QSqlQuery q(baseDb());
    q.prepare(sql(SelectUnsyncTransfers));
    if (!q.exec()) {
        writeToLog(QStringLiteral("getUnsyncMoneyTransfers error: ") + q.lastError().text(), CcDebug);
        return out;
    }
    while (q.next()) {
        MoneyTransfer t;
        t.id = q.value(0).toLongLong();
        t.type = MoneyTransfer::typeFromName(q.value(1).toString());
        t.source = MoneyTransfer::targetFromName(q.value(2).toString());
        t.destination = MoneyTransfer::targetFromName(q.value(3).toString());
        t.amount = q.value(4).toDouble();
        t.paymentId = q.value(5).toLongLong();
        t.startOpId = q.value(6).toLongLong();
        t.endOpId = q.value(7).toLongLong();
        t.postDate = localTime(q.value(8));
        t.serverId = q.value(9).toLongLong();
        out << t;
    }
    return out;
}

int DbEncController::updateMoneyTransferIds(const QList<qlonglong>& ids, const QList<qlonglong>& serverIds)
{
    QVariantList idValues, serverValues;
    // The two lists are matched by position, and surplus entries of the longer one are ignored:
    // three ids with two server ids update two rows.
    for (int i = 0; i < qMin(ids.size(), serverIds.size()); ++i) {
        idValues << ids.at(i);
        serverValues << serverIds.at(i);
    }
    QSqlDatabase db = baseDb();
    QSqlQuery q(db);
    q.prepare(sql(UpdateTransferServerId));
    q.bindValue(QStringLiteral(":serverId"), serverValues);
    q.bindValue(QStringLiteral(":id"), idValues);
    db.transaction();
    // One transaction for the whole batch, so either all the given transfers receive their server
    // ids or none does.
    if (!q.execBatch() || !db.commit()) {
        const QString error = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
        db.rollback();
        writeToLog(QStringLiteral("updateMoneyTransferIds error: ") + error, CcDebug);
        return -1;
    }
    return 1;
}

qlonglong DbEncController::getMaxMoneyTransferId()
{
    QSqlQuery q(baseDb());
    QVariant v;
    if (!scalar(q, sql(SelectMaxTransferId), v)) {
        writeToLog(QStringLiteral("getMaxMoneyTransferId error"), CcDebug);
        return 0;
    }
    return v.toLongLong();
}

// Gives the highest operation id booked up to the moment, or 0 when there is none or the read
// fails. For 12:00:05.250 an operation stored at 12:00:05 is still included, one stored at
// 12:00:06 is not.
qlonglong DbEncController::maxNoteOperationIdForPostDate(const QDateTime& moment)
{
    // Compared as texts: a stored second without milliseconds sorts before
    // the same second with them, so that whole second is counted.
    QSqlQuery q(baseDb());
    q.prepare(sql(SelectMaxNoidUpTo));
    q.bindValue(QStringLiteral(":moment"), moment.isValid() ? moment.toUTC().toString(MomentFormat) : QString(""));
    if (!q.exec() || !q.next()) {
        writeToLog(QStringLiteral("maxNoteOperationIdForPostDate error"), CcDebug);
        return 0;
    }
    return q.value(0).toLongLong();
}

// Names the session whose payments getPaymentDataForSessionList() is leaving out for now, or 0
// when it is leaving out none. A failed read also gives 0, but is logged.
qlonglong DbEncController::getHeldBackSessionId()
{
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectHeldBackSession))) {
        writeToLog(QStringLiteral("getHeldBackSessionId error: ") + q.lastError().text(), CcDebug);
        return 0;
    }
    return q.next() ? q.value(0).toLongLong() : 0;
}

// ---- pages of stored records, newest first

template <typename T>
QList<T> DbEncController::readPage(const char* operation, const QString& statement, int count, int offset,
                                   T (DbEncController::*read)(const QSqlQuery&))
{
    QList<T> out;
    // Offset 20 and count 10 read 30 rows and return the last 10. The statement must already carry
    // its ORDER BY, because the limit is appended at its very end.
    const QString text = statement + limitClause(count, offset);
    QSqlQuery q(baseDb());
    if (!q.exec(text)) {
        writeToLog(QStringLiteral("%1(%2,%3) error: '%4' (%5)")
                       .arg(QLatin1String(operation))
                       .arg(count)
                       .arg(offset)
                       .arg(q.lastError().text(), text),
                   CcDebug);
        return out;
    }
    // The limit counts the skipped rows too.
    for (int row = 0; q.next(); ++row) {
        if (row >= offset)
            out << (this->*read)(q);
    }
    return out;
}

// ---- corrected operations

StatisticOnSession DbEncController::getCorrectedOperationsReport(qlonglong fromOpId, qlonglong toOpId)
{
    StatisticOnSession out;
    QMap<QString, QString> providerNames;
    QMap<QString, QMap<QString, QString> > captions;
    {
        QSqlQuery q(staticDb());
        // Failures here are tolerated: without the tables the report shows provider and field ids
        // in place of names.
        if (q.exec(sql(SelectProviderNames))) {
            while (q.next())
                providerNames.insert(q.value(0).toString(), q.value(1).toString());
        }
        if (q.exec(sql(SelectFieldCaptions))) {
            while (q.next())
                captions[q.value(0).toString()].insert(q.value(1).toString(), q.value(2).toString());
        }
    }

    // Fills p from one payment row and returns false when the row cannot be read. The id is turned
    // into a number before it enters the statement text.
    auto readPayment = [&](const QString& ptId, FoundPayment& p) {
        QSqlQuery q(baseDb());
        if (!q.exec(sql(SelectCorrectedPayment).arg(ptId.toLongLong())) || !q.next())
            return false;
        p.id = q.value(0).toString();
        p.state = q.value(1).toString();
        p.date = localTime(q.value(2)).toString(QLatin1String(FoundPaymentDateFormat));
        p.amount = q.value(3).toString();
        const QString providerId = q.value(4).toString();
        // The second argument is the fallback, so a provider missing from the table appears under
        // its id.
        p.provider = providerNames.value(providerId, providerId);
        ResponsePaymentStatus status;
        status.loadObject(q.value(5).toString());
        p.status = status.getCodeString() + QStringLiteral(": ") + status.getDescrString();
        QDomDocument doc;
        // The entered fields are stored as XML, one child element per field. Text that does not
        // parse leaves the field list empty and the rest of the payment is kept.
        if (doc.setContent(q.value(6).toString())) {
            const QMap<QString, QString> names = captions.value(providerId);
            for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull();
                 e = e.nextSiblingElement()) {
                const QString name = e.attribute(QStringLiteral("name"));
                // The name attribute is looked up among this provider's captions and is shown
                // itself when there is none.
                p.fields << qMakePair(names.value(name, name), e.text());
            }
        }
        return true;
    };

    // Several notes of one session share a payment, so each payment that was read once is kept by
    // id and not queried again.
    QMap<QString, FoundPayment> payments;
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectCorrected).arg(fromOpId).arg(toOpId)))
        return out;
    while (q.next()) {
        const BanknoteCount note = noteOf(q.value(1), q.value(2), q.value(3), q.value(4).toInt());
        const qulonglong sesId = q.value(5).toULongLong();
        const CasseteOperation::Type type =
            operationType(q.value(7).toInt() == 1, q.value(8).toInt() == 1, q.value(9).toInt() == 1);
        const QString ptId = q.value(6).toString();
        FoundPayment payment;
        // An id of 0 means that the session had no real payment, as with collector operations; the
        // note is then added with an empty payment.
        if (ptId != QLatin1String("0")) {
            if (payments.contains(ptId)) {
                payment = payments.value(ptId);
            } else if (readPayment(ptId, payment)) {
                payments.insert(ptId, payment);
            } else {
                payment = FoundPayment();
            }
        }
        out.add(sesId, payment, type, note);
    }
    return out;
}

// ---- encashments

qlonglong DbEncController::getMaxEncashmentId()
{
    QSqlQuery q(baseDb());
    QVariant v;
    return scalar(q, sql(SelectMaxEncashmentId), v) ? v.toLongLong() : 0;
}

qlonglong DbEncController::getFirstUnsyncEncashmentId()
{
    QSqlQuery q(baseDb());
    QVariant v;
    // 0 means that every encashment has its server id, that there are none, or that the read
    // failed.
    return scalar(q, sql(SelectFirstUnsyncEncashment), v) ? v.toLongLong() : 0;
}

// Reports failure apart from the limits, which are 0 on an error as well as for an empty range.
// readOpenEncashment() depends on this so that a read error is not stored as a period without
// payments.
bool DbEncController::getEncashmentLimitsChecked(qlonglong& startPtId, qlonglong& endPtId, qlonglong ecId)
{
    startPtId = 0;
    endPtId = 0;
    const QString text = ecId == OpenRecordId ? sql(SelectOpenPaymentRange) : sql(SelectPaymentRange).arg(ecId);
    QSqlQuery q(baseDb());
    if (!q.exec(text)) {
        writeToLog(QStringLiteral("getEncashmentLimits(%1) error: '%2' (%3)")
                       .arg(ecId)
                       .arg(q.lastError().text(), text),
                   CcDebug);
        return false;
    }
    // An id that is not stored gives no row; the limits then stay 0 and the result is still true.
    if (q.next()) {
        startPtId = q.value(0).toLongLong();
        endPtId = q.value(1).toLongLong();
    }
    return true;
}

void DbEncController::getEncashmentLimits(qlonglong& startPtId, qlonglong& endPtId, qlonglong ecId)
{
    getEncashmentLimitsChecked(startPtId, endPtId, ecId);
}

// Columns are read by position in the order of EncashmentColumns, so the two have to change
// together. A server id that is still null reads as 0.
Encashment DbEncController::readEncashment(const QSqlQuery& q)
{
    Encashment e;
    e.ecId = q.value(0).toLongLong();
    e.serverEcId = q.value(1).toLongLong();
    e.amount = q.value(2).toDouble();
    e.commission = q.value(3).toDouble();
    e.startDate = dbTime(q.value(4));
    e.endDate = dbTime(q.value(5));
    e.collector = getCollector(q.value(6).toInt());
    e.startPtId = q.value(7).toLongLong();
    e.endPtId = q.value(8).toLongLong();
    e.startEncNoteOpId = q.value(9).toLongLong();
    e.endServiceNoteOpId = q.value(10).toLongLong();
    return e;
}

// Puts together the encashment that would be written if the period ended now, without storing
// anything. out is reset first and filled only after every read has succeeded, so a failed call
// leaves an empty record and not half of one.
bool DbEncController::readOpenEncashment(Encashment& out, bool* endedAtStart)
{
    out = Encashment();
    Encashment e;
    // One above the highest stored id. The id is reserved by nothing but the transaction around
    // it, so a later call gives the same number until a row is inserted.
    e.ecId = getMaxEncashmentId() + 1;
    auto fail = [this](const QSqlQuery& q, const QString& text) {
        writeToLog(QStringLiteral("getEncashment(%1) error: '%2' (%3)")
                       .arg(OpenRecordId)
                       .arg(q.lastError().text(), text),
                   CcDebug);
        return false;
    };
    {
        const QString text = sql(SelectOpenStackerRange);
        QSqlQuery q(baseDb());
        if (!q.exec(text) || !q.next())
            return fail(q, text);
        e.startDate = dbTime(q.value(0));
        e.startEncNoteOpId = q.value(1).toLongLong();
        e.endServiceNoteOpId = q.value(2).toLongLong();
    }
    e.endDate = QDateTime::currentDateTime();
    // The start comes from the first uncollected operation's date, so a clock set back since then
    // would otherwise put the end before it.
    endNotBeforeStart(e.endDate, e.startDate, endedAtStart);
    e.collector = getCollector(0);
    e.serverEcId = 0;
    if (!getEncashmentLimitsChecked(e.startPtId, e.endPtId, OpenRecordId))
        return false;
    // Without payments the sums are not read and keep their defaults. When they are read, a null
    // sum, as from a range without customer notes, turns into 0.
    if (e.startPtId != 0 || e.endPtId != 0) {
        const QString text = sql(SelectEncashmentSums)
                                 .arg(e.startPtId)
                                 .arg(e.endPtId)
                                 .arg(e.startEncNoteOpId)
                                 .arg(e.endServiceNoteOpId);
        QSqlQuery q(baseDb());
        if (!q.exec(text) || !q.next())
            return fail(q, text);
        e.amount = q.value(0).toDouble();
        e.commission = q.value(1).toDouble();
    }
    out = e;
    return true;
}

Encashment DbEncController::getEncashment(qlonglong ecId)
{
    Encashment e;
    if (ecId == OpenRecordId) {
        // The result is ignored because a failed read leaves e as an empty record, which is also
        // what a stored id that cannot be found returns.
        readOpenEncashment(e);
        return e;
    }
    const QString text = sql(EncashmentColumns) + sql(SelectEncashment).arg(ecId);
    QSqlQuery q(baseDb());
    if (!q.exec(text) || !q.next()) {
        writeToLog(QStringLiteral("getEncashment(%1) error: '%2' (%3)").arg(ecId).arg(q.lastError().text(), text),
                   CcDebug);
        return e;
    }
    return readEncashment(q);
}

QList<Encashment> DbEncController::getEncashmentList(int count, int offset)
{
    return readPage<Encashment>("getEncashmentList", sql(EncashmentColumns) + sql(SelectEncashmentList), count, offset, &DbEncController::readEncashment);
}

// Returns the new id, 0 when there is nothing to collect, and -1 on an error. The three outcomes
// have to stay apart: in writeLastEncashment() a 0 lets the visit go on without an encashment,
// while -1 rolls all of it back.
qlonglong DbEncController::writeEncashmentStep(int collectorId, Encashment& encashment, bool* endedAtStart)
{
    {
        QSqlQuery q(baseDb());
        if (!q.exec(sql(SelectStackerRemovals))) {
            writeToLog(QStringLiteral("writeEncashment (select stacker removals): ") + q.lastError().text(),
                       CcDebug);
            return -1;
        }
        // Only a removal from the stacker empties it; receipts alone are no encashment.
        if (!q.next() || q.value(1).toLongLong() == 0)
            return 0;
    }
    Encashment e;
    if (!readOpenEncashment(e, endedAtStart))
        return -1;
    // Handed out before the insert, so on -1 the caller's record may already be changed;
    // writeLastEncashment() puts the earlier one back.
    encashment = e;
    QSqlQuery q(baseDb());
    q.prepare(sql(InsertEncashment));
    q.bindValue(QStringLiteral(":ecId"), e.ecId);
    q.bindValue(QStringLiteral(":amount"), e.amount);
    q.bindValue(QStringLiteral(":commission"), e.commission);
    // The same UTC text as endDate's DATETIME(), so the pair compares as one form.
    q.bindValue(QStringLiteral(":startDate"), utcText(e.startDate));
    q.bindValue(QStringLiteral(":endDate"), utcText(e.endDate));
    q.bindValue(QStringLiteral(":collectorId"), collectorId);
    q.bindValue(QStringLiteral(":startId"), e.startPtId);
    q.bindValue(QStringLiteral(":endId"), e.endPtId);
    q.bindValue(QStringLiteral(":startOp"), e.startEncNoteOpId);
    q.bindValue(QStringLiteral(":endServOp"), e.endServiceNoteOpId);
    // No writeFailed() here: a step only logs, and the whole registration reports its failure
    // once.
    if (!q.exec()) {
        writeToLog(QStringLiteral("writeEncashment (insert to encashment): ") + q.lastError().text(), CcDebug);
        return -1;
    }
    return e.ecId;
}

// For use outside a registration. An error and nothing to collect both become 0 here, and the line
// about the clock is written only for an encashment that was really stored.
qlonglong DbEncController::writeEncashment(int collectorId, Encashment& encashment)
{
    bool endedAtStart = false;
    const qlonglong id = writeEncashmentStep(collectorId, encashment, &endedAtStart);
    if (id > 0 && endedAtStart)
        logEndedAtStart(encashment.startDate);
    return qMax<qlonglong>(0, id);
}

void DbEncController::logEndedAtStart(const QDateTime& start)
{
    writeToLog(QStringLiteral("clock set back: the collection's period starts at %1, later than now: it ends at its start")
                   .arg(utcText(start)),
               CcWarning);
}

// An id that matches no row still gives 0, since just the statement's own success is checked.
int DbEncController::updateServerEnc(qlonglong ecId, qlonglong serverEcId)
{
    QSqlQuery q(baseDb());
    q.prepare(sql(UpdateServerEnc));
    q.bindValue(QStringLiteral(":serverEcId"), serverEcId);
    q.bindValue(QStringLiteral(":ecId"), ecId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("updateServerEnc: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    return 0;
}

// Adds an encashment that is known by its server id, with both payment limits given as server
// payment ids from which the operations are looked up.
int DbEncController::updateMaxLastEncashmentId(const QString& ecId, const QString& serverEcId, qlonglong minPtId,
                                               qlonglong maxPtId)
{
    // The key columns are integers: a text that is no number would be stored as text.
    bool ecOk = false;
    bool serverOk = false;
    const qlonglong ec = ecId.trimmed().toLongLong(&ecOk);
    const qlonglong server = serverEcId.trimmed().toLongLong(&serverOk);
    if (!ecOk || !serverOk) {
        writeToLog(QStringLiteral("updateMaxLastEncashmentId: ids are not numbers"), CcDebug);
        return -1;
    }
    // Finds a note operation of the session that made this server payment, or 0 when there is none
    // or the read fails.
    auto firstOperation = [](qlonglong serverPtId) {
        QSqlQuery q(baseDb());
        QVariant v;
        return scalar(q, sql(SelectOpOfServerPayment).arg(serverPtId), v) ? v.toLongLong() : 0;
    };
    const qlonglong startOp = firstOperation(minPtId);
    const qlonglong endOp = firstOperation(maxPtId);
    QSqlQuery q(baseDb());
    q.prepare(sql(InsertServerEncashment));
    q.bindValue(QStringLiteral(":ecId"), ec);
    q.bindValue(QStringLiteral(":serverId"), server);
    q.bindValue(QStringLiteral(":startPt"), minPtId);
    q.bindValue(QStringLiteral(":endPt"), maxPtId);
    q.bindValue(QStringLiteral(":startOp"), startOp);
    q.bindValue(QStringLiteral(":endOp"), endOp);
    if (!q.exec()) {
        writeToLog(QStringLiteral("updateMaxLastEncashmentId: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    return 0;
}

// ---- cash-in reports

qlonglong DbEncController::getFirstUnsyncTarvikReportId()
{
    QSqlQuery q(baseDb());
    QVariant v;
    return scalar(q, sql(SelectFirstUnsyncReport), v) ? v.toLongLong() : 0;
}

// Returns 1 with the limits set, -1 on a failed read and -2 when no collector operation is waiting
// to be reported. writeTarvikStep() relies on -2 being separate, because it is no error.
int DbEncController::getTarvikOperationLimits(qlonglong& startOpId, qlonglong& endOpId)
{
    startOpId = 0;
    endOpId = 0;
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectReportRange)) || !q.next())
        return -1;
    startOpId = q.value(0).toLongLong();
    endOpId = q.value(1).toLongLong();
    if (startOpId == 0 || endOpId == 0) {
        writeToLog(QStringLiteral("getTarvikOperationLimits - startOpId=endOpId=0"), CcDebug);
        return -2;
    }
    return 1;
}

// Writes one Bill element per list entry, with the denomination and type as attributes and the
// count as text: three notes of 100 give denomination 100, type Note and text 3.
QString DbEncController::billsToXml(const BanknoteCountList& notes)
{
    QString out;
    for (const BanknoteCount& n : notes) {
        double nominal = n.banknote().nominal();
        QString type;
        switch (int(n.banknote().type())) {
        case 0: type = QStringLiteral("Note"); break;
        case 1: type = QStringLiteral("Coin"); break;
        // Type 2 is written as a Note of denomination 0, whatever nominal it carries. Types not
        // listed here get an empty type attribute.
        case 2:
            type = QStringLiteral("Note");
            nominal = 0;
            break;
        default: break;
        }
        out += QStringLiteral("<Bill Denomination=\"%1\" Type=\"%2\">%3</Bill>\n")
                   .arg(QString::number(nominal, 'g', 6), type, QString::number(n.count()));
    }
    return out;
}

// Stores a cash-in report with the collector's open operations and a snapshot of what is left in
// the boxes. Returns its id, 0 when there is nothing to report, or -1 on an error, in the same way
// as the encashment step.
qlonglong DbEncController::writeTarvikStep(int collectorId, TarvikOperation& report)
{
    qlonglong startOp = 0;
    qlonglong endOp = 0;
    const int limits = getTarvikOperationLimits(startOp, endOp);
    if (limits == -2)
        return 0;
    if (limits < 0) {
        writeToLog(QStringLiteral("writeTarvik (select range): failed"), CcDebug);
        return -1;
    }
    QSqlQuery q(baseDb());
    QVariant v;
    // The new report starts where the last one was posted. For the first report the maximum is
    // null and the start date invalid.
    if (q.exec(sql(SelectLastReportDate)) && q.next())
        report.startDate = dbTime(q.value(0));
    const qlonglong crId = scalar(q, sql(SelectMaxReportId), v) ? v.toLongLong() + 1 : 1;

    BanknoteCountList dispenser;
    BanknoteCountList rejector;
    // Must succeed for both groups: an unread group would look like an empty one in the stored
    // remainder.
    if (!readBoxStateByGroup(QLatin1String(DispenserGroup), dispenser)
        || !readBoxStateByGroup(QLatin1String(RejectorGroup), rejector))
        return -1;
    QString rest = QStringLiteral("<Rest>");
    // An empty group gets no element at all, so with both groups empty just the outer Rest element
    // is stored.
    if (!dispenser.isEmpty())
        rest += QStringLiteral("<DispenserBills>\n") + billsToXml(dispenser) + QStringLiteral("</DispenserBills>\n");
    if (!rejector.isEmpty())
        rest += QStringLiteral("<RejectedBills>\n") + billsToXml(rejector) + QStringLiteral("</RejectedBills>\n");
    rest += QStringLiteral("</Rest>");

    q.prepare(sql(InsertReport));
    q.bindValue(QStringLiteral(":crId"), crId);
    q.bindValue(QStringLiteral(":collectorId"), collectorId);
    q.bindValue(QStringLiteral(":startOpId"), startOp);
    q.bindValue(QStringLiteral(":endOpId"), endOp);
    q.bindValue(QStringLiteral(":rest"), rest);
    if (!q.exec()) {
        writeToLog(QStringLiteral("writeTarvik (insert to tarvikReport): ") + q.lastError().text()
                       + QStringLiteral(" : ") + q.lastQuery(),
                   CcDebug);
        return -1;
    }
    // Apart from the start date, the caller's report is filled only after the row is in. The
    // stored post date is SQLite's own and may differ from endDate by the time between the two.
    report.crId = crId;
    report.endDate = QDateTime::currentDateTime();
    report.serverCrId = 0;
    report.collector = getCollector(collectorId);
    report.startOpId = startOp;
    report.endOpId = endOp;
    report.rest = rest;
    return crId;
}

qlonglong DbEncController::writeTarvik(int collectorId, TarvikOperation& report)
{
    return qMax<qlonglong>(0, writeTarvikStep(collectorId, report));
}

// Follows the column order of ReportColumns. The collector is looked up by id for each row, so a
// long page costs one more query per report.
TarvikOperation DbEncController::readTarvik(const QSqlQuery& q)
{
    TarvikOperation r;
    r.crId = q.value(0).toLongLong();
    r.startDate = dbTime(q.value(1));
    r.endDate = dbTime(q.value(2));
    r.serverCrId = q.value(3).toLongLong();
    r.collector = getCollector(q.value(4).toInt());
    r.startOpId = q.value(5).toLongLong();
    r.endOpId = q.value(6).toLongLong();
    r.rest = q.value(7).toString();
    return r;
}

TarvikOperation DbEncController::getTarvikOperation(qlonglong crId)
{
    // Reports have no open form that could be read back; here OpenRecordId stands for the newest
    // stored report.
    const QString text =
        sql(ReportColumns) + (crId == OpenRecordId ? sql(NewestReport) : sql(ReportById).arg(crId));
    QSqlQuery q(baseDb());
    if (!q.exec(text)) {
        writeToLog(QStringLiteral("getTarvikOperation: ") + q.lastError().text() + QStringLiteral(" [") + text
                       + QStringLiteral("]"),
                   CcDebug);
        return TarvikOperation();
    }
    return q.next() ? readTarvik(q) : TarvikOperation();
}

QList<TarvikOperation> DbEncController::getTarvikList(int count, int offset)
{
    return readPage<TarvikOperation>("getTarvikList", sql(ReportColumns) + sql(ReportList), count, offset, &DbEncController::readTarvik);
}

// Sums the notes of one report per kind: taken out or put in, by the collector or by customers.
// Transfers in the chosen direction are left out.
BanknoteCountList DbEncController::getTarvikReportNotes(bool removed, bool byCollector, qlonglong crId)
{
    BanknoteCountList out;
    // The open id is replaced by the newest report's id, and with no reports stored there is
    // nothing to sum.
    if (crId == OpenRecordId) {
        QSqlQuery q(baseDb());
        QVariant v;
        if (scalar(q, sql(SelectMaxReportId), v)) {
            crId = v.toLongLong();
            if (crId == 0)
                return out;
        }
    }
    const QString text = sql(SelectReportNotes)
                             .arg(crId)
                             .arg(QLatin1String(removed ? "rejectOpId" : "insertOpId"))
                             .arg(removed ? 0 : 1)
                             .arg(QLatin1String(byCollector ? "=0" : "<>0"));
    QSqlQuery q(baseDb());
    if (!q.exec(text))
        return out;
    while (q.next())
        out.addBanknotes(noteOf(q.value(1), q.value(2), q.value(3), q.value(4).toInt()));
    return out;
}

int DbEncController::updateServerTarvikId(qlonglong crId, qlonglong serverCrId)
{
    // The server id comes first because the statement has it as %1 and the local id as %2.
    const QString text = sql(UpdateServerReport).arg(serverCrId).arg(crId);
    QSqlQuery q(baseDb());
    if (!q.exec(text)) {
        writeToLog(QStringLiteral("updateServerTarvikId: ") + q.lastError().text() + QStringLiteral(" [") + text
                       + QStringLiteral("]"),
                   CcDebug);
        return -1;
    }
    return 0;
}

// ---- services and the registration of a visit

bool DbEncController::readOpenService(ServiceOperation& s, bool* endedAtStart)
{
    s = ServiceOperation();
    s.endDate = QDateTime::currentDateTime();
    bool ok = true;
    QSqlQuery q(baseDb());
    QVariant v;
    if (scalar(q, sql(SelectNextServiceId), v)) {
        s.serviceId = v.toLongLong() + 1;
    } else {
        // The 0 is a marker that makes the next block take the start from the last closed
        // encashment or report instead.
        ok = false;
        s.serviceId = 0;
    }
    QString text;
    if (s.serviceId != 0) {
        text = sql(SelectPreviousService).arg(s.serviceId);
    } else {
        s.serviceId = 1;
        text = sql(SelectPreviousClosing);
    }
    qlonglong previousEnd = 0;
    if (q.exec(text) && q.next()) {
        s.startDate = dbTime(q.value(0));
        previousEnd = q.value(1).toLongLong();
        endNotBeforeStart(s.endDate, s.startDate, endedAtStart);
    } else {
        ok = false;
    }
    // With no operation after the previous end both limits are null and read as 0. With a previous
    // end of 40 and operations up to 45 they are 41 and 45, if the ids have no gap.
    if (q.exec(sql(SelectOperationsAfter).arg(previousEnd)) && q.next()) {
        s.startOpId = q.value(0).toLongLong();
        s.endOpId = q.value(1).toLongLong();
    } else {
        ok = false;
    }
    return ok;
}

ServiceOperation DbEncController::readService(const QSqlQuery& q)
{
    ServiceOperation s;
    s.serviceId = q.value(0).toLongLong();
    s.startDate = dbTime(q.value(1));
    s.endDate = dbTime(q.value(2));
    s.collector = getCollector(q.value(3).toInt());
    s.startOpId = q.value(4).toLongLong();
    s.endOpId = q.value(5).toLongLong();
    s.encId = q.value(6).toLongLong();
    s.tarvikId = q.value(7).toLongLong();
    return s;
}

ServiceOperation DbEncController::getServiceLimits(qlonglong serviceId)
{
    ServiceOperation s;
    if (serviceId == OpenRecordId) {
        readOpenService(s);
        return s;
    }
    QSqlQuery q(baseDb());
    // A service that is not found or cannot be read gives a default record, without a log entry.
    if (q.exec(sql(ServiceColumns) + sql(SelectService).arg(serviceId)) && q.next())
        s = readService(q);
    return s;
}

QList<ServiceOperation> DbEncController::getServiceList(int count, int offset)
{
    return readPage<ServiceOperation>("getServiceList", sql(ServiceColumns) + sql(SelectServiceList), count, offset, &DbEncController::readService);
}

// Counts notes per box, kind of user and direction. The open service is counted from its single
// operations, a closed one from the sums kept in serviceNotes.
StatisticOnCassetteId DbEncController::getStatisticOnCassette(qlonglong serviceId)
{
    StatisticOnCassetteId out;
    QSqlQuery q(baseDb());
    if (serviceId == OpenRecordId) {
        if (!q.exec(sql(SelectOpenStatisticRange)) || !q.next())
            return out;
        const qlonglong start = q.value(0).toLongLong();
        const qlonglong end = q.value(1).toLongLong();
        // When the last service ended at operation 40 and none followed, the range is 41 to 40 and
        // there is nothing to count.
        if (start > end)
            return out;
        // The session argument of -1 makes the list go by id range. Moves between boxes arrive
        // here under their own transfer types.
        for (const CasseteOperation& op : getCasseteOperationList(start, end, -1))
            out.add(op.casseteId(), op.user().type(), op.type(), op.banknoteCount());
        return out;
    }
    if (!q.exec(sql(SelectServiceStatistic).arg(serviceId))) {
        writeToLog(QStringLiteral("getStatisticOnCassette (serviceId=") + dec(serviceId) + QStringLiteral(")): ")
                       + q.lastError().text(),
                   CcDebug);
        return out;
    }
    while (q.next()) {
        const int box = q.value(0).toInt();
        auto add = [&](int column, int user, int type) {
            out.add(box, user, type, noteOf(q.value(1), q.value(2), q.value(3), q.value(column).toInt()));
        };
        // Each stored row holds four sums, and each is added under its user and direction. The
        // column numbers follow SelectServiceStatistic.
        add(4, User::Customer, CasseteOperation::In);
        add(5, User::Customer, CasseteOperation::Out);
        add(6, User::Collector, CasseteOperation::In);
        add(7, User::Collector, CasseteOperation::Out);
    }
    return out;
}

QHash<QString, BanknoteCountList> DbEncController::getBanknoteBoxStateForServiceOperation(qlonglong serviceId)
{
    QHash<QString, BanknoteCountList> out;
    const QString text =
        serviceId == OpenRecordId ? sql(SelectStateByBoxTypeNow) : sql(SelectStateByBoxTypeAfter).arg(serviceId);
    QSqlQuery q(baseDb());
    if (!q.exec(text)) {
        writeToLog(QStringLiteral("getBanknoteBoxStateForServiceOperation: ") + q.lastError().text(), CcDebug);
        return out;
    }
    // The rows are sorted by box type, and indexing the hash creates the list when a type first
    // appears.
    while (q.next())
        out[q.value(0).toString()].append(noteOf(q.value(1), q.value(2), q.value(3), q.value(4).toInt()));
    return out;
}

// Stores one row per box and note: four movement sums and the count afterwards. It starts from the
// notes now in the boxes and merges in the service's operations, so both notes that did not move
// and boxes that were emptied are recorded. If customers put 10 into an empty box and the
// collector took 3, the row holds 10, 0, 0, 3 and 7.
bool DbEncController::writeServiceNotes(const ServiceOperation& service, QString& error)
{
    // counts holds customer in, customer out, collector in and collector out, in that order, which
    // is also the order of the columns in both statements.
    struct Row
    {
        int box;
        int note;
        int counts[4];
        int after;
    };
    QList<Row> rows;
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectStatesForService))) {
        error = q.lastError().text();
        return false;
    }
    while (q.next())
        rows << Row{ q.value(0).toInt(), q.value(1).toInt(), { 0, 0, 0, 0 }, q.value(2).toInt() };
    if (!q.exec(sql(SelectServiceCounts).arg(service.startOpId).arg(service.endOpId))) {
        error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        const int box = q.value(0).toInt();
        const int note = q.value(1).toInt();
        Row* found = nullptr;
        for (Row& r : rows) {
            if (r.box == box && r.note == note) {
                found = &r;
                break;
            }
        }
        if (!found) {
            // Not among the current contents, so the count is zero or there is no state row, in
            // which case the null reads as 0.
            rows << Row{ box, note, { 0, 0, 0, 0 }, q.value(6).toInt() };
            // The pointer is used at once and taken anew for each row, because another append may
            // move the rows.
            found = &rows.last();
        }
        for (int i = 0; i < 4; ++i)
            found->counts[i] = q.value(2 + i).toInt();
    }
    q.finish();
    // No contents and no operations is a valid service, and there is no batch to run.
    if (rows.isEmpty())
        return true;
    QVariantList columns[8];
    for (const Row& r : rows) {
        // Turns the rows into columns, because execBatch() expects one list per marker, all of the
        // same length.
        columns[0] << service.serviceId;
        columns[1] << r.box;
        columns[2] << r.note;
        for (int i = 0; i < 4; ++i)
            columns[3 + i] << r.counts[i];
        columns[7] << r.after;
    }
    q.prepare(sql(InsertServiceNotes));
    for (int i = 0; i < 8; ++i)
        q.addBindValue(columns[i]);
    if (!q.execBatch()) {
        error = q.lastError().text();
        return false;
    }
    return true;
}

// Registers a collector's visit: a cash-in report and an encashment where there is something for
// them, then the service row that refers to both and its notes. Returns the service id, or -1 with
// nothing stored. Id 0 in the service means that the visit had no such record.
int DbEncController::writeLastEncashment(int collectorId, ServiceOperation& service, Encashment& encashment,
                                         TarvikOperation& report)
{
    QSqlDatabase db = baseDb();
    // Copies of what the caller passed in, so that a failed visit does not leave it with records
    // that were rolled back.
    const Encashment givenEncashment = encashment;
    const TarvikOperation givenReport = report;
    auto run = [&db](const char* statement, QString* error) {
        // Runs on the same connection the step methods get from baseDb(), which is what puts their
        // statements inside this transaction.
        QSqlQuery q(db);
        if (q.exec(sql(statement)))
            return true;
        if (error)
            *error = q.lastError().text();
        return false;
    };
    // One transaction over the whole visit: the report, the encashment and
    // the service row close their ranges together, or none of them does and
    // the next visit starts where this one would have.
    auto fail = [&](const QString& what, const QString& error) {
        run(RollbackRegistration, nullptr);
        writeFailed(this, QStringLiteral("writeLastEncashment"),
                    QStringLiteral("writeLastEncashment (") + what + QStringLiteral("): ") + error);
        // The ids point to rows that no longer exist after the rollback, so they are cleared; the
        // rest of the service stays for the caller.
        service.encId = 0;
        service.tarvikId = 0;
        encashment = givenEncashment;
        report = givenReport;
        return -1;
    };
    QString error;
    // The statement is run by hand because db.transaction() would issue a plain BEGIN, which in
    // SQLite takes no write lock until the first write.
    if (!run(BeginRegistration, &error)) {
        writeFailed(this, QStringLiteral("writeLastEncashment"), QStringLiteral("writeLastEncashment (begin): ") + error);
        // No transaction is open here, so nothing is rolled back. The service is still filled in,
        // so the caller can show the open period.
        readOpenService(service);
        service.collector = getCollector(collectorId);
        return -1;
    }
    bool serviceEndedAtStart = false;
    // Read before the steps write anything. Its operation range is what writeServiceNotes() later
    // sums, and the lock keeps that range from growing meanwhile.
    if (!readOpenService(service, &serviceEndedAtStart))
        return fail(QStringLiteral("read open service"), QStringLiteral("failed"));
    service.collector = getCollector(collectorId);
    service.tarvikId = writeTarvikStep(collectorId, report);
    // Only a negative id stops the visit. A 0 means there was nothing to report and is stored as
    // it is.
    if (service.tarvikId < 0)
        return fail(QStringLiteral("write report"), QStringLiteral("failed"));
    bool encashmentEndedAtStart = false;
    service.encId = writeEncashmentStep(collectorId, encashment, &encashmentEndedAtStart);
    if (service.encId < 0)
        return fail(QStringLiteral("write encashment"), QStringLiteral("failed"));
    {
        // The row comes after the two steps because it stores the ids they returned.
        QSqlQuery q(db);
        q.prepare(sql(InsertService));
        q.bindValue(QStringLiteral(":serviceId"), service.serviceId);
        q.bindValue(QStringLiteral(":startDate"), utcText(service.startDate));
        q.bindValue(QStringLiteral(":endDate"), utcText(service.endDate));
        q.bindValue(QStringLiteral(":collectorId"), service.collector.id);
        q.bindValue(QStringLiteral(":startOpId"), service.startOpId);
        q.bindValue(QStringLiteral(":endOpId"), service.endOpId);
        q.bindValue(QStringLiteral(":encId"), service.encId);
        q.bindValue(QStringLiteral(":tarvikId"), service.tarvikId);
        if (!q.exec())
            return fail(QStringLiteral("insert to service"), q.lastError().text());
    }
    if (!writeServiceNotes(service, error))
        return fail(QStringLiteral("update servicetNotes"), error);
    // A commit that fails goes the same way as any other error, so the caller never gets a service
    // id for a visit that was not stored.
    if (!run(CommitRegistration, &error))
        return fail(QStringLiteral("commit"), error);
    // One line for the visit, with the later of the two starts.
    QDateTime endedAt = serviceEndedAtStart ? service.startDate : QDateTime();
    // The encashment counts only if one was written, as its record is otherwise the caller's old
    // one. With starts of 10:00 for the service and 10:20 for the encashment, the line names
    // 10:20.
    if (encashmentEndedAtStart && service.encId > 0 && (!endedAt.isValid() || encashment.startDate > endedAt))
        endedAt = encashment.startDate;
    if (endedAt.isValid())
        logEndedAtStart(endedAt);
    writeDone(QStringLiteral("writeLastEncashment"));
    return int(service.serviceId);
}

// ---- payment statistics

QList<QPair<double, int> > DbEncController::getSessionRemains(qlonglong fromPtId, qlonglong toPtId)
{
    QList<QPair<double, int> > out;
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectSessionRemains).arg(fromPtId).arg(toPtId)))
        return out;
    while (q.next())
        out << qMakePair(q.value(0).toDouble(), q.value(1).toInt());
    return out;
}

// Shared by the date and the id form: the condition is put into the statement, and two values, if
// given, are bound as its date bounds.
ProviderStatistic DbEncController::_getProviderStatisticReport(const QString& providerId, const QString& condition,
                                                               const QVariantList& values)
{
    ProviderStatistic out;
    {
        QSqlQuery q(baseDb());
        q.prepare(sql(SelectProviderReport).arg(condition));
        q.bindValue(QStringLiteral(":providerId"), providerId);
        if (values.size() == 2) {
            q.bindValue(QStringLiteral(":from"), values.at(0));
            q.bindValue(QStringLiteral(":to"), values.at(1));
        }
        if (!q.exec()) {
            writeToLog(QStringLiteral("getProviderStatisticReport (select report): ") + q.lastError().text(),
                       CcDebug);
            return out;
        }
        // The sums come back as one row even without payments, with a null provider id. The check
        // below then skips the name lookup and returns an empty statistic.
        if (q.next()) {
            out.providerId = q.value(0).toString();
            out.count = q.value(1).toInt();
            out.amount = q.value(2).toDouble();
            out.commission = q.value(3).toDouble();
            out.first = dbTime(q.value(4));
            out.last = dbTime(q.value(5));
        }
    }
    if (out.providerId.isEmpty())
        return out;
    // Provider names are in the static database, so they need a query on the other connection.
    // Without a name the sums are returned all the same.
    QSqlQuery q(staticDb());
    q.prepare(sql(SelectProviderName));
    q.bindValue(QStringLiteral(":providerId"), out.providerId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getProviderStatisticReport (select provider): ") + q.lastError().text(), CcDebug);
        return out;
    }
    if (q.next())
        out.name = q.value(0).toString();
    return out;
}

ProviderStatistic DbEncController::getProviderStatisticReport(const QString& providerId, const QDateTime& from,
                                                              const QDateTime& to)
{
    // post_date is UTC text: the bounds are made UTC before they are compared.
    return _getProviderStatisticReport(providerId, sql(ByPostDates), QVariantList() << utcText(from) << utcText(to));
}

ProviderStatistic DbEncController::getProviderStatisticReport(const QString& providerId, qlonglong fromPtId,
                                                              qlonglong toPtId)
{
    // Ids are numbers and go into the condition directly, so the value list is empty and nothing
    // more is bound.
    return _getProviderStatisticReport(providerId, sql(ByPaymentIds).arg(fromPtId).arg(toPtId), QVariantList());
}

// One entry per provider with payments in the range. The names and currencies are added in a
// second pass from the static database; if that fails, the list is returned without them.
QList<ProviderStatistic> DbEncController::_getProviderStatisticReportList(const QString& condition,
                                                                          const QVariantList& values)
{
    QList<ProviderStatistic> out;
    {
        QSqlQuery q(baseDb());
        q.prepare(sql(SelectProviderReportList).arg(condition));
        if (values.size() == 2) {
            q.bindValue(QStringLiteral(":from"), values.at(0));
            q.bindValue(QStringLiteral(":to"), values.at(1));
        }
        if (!q.exec()) {
            writeToLog(QStringLiteral("_getProviderStatisticReportList (select report): ") + q.lastError().text(),
                       CcDebug);
            return out;
        }
        while (q.next()) {
            ProviderStatistic s;
            s.providerId = q.value(0).toString();
            s.count = q.value(1).toInt();
            s.commission = q.value(2).toDouble();
            // The total includes the commission, which the statement sums apart: an amount of 95
            // with a commission of 5 gives 100.
            s.amount = q.value(3).toDouble() + s.commission;
            s.first = dbTime(q.value(4));
            s.last = dbTime(q.value(5));
            s.toBox = q.value(6).toInt() != 0;
            out << s;
        }
    }
    if (out.isEmpty())
        return out;
    QSqlQuery q(staticDb());
    // One marker per provider found, bound by position, so the markers and the list must have the
    // same length.
    q.prepare(sql(SelectProvidersIn).arg(placeholders(out.size())));
    for (int i = 0; i < out.size(); ++i)
        q.bindValue(i, out.at(i).providerId);
    if (!q.exec()) {
        writeToLog(QStringLiteral("_getProviderStatisticReportList (select provider): ") + q.lastError().text(),
                   CcDebug);
        return out;
    }
    while (q.next()) {
        const QString id = q.value(0).toString();
        for (ProviderStatistic& s : out) {
            if (s.providerId == id) {
                s.name = q.value(1).toString();
                s.currencyId = q.value(2).toInt();
                // The statement groups by provider, so an id occurs once in the list and the
                // search can stop.
                break;
            }
        }
    }
    return out;
}

QList<ProviderStatistic> DbEncController::getProviderStatisticReportList(const QDateTime& from, const QDateTime& to)
{
    return _getProviderStatisticReportList(sql(ListByPostDates), QVariantList() << utcText(from) << utcText(to));
}

QList<ProviderStatistic> DbEncController::getProviderStatisticReportList(qlonglong fromPtId, qlonglong toPtId)
{
    return _getProviderStatisticReportList(sql(ListByPaymentIds).arg(fromPtId).arg(toPtId), QVariantList());
}

// Collects the payments of the given sessions by session id; it is a multi-hash because one
// session may hold several payments. If 12 is the newest session and is still open since five
// minutes, asking for 10 and 12 returns the payments of 10 alone.
QMultiHash<int, SessionPaymentData> DbEncController::getPaymentDataForSessionList(const QList<int>& sessionIds)
{
    QMultiHash<int, SessionPaymentData> out;
    // No session, no payment: "IN ()" would not even parse.
    if (sessionIds.isEmpty())
        return out;
    QStringList ids;
    for (int id : sessionIds)
        ids << QStringLiteral("'%1'").arg(id);
    QSqlQuery q(baseDb());
    if (!q.exec(sql(SelectSessionPayments).arg(QStringLiteral("(") + ids.join(QStringLiteral(",")) + QStringLiteral(")")))) {
        writeToLog(QStringLiteral("getPaymentDataForSessionList error: ") + q.lastError().text(), CcDebug);
        return out;
    }
    while (q.next()) {
        SessionPaymentData d;
        d.ptId = q.value(0).toLongLong();
        // Amount and commission together, that is, what the customer paid for this payment.
        d.sum = q.value(1).toDouble() + q.value(2).toDouble();
        d.sesid = q.value(3).toInt();
        out.insert(d.sesid, d);
    }
    return out;
}
