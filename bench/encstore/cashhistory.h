#pragma once

// A cash history in base.dat for the benchmarks: visits of opsPerVisit note
// operations each, all but the last registered.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTextStream>

namespace {

const char* const FillConnection = "bench_fill";

// One history: visits of opsPerVisit operations; all but the last are
// registered. In each visit customers (three operations per session) put
// notes into the stacker, every tenth operation dispenses from cassette 4,
// positions 50 and 51 of each hundred move a note from cassette 5 to the
// reject box, and the last ten are the collector's: stacker and reject box
// emptied, cassette 4 reloaded.
const char* const CashHistorySteps[] = {
    "INSERT OR REPLACE INTO noteBox (boxId, boxType, number, name, [group]) VALUES "
    "(1, 'ValidatorStacker', 0, 'ValidatorStacker', 'Stacker'), (3, 'DispenserRejector', 1, 'DispenserReject', "
    "'Rejector'), (4, 'DispenserCassette', 1, 'Cassette1', 'Dispenser'), (5, 'DispenserCassette', 2, 'Cassette2', "
    "'Dispenser')",
    "INSERT INTO notes VALUES (1, 'money_note', 100, 643), (2, 'money_note', 500, 643), (3, 'money_note', 1000, 643)",
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1), "
    "p(i, pos) AS (SELECT i, (i-1) % %2 FROM n) "
    "INSERT INTO noteOperations (noid, postdate, boxid, sesid, toBox, noteId, [count]) "
    "SELECT i, datetime('now', '-' || (%1 - i) || ' seconds'), "
    "CASE WHEN pos >= %2-10 THEN (CASE WHEN pos < %2-7 THEN 1 WHEN pos < %2-4 THEN 3 ELSE 4 END) "
    "WHEN pos % 100 = 50 THEN 5 WHEN pos % 100 = 51 THEN 3 WHEN pos % 10 = 9 THEN 4 ELSE 1 END, "
    "CASE WHEN pos >= %2-10 THEN 0 ELSE (i-1)/3 + 1 END, "
    "CASE WHEN pos >= %2-10 THEN (CASE WHEN pos < %2-4 THEN 0 ELSE 1 END) "
    "WHEN pos % 100 = 50 OR pos % 10 = 9 THEN 0 ELSE 1 END, "
    "1 + i % 3, 1 FROM p",
    "INSERT INTO noteTransfer (fromBox, toBox, rejectOpId, insertOpId) "
    "SELECT 5, 3, noid, noid+1 FROM noteOperations WHERE (noid-1) % %2 % 100 = 50 AND (noid-1) % %2 < %2-10",
    "INSERT INTO session (sesid, startdt, enddt, state, remains) SELECT sesid, min(postdate), max(postdate), "
    "'SClosed', 0 FROM noteOperations WHERE sesid > 0 GROUP BY sesid",
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, onlyCheck, commission, sesid) "
    "SELECT sesid, 'PsOk', '<data/>', startdt, '100', 100, 'false', 1, sesid FROM session",
    "WITH RECURSIVE v(k) AS (SELECT 1 UNION ALL SELECT k+1 FROM v WHERE k<%3) "
    "INSERT INTO service (serviceId, startDate, endDate, collectorId, startOpId, endOpId, encId, tarvikId) "
    "SELECT k, datetime('now', '-' || (%3 - k + 1) || ' days'), datetime('now', '-' || (%3 - k) || ' days'), 1, "
    "(k-1)*%2+1, k*%2, k, k FROM v",
    "INSERT INTO encashment (ecId, amount, commission, startDate, endDate, collectorId, startPtId, endPtId, "
    "startEncNoteOpId, endServiceNoteOpId) SELECT serviceId, 0, 0, startDate, endDate, 1, "
    "(startOpId+2)/3, (endOpId-10)/3, startOpId, endOpId - 4 FROM service",
    "INSERT INTO tarvikReport (crId, postDate, serverCrId, collectorId, startOpId, endOpId, rest) "
    "SELECT serviceId, endDate, 0, 1, endOpId - 6, endOpId, '<Rest></Rest>' FROM service",
    "INSERT INTO noteBoxState (boxid, noteid, [count], encashmentId) VALUES (1, 1, 100, 0), (1, 2, 100, 0), "
    "(1, 3, 100, 0), (4, 1, 500, 0), (4, 2, 500, 0), (4, 3, 500, 0), (5, 2, 300, 0), (3, 2, 10, 0)",
    "INSERT INTO collectors (collectorId, name, basePassword, phone, isAdmin) VALUES (1, 'Bench', 'pass', '9000', 0)",
};

// Takes back every registration after the first `%1` visits.
const char* const CashHistoryUndoSteps[] = {
    "DELETE FROM serviceNotes WHERE serviceId > %1",
    "DELETE FROM service WHERE serviceId > %1",
    "DELETE FROM encashment WHERE ecId > %1",
    "DELETE FROM tarvikReport WHERE crId > %1",
};

inline bool cashHistoryExec(const QString& connection, const QString& sql, QTextStream& out)
{
    QSqlQuery q(QSqlDatabase::database(connection));
    if (q.exec(sql))
        return true;
    out << "SQL failed: " << q.lastError().text() << "\n" << sql << "\n";
    return false;
}

// Writes the history into base.dat (made by the schema updater).
inline bool fillCashHistory(const QString& file, int visits, int opsPerVisit, QTextStream& out)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(FillConnection));
        db.setDatabaseName(file);
        ok = db.open() && cashHistoryExec(QLatin1String(FillConnection), QStringLiteral("BEGIN"), out);
        for (const char* step : CashHistorySteps) {
            if (!ok)
                break;
            const QString sql = QString::fromLatin1(step)
                                    .replace(QLatin1String("%1"), QString::number(visits * opsPerVisit))
                                    .replace(QLatin1String("%2"), QString::number(opsPerVisit))
                                    .replace(QLatin1String("%3"), QString::number(visits - 1));
            ok = cashHistoryExec(QLatin1String(FillConnection), sql, out);
        }
        ok = ok && cashHistoryExec(QLatin1String(FillConnection), QStringLiteral("COMMIT"), out)
             && cashHistoryExec(QLatin1String(FillConnection), QStringLiteral("ANALYZE"), out);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(FillConnection));
    return ok;
}

} // namespace
