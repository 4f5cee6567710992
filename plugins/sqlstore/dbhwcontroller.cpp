/*
 * Keeps device states, device descriptions, rejection counters, daily traffic totals and events in
 * the InfoDb database. Each operation fetches the named connection through infoDb(), prepares one
 * of the statements below and binds its values by name, while results are read by column position,
 * so a SELECT and its reader must change together. States, traffic and events also follow a
 * sending cycle: a local write makes a row due, a list call hands out the due rows, and an update
 * call stores the server id or the new event state. Return codes differ between methods, so check
 * each one before testing a result.
 */
#include "dbhwcontroller.h"

#include "dbtime.h"
#include "sqlstoreconstants.h"
#include "writefailures.h"

#include <QDomDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

using namespace SqlStore;

namespace {

// Both sides go through upper(), so device ids match whatever their case. SQLite folds only ASCII
// letters this way.
const char* const SelectHwsId = "SELECT hwid FROM hwstatus WHERE upper(hwid)=upper(:hwid)";
// Clearing serverRecId is what makes the row due again: SelectNotSentHws picks up rows without a
// server id, so each new state is offered for sending even if the previous one was already
// delivered.
const char* const UpdateHws =
    "UPDATE hwstatus set error=:error, ready=:ready, description=:description, version=:version, "
    "state_update=DATETIME(), serverRecId=NULL WHERE upper(hwid)=upper(:hwid)";
// The description placeholder is :descr here but :description in UpdateHws, and setHwsStatus picks
// the name to suit the statement.
const char* const InsertHws =
    "INSERT INTO hwstatus (hwid, error, ready,description,state_update,version) "
    "VALUES (:hwid,:error,:ready,:descr,DATETIME(),:version)";
const char* const SelectHwsByName =
    "SELECT hwid,error,ready,description, version, state_update FROM hwstatus "
    "WHERE upper(hwid)=upper(:hwid)";
const char* const SelectAllHws =
    "SELECT hwid,error,ready,description, version, state_update FROM hwstatus";
// Both NULL and 0 count as not sent, so storing a server id of 0 through updateStatusRecId leaves
// the row in this list.
const char* const SelectNotSentHws =
    "SELECT hwid,error,ready,description,serverRecId FROM hwstatus "
    "WHERE serverRecId IS NULL or serverRecId=0";
// Two rows are enough, because getHwInformation only compares the hash of the newest entry with
// that of the one before it.
const char* const SelectHwInformation =
    "SELECT hwiId, info, hash FROM hwInformation WHERE upper(hwid)=upper(:hwid) "
    "ORDER BY hwiId DESC LIMIT 2";
const char* const InsertHwInformation =
    "INSERT INTO hwInformation (hwid,info,stateUpdate,hash) VALUES ( :hwid,:info,DATETIME(),:hash)";
const char* const UpdateStatusRecId =
    "UPDATE hwstatus set serverRecId=:serverRecId WHERE upper(hwid)=upper(:hwid)";
// REPLACE acts when the new row breaks a uniqueness rule of the table: SQLite deletes the old row
// and inserts this one. A column missing from the list would therefore fall back to its default
// instead of keeping its value.
const char* const ReplaceDeviceInfo =
    "INSERT OR REPLACE INTO deviceInfo (deviceName, model, romVersion, port, params) "
    "VALUES (:deviceName, :model, :romVersion, :port, :params)";
const char* const SelectDeviceInfo =
    "SELECT deviceName, model, romVersion, port, params FROM deviceInfo "
    "WHERE lower(deviceName)=lower(:deviceName) LIMIT 1";
const char* const SelectRejection =
    "SELECT errorCount FROM rejectionerrorstatistics WHERE errorDate=:errorDate AND errorName=:errorName";
const char* const UpdateRejection =
    "UPDATE rejectionerrorstatistics SET errorCount = :errorCount WHERE errorDate =:errorDate "
    "AND errorName = :errorName";
const char* const InsertRejection =
    "INSERT INTO rejectionerrorstatistics (errorName, errorCount, errorDate) "
    "VALUES (:errorName, :errorCount, :errorDate)";
const char* const SelectRejectionList =
    "SELECT errorId, errorName, errorCount, errorDate FROM rejectionerrorstatistics "
    "ORDER BY errorDate DESC";
// SQLite's date('now') is the UTC day, so traffic is grouped by UTC and not by local days. At
// UTC+3, bytes counted at 01:30 on the 10th still go to the row of the 9th. InsertTraffic and
// SelectTrafficItems use the same clock and must stay in step with this.
const char* const SelectTraffic =
    "SELECT tcId FROM trafficCounter WHERE program=:program AND day=date('now')";
// The sums are formed inside the statement, so the old totals never have to be read into the
// program first.
const char* const UpdateTraffic =
    "UPDATE trafficCounter SET send=send+:send, receive=receive+:receive, lastUpdate=DATETIME() "
    "WHERE tcId=:tcId";
const char* const InsertTraffic =
    "INSERT INTO trafficCounter (program, send, receive, day, lastUpdate) "
    "VALUES (:program, :send, :receive, DATE('now'), DATETIME())";
// Today's row is held back because addTransferredBytes may still add to it. Only finished days
// without a server id are handed out.
const char* const SelectTrafficItems =
    "SELECT program,send,receive,day,tcId FROM trafficCounter "
    "WHERE day<date('now') AND serverId IS NULL";
const char* const UpdateServerTc = "UPDATE trafficCounter set serverId=:serverId WHERE tcId=:tcId";
const char* const InsertEvent =
    "INSERT INTO events (eventId,eventCode,data,source) VALUES (:eventId,:eventCode,:data,:source);";
// An event is due in state 1, or in state 2 once its last report is more than two minutes old. One
// reported at 12:00:00 is offered again from 12:02:01, as the comparison is strict. At most 20
// rows come back per call and no order is promised, so a longer backlog needs repeated calls with
// the states updated in between.
const char* const SelectNotSentEvents =
    "SELECT e.eventId,e.eventCode,e.data,e.source,e.creationDate,e.state,e.reportedDate,"
    "ed.description,et.eventType,et.isFatal FROM events e "
    "JOIN eventCodes ec ON e.eventCode=ec.eventCode "
    "LEFT JOIN eventDescription ed ON ed.eventCode=ec.eventCode "
    "JOIN eventType et ON et.eventType=ec.eventType "
    "WHERE (e.state=1 or (e.state=2 and DATETIME(reportedDate, '2 minutes')<DATETIME())) "
    "and ec.isSending=1 AND ed.[country]='US' LIMIT 20";
// The state is put into the text through %1 and the event id is bound. Renewing reportedDate
// restarts the two-minute wait that SelectNotSentEvents applies to state 2.
const char* const UpdateEventState =
    "UPDATE events SET state=%1, reportedDate=DATETIME() WHERE eventId=:eventId";
// %1 takes either EventLanguageFilter or nothing. Without the filter an event yields one row for
// each matching description, and the limit counts these rows, not distinct events.
const char* const SelectEventList =
    "SELECT e.eventId,e.eventCode,e.data,e.source,e.creationDate,e.state,e.reportedDate,"
    "ed.description,et.eventType,et.isFatal FROM events e "
    "JOIN eventCodes ec ON e.eventCode=ec.eventCode "
    "JOIN eventType et ON et.eventType=ec.eventType "
    "JOIN eventDescription ed ON ed.eventCode=ec.eventCode "
    "JOIN country c ON c.alpha2=ed.country %1"
    "ORDER BY e.creationDate DESC LIMIT :limit";
// The trailing space is needed, since ORDER BY follows directly after the inserted text.
const char* const EventLanguageFilter = "WHERE c.lang=:lang ";

const char* const ParamsRoot = "xml";
// These names are part of the stored format: setDeviceInfo writes them and getDeviceInfo searches
// for them. After a rename, rows saved earlier would give no parameters.
const char* const ParamElement = "parameter";
const char* const ParamName = "name";

// Returns a handle that shares the registered connection and opens it if it is closed. Qt allows a
// connection to be used only in the thread it belongs to, so the methods here are bound by that
// too.
QSqlDatabase infoDb()
{
    return QSqlDatabase::database(InfoDb);
}

// The record types keep their own member types; read each column into it.
template <typename T>
void readInto(T& member, const QVariant& value)
{
    member = value.value<T>();
}

// Chosen when the member is a QDateTime, so stored times pass through dbTime like those read
// directly in readEvent. If no record member has that type, nothing calls it, and the attribute
// keeps the build free of a warning.
template <>
[[maybe_unused]] void readInto<QDateTime>(QDateTime& member, const QVariant& value)
{
    member = dbTime(value);
}

// The list reads take "true", any number but 0 and any other text as ready.
bool readyFlag(const QVariant& value)
{
    // A NULL column turns into empty text and so counts as not ready. Trimming and lower-casing
    // make " False " equal to "false".
    const QString text = value.toString().trimmed().toLower();
    return !(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("false"));
}

// Shared by SelectNotSentEvents and SelectEventList, which must therefore keep the same ten
// columns in the same order. The query has to stand on a row already.
EventRecord readEvent(const QSqlQuery& q)
{
    EventRecord r;
    r.eventId = q.value(0).toString();
    r.eventCode = q.value(1).toLongLong();
    r.data = q.value(2).toString();
    // The source is lower-cased for both lists, whereas eventType keeps its stored case here and
    // is lowered only in getNotSendedEvent.
    r.source = q.value(3).toString().toLower();
    r.creationDate = dbTime(q.value(4));
    r.state = q.value(5).toInt();
    r.reportedDate = dbTime(q.value(6));
    r.description = q.value(7).toString();
    r.eventType = q.value(8).toString();
    r.isFatal = q.value(9).toInt();
    return r;
}

} // namespace

// Looks the device up first and then updates or inserts. True does not prove that a row was
// written: an unknown device with addIfMissing off also returns true and leaves the table alone.
bool DbHWController::setHwsStatus(const QString& hwid, const QString& error, bool ready,
                                  const QString& description, const QString& version,
                                  bool addIfMissing)
{
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(SelectHwsId));
    q.bindValue(QStringLiteral(":hwid"), hwid);
    if (!q.exec())
        return false;
    const bool exists = q.next();
    // Ends the SELECT before the same query object is used for the write, so its read is not left
    // open. The row is gone afterwards, which is why exists is taken first.
    q.finish();
    if (!exists && !addIfMissing)
        return true;

    q.prepare(QLatin1String(exists ? UpdateHws : InsertHws));
    q.bindValue(QStringLiteral(":hwid"), hwid);
    q.bindValue(QStringLiteral(":error"), error);
    q.bindValue(QStringLiteral(":ready"), ready ? 1 : 0);
    q.bindValue(exists ? QStringLiteral(":description") : QStringLiteral(":descr"), description);
    q.bindValue(QStringLiteral(":version"), version);
    if (!q.exec()) {
        writeFailed(this, QStringLiteral("setHwsStatus"),
                    (exists ? QStringLiteral("updateHWS: ") : QStringLiteral("insertHWS: ")) + q.lastError().text());
        return false;
    }
    writeDone(QStringLiteral("setHwsStatus"));
    return true;
}

HWState DbHWController::getHwsStaus(const QString& hwid)
{
    HWState state;
    // A device that has no row, or a query that fails, returns this preset and so counts as ready.
    // Only the failure leaves a trace in the log.
    state.ready = 1;
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(SelectHwsByName));
    q.bindValue(QStringLiteral(":hwid"), hwid);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getHwsStaus error: ") + q.lastError().text(), CcDebug);
        return state;
    }
    // If several rows differ only in the case of their id, they all match and the last one read
    // wins.
    while (q.next()) {
        readInto(state.hwid, q.value(0));
        readInto(state.error, q.value(1));
        // A plain number is expected here, which fits the 1 or 0 that setHwsStatus stores. Text
        // such as "true" would read as 0, unlike in the list calls.
        state.ready = q.value(2).toInt();
        readInto(state.description, q.value(3));
        readInto(state.version, q.value(4));
        readInto(state.state_update, q.value(5));
    }
    return state;
}

// An empty list may mean an empty table or a failed query; the log entry is the only difference.
HWStateList DbHWController::getHwsStaus()
{
    HWStateList list;
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(SelectAllHws))) {
        writeToLog(QStringLiteral("getHwsStaus error: ") + q.lastError().text(), CcDebug);
        return list;
    }
    while (q.next()) {
        HWState s;
        readInto(s.hwid, q.value(0));
        readInto(s.error, q.value(1));
        s.ready = readyFlag(q.value(2));
        readInto(s.description, q.value(3));
        readInto(s.version, q.value(4));
        readInto(s.state_update, q.value(5));
        list.append(s);
    }
    return list;
}

// Returns 1 even when nothing is due, and -1 if the query fails. Rows are appended, so entries
// already in out remain. The version and update time are not selected and stay as HWState sets
// them.
int DbHWController::getNotSendedHwsStatus(QList<HWState>& out)
{
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(SelectNotSentHws)))
        return -1;
    while (q.next()) {
        HWState s;
        readInto(s.hwid, q.value(0));
        readInto(s.error, q.value(1));
        s.ready = readyFlag(q.value(2));
        readInto(s.description, q.value(3));
        s.serverRecId = q.value(4).toLongLong();
        out.append(s);
    }
    return 1;
}

// Returns 0 when the device has no entry, 1 when its two newest entries carry the same hash, and
// -1 with the newest text in info when they differ or there is only one. With hash A stored and
// then B, the result is -1 and the text of B; after B is stored once more it is 1.
int DbHWController::getHwInformation(const QString& hwid, QString& info)
{
    info.clear();
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(SelectHwInformation));
    q.bindValue(QStringLiteral(":hwid"), hwid);
    if (!q.exec()) {
        // -1 also means "new text": the log tells a failure apart.
        writeToLog(QStringLiteral("getHwInformation error: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    if (!q.next())
        return 0;
    // Both values are copied before the second next(), because that call moves the query to the
    // older row.
    const QString newest = q.value(1).toString();
    const QString newestHash = q.value(2).toString();
    if (q.next() && q.value(2).toString() == newestHash)
        return 1;
    info = newest.trimmed();
    return -1;
}

// Inserts without looking for an equal entry. That repetition matters: a second row with the same
// hash is how getHwInformation sees that nothing changed.
int DbHWController::addHwInformation(const QString& hwid, const QString& info, const QString& hash)
{
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(InsertHwInformation));
    q.bindValue(QStringLiteral(":hwid"), hwid);
    q.bindValue(QStringLiteral(":info"), info);
    q.bindValue(QStringLiteral(":hash"), hash);
    return q.exec() ? 0 : -1;
}

// Each pair holds the server id first and the device id second. Success is 1 and failure is 0, not
// -1. No transaction is opened here, so the loop stops at the first error while the earlier
// updates stay in place unless the caller rolls them back.
int DbHWController::updateStatusRecId(const QList<QPair<qlonglong, QString> >& ids)
{
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    for (const auto& id : ids) {
        q.prepare(QLatin1String(UpdateStatusRecId));
        q.bindValue(QStringLiteral(":serverRecId"), id.first);
        q.bindValue(QStringLiteral(":hwid"), id.second);
        if (!q.exec()) {
            writeFailed(this, QStringLiteral("updateStatusRecId"), QStringLiteral("updateStatusRecId: ") + q.lastError().text());
            return 0;
        }
    }
    writeDone(QStringLiteral("updateStatusRecId"));
    return 1;
}

int DbHWController::setDeviceInfo(const QString& deviceName, const QString& model,
                                  const QString& romVersion, const QString& port,
                                  const QList<Attribute>& params)
{
    // The parameters are packed into one XML text, one element each, with the name as an attribute
    // and the value as its text. Building it through the DOM escapes characters such as & in the
    // values.
    QDomDocument doc;
    QDomElement root = doc.createElement(QLatin1String(ParamsRoot));
    doc.appendChild(root);
    for (const Attribute& a : params) {
        QDomElement e = doc.createElement(QLatin1String(ParamElement));
        e.setAttribute(QLatin1String(ParamName), a.name());
        e.appendChild(doc.createTextNode(a.value()));
        root.appendChild(e);
    }

    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(ReplaceDeviceInfo));
    q.bindValue(QStringLiteral(":deviceName"), deviceName);
    q.bindValue(QStringLiteral(":model"), model);
    q.bindValue(QStringLiteral(":romVersion"), romVersion);
    q.bindValue(QStringLiteral(":port"), port);
    q.bindValue(QStringLiteral(":params"), doc.toString(1));
    return q.exec() ? 0 : -1;
}

// An unknown device and a failed query both return the untouched record, and neither is logged.
DeviceInfoRecord DbHWController::getDeviceInfo(const QString& deviceName)
{
    DeviceInfoRecord rec;
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(SelectDeviceInfo));
    q.bindValue(QStringLiteral(":deviceName"), deviceName);
    if (!q.exec() || !q.next())
        return rec;
    rec.deviceName = q.value(0).toString();
    rec.model = q.value(1).toString();
    rec.romVersion = q.value(2).toString();
    rec.port = q.value(3).toString();
    QDomDocument doc;
    // Parameter text that does not parse leaves the list empty, but the fields read above are
    // still returned. Elements come back in document order, which is the order setDeviceInfo wrote
    // them in.
    if (doc.setContent(q.value(4).toString())) {
        const QDomNodeList nodes = doc.elementsByTagName(QLatin1String(ParamElement));
        for (int i = 0; i < nodes.count(); ++i) {
            const QDomElement e = nodes.at(i).toElement();
            Attribute a;
            a.setName(e.attribute(QLatin1String(ParamName)));
            a.setValue(e.text());
            rec.params.append(a);
        }
    }
    return rec;
}

// The counts are increments for today, not totals: with 3 stored for a name and 2 passed in, 5 is
// written. A failed write is reported and the loop carries on with the next name.
void DbHWController::addRejectionErrors(const QHash<QString, int>& counts)
{
    // This is the local date, unlike the UTC day of the traffic counters. It is compared as text,
    // so the format must match the stored one exactly.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The reads, the writes, BEGIN and COMMIT all use this one connection, which is what puts them
    // in the same transaction.
    QSqlDatabase db = infoDb();
    QSqlQuery read(db);
    read.prepare(QLatin1String(SelectRejection));
    // The write lock is taken at once: a read lock upgraded later could meet
    // another writer and fail without waiting.
    QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        read.bindValue(QStringLiteral(":errorDate"), today);
        read.bindValue(QStringLiteral(":errorName"), it.key());
        bool exists = false;
        int stored = 0;
        if (!read.exec()) {
            writeToLog(read.executedQuery(), CcDebug);
            writeToLog(QStringLiteral("addRejectionErrors selectQuery: ") + read.lastError().text(), CcDebug);
        } else if (read.next()) {
            exists = true;
            stored = read.value(0).toInt();
        }
        // Resets the statement so that it can be bound and run for the next name, and leaves no
        // read open when the write or the final COMMIT runs.
        read.finish();

        // A new query is made for each name because the statement depends on whether a row was
        // found, while the prepared read is reused throughout.
        QSqlQuery write(db);
        write.prepare(QLatin1String(exists ? UpdateRejection : InsertRejection));
        write.bindValue(QStringLiteral(":errorCount"), stored + it.value());
        write.bindValue(QStringLiteral(":errorDate"), today);
        write.bindValue(QStringLiteral(":errorName"), it.key());
        if (!write.exec())
            writeFailed(this, QStringLiteral("addRejectionErrors"),
                        QStringLiteral("addRejectionErrors changeQuery: ") + write.lastError().text());
        else
            writeDone(QStringLiteral("addRejectionErrors"));
    }
    // Ends the transaction and gives up the write lock. The loop has to reach this point on every
    // path: an early return would leave the transaction open on the shared connection.
    QSqlQuery(db).exec(QStringLiteral("COMMIT"));
}

QList<RejectionErrorRecord> DbHWController::getRejectionErrorList()
{
    QList<RejectionErrorRecord> list;
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(SelectRejectionList))) {
        writeToLog(QStringLiteral("getRejectionErrorList: ") + q.lastError().text(), CcDebug);
        return list;
    }
    while (q.next()) {
        RejectionErrorRecord r;
        r.errorId = q.value(0).toInt();
        r.errorName = q.value(1).toString();
        r.errorCount = q.value(2).toInt();
        // Text in another format gives an invalid QDate. The year-first form is also what lets the
        // statement sort the dates as text, newest first.
        r.errorDate = QDate::fromString(q.value(3).toString(), QStringLiteral("yyyy-MM-dd"));
        list.append(r);
    }
    return list;
}

// Adds to the row of this program and UTC day, or creates it. A row with 100 sent and 40 received
// becomes 110 and 45 after a call with 10 and 5. There is no return value, so a failure shows only
// through the log or writeFailed.
void DbHWController::addTransferredBytes(const QString& program, const qulonglong& sent,
                                         const qulonglong& received)
{
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(SelectTraffic));
    q.bindValue(QStringLiteral(":program"), program);
    if (!q.exec()) {
        writeToLog(QStringLiteral("addTransferredBytes selectQuery: ") + q.lastError().text(), CcDebug);
        return;
    }
    const bool exists = q.next();
    // The id must be read before finish() drops the row. It stays 0 for a new row, where it is not
    // used.
    const qlonglong tcId = exists ? q.value(0).toLongLong() : 0;
    q.finish();

    q.prepare(QLatin1String(exists ? UpdateTraffic : InsertTraffic));
    // SQLite integers are signed and 64 bits wide, so a count must not exceed 9223372036854775807
    // to keep its value in this cast.
    q.bindValue(QStringLiteral(":send"), static_cast<qlonglong>(sent));
    q.bindValue(QStringLiteral(":receive"), static_cast<qlonglong>(received));
    if (exists)
        q.bindValue(QStringLiteral(":tcId"), tcId);
    else
        q.bindValue(QStringLiteral(":program"), program);
    if (!q.exec())
        writeFailed(this, QStringLiteral("addTransferredBytes"),
                    QStringLiteral("addTransferredBytes changeQuery: ") + q.lastError().text());
    else
        writeDone(QStringLiteral("addTransferredBytes"));
}

// Returns 1 on success even if no finished day is waiting, and -1 on failure. Items are appended
// to what out already holds.
int DbHWController::getTrafficItems(QList<TrafficItem>& out)
{
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(SelectTrafficItems))) {
        writeToLog(QStringLiteral("getTrafficItems error: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    while (q.next()) {
        TrafficItem t;
        t.program = q.value(0).toString();
        t.send = q.value(1).toLongLong();
        t.receive = q.value(2).toLongLong();
        t.day = QDate::fromString(q.value(3).toString(), QStringLiteral("yyyy-MM-dd"));
        t.tcId = q.value(4).toLongLong();
        out.append(t);
    }
    return 1;
}

// Once the id is stored, the row no longer appears in getTrafficItems. Here even 0 marks it as
// sent, because that query tests only for NULL. An unknown tcId also returns 1, since an UPDATE
// that matches no row is not an error.
int DbHWController::updateServerTc(qlonglong tcId, qlonglong serverId)
{
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(UpdateServerTc));
    q.bindValue(QStringLiteral(":serverId"), serverId);
    q.bindValue(QStringLiteral(":tcId"), tcId);
    if (!q.exec()) {
        writeFailed(this, QStringLiteral("updateServerTc"), QStringLiteral("updateServerTc: ") + q.lastError().text());
        return -1;
    }
    writeDone(QStringLiteral("updateServerTc"));
    return 1;
}

int DbHWController::addEvent(qlonglong eventCode, const QString& data, EventSender source)
{
    // value(), not operator[]: an unknown sender must not add an empty name.
    const QString sourceName = senderNames.value(source);
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    q.prepare(QLatin1String(InsertEvent));
    // The id is created here and not by the database; updateEventStates later finds the event by
    // it. State and creation date are not given, so the table's defaults decide them.
    q.bindValue(QStringLiteral(":eventId"),
                QUuid::createUuid().toString(QUuid::WithoutBraces));
    q.bindValue(QStringLiteral(":eventCode"), eventCode);
    q.bindValue(QStringLiteral(":data"), data);
    // An unknown sender is stored as NULL instead of as empty text. readEvent turns it back into
    // an empty string.
    q.bindValue(QStringLiteral(":source"), sourceName.isEmpty() ? QVariant(QVariant::String) : sourceName);
    if (!q.exec()) {
        writeFailed(this, QStringLiteral("addEvent"), QStringLiteral("addEvent error") + q.lastError().text());
        return -1;
    }
    writeDone(QStringLiteral("addEvent"));
    return 0;
}

int DbHWController::getNotSendedEvent(QList<EventRecord>& out)
{
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    if (!q.exec(QLatin1String(SelectNotSentEvents))) {
        writeToLog(QStringLiteral("getNotSendedEvent error: ") + q.lastError().text(), CcDebug);
        return -1;
    }
    while (q.next()) {
        EventRecord r = readEvent(q);
        r.eventType = r.eventType.toLower();
        out.append(r);
    }
    // This is the size of the whole list, so the number equals the events just read only if out
    // was empty at the call.
    return out.size();
}

// Serves both forms of changeEventState and reports under their name. With ownState each event is
// given the state from its own record and the state argument is ignored. The first failure ends
// the loop with -1, leaving later events unchanged.
int DbHWController::updateEventStates(const QList<EventRecord>& events, int state, bool ownState)
{
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    for (const EventRecord& e : events) {
        // Prepared anew for each event because the state is part of the text and may differ from
        // one event to the next.
        q.prepare(QString::fromLatin1(UpdateEventState).arg(ownState ? e.state : state));
        q.bindValue(QStringLiteral(":eventId"), e.eventId);
        if (!q.exec()) {
            writeFailed(this, QStringLiteral("changeEventState"), QStringLiteral("changeEventState error: ") + q.lastError().text());
            return -1;
        }
    }
    writeDone(QStringLiteral("changeEventState"));
    return 0;
}

int DbHWController::changeEventState(const QList<EventRecord>& events, int state)
{
    return updateEventStates(events, state, false);
}

int DbHWController::changeEventState(const QList<EventRecord>& events)
{
    // The 0 is only a filler, as ownState makes each record supply its own state.
    return updateEventStates(events, 0, true);
}

// An empty lang lists the events in all languages. SQLite treats a negative limit as no limit at
// all, so such a value returns the whole history.
QList<EventRecord> DbHWController::getEventList(int limit, const QString& lang)
{
    QList<EventRecord> list;
    QSqlQuery q(infoDb());
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(SelectEventList)
                  .arg(lang.isEmpty() ? QString() : QString::fromLatin1(EventLanguageFilter)));
    // The :lang placeholder exists only when the filter was inserted, so it is bound under the
    // same condition.
    if (!lang.isEmpty())
        q.bindValue(QStringLiteral(":lang"), lang);
    q.bindValue(QStringLiteral(":limit"), limit);
    if (!q.exec()) {
        writeToLog(QStringLiteral("getEventList error: ") + q.lastError().text(), CcDebug);
        return list;
    }
    while (q.next())
        list.append(readEvent(q));
    return list;
}
