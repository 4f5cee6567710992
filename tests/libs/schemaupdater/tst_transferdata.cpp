/*
 * Tests TransferData, which saves rows of a database to an XML transfer file and puts them back,
 * and the schema update that does this around its scripts. A test builds SQLite files at chosen
 * versions in a temporary folder, adds rows through exec(), then either calls backupDataBases()
 * and restoreDataBases() directly or starts a whole update with UpdateRun. Results are read back
 * by readDataTransferFile() and column(), or with sqliteCli() from the files. The :/xml
 * regulations and scripts supply the rules, versions and counts that the tests expect, so a change
 * there usually has to be followed here.
 */
#include <support/sqlitecli.h>
#include "updaterun.h"

#include <common/applicationpaths.h>
#include <common/settings.h>
#include <procwardenresources.h>
#include <schemaupdater/stepfromfile.h>
#include <schemaupdater/transferdata.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>
#include <zip/ziper.h>

#include <QCryptographicHash>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>

namespace {

// Read once when the program starts. The names of the zip copies and of kept transfer files
// contain the date in this form, for example base_20240131.zip.
const QString today = QDate::currentDate().toString("yyyyMMdd");
const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

// True when the owner can read and write and neither group nor others have any right. An execute
// right of the owner is not looked at.
bool isOwnerOnly(const QString& path)
{
    // QFile reports the rights of the current user in separate flags as well, so the mask names
    // the group and other bits one by one instead of comparing the whole value with ownerOnly.
    const QFile::Permissions p = QFile::permissions(path);
    return (p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeGroup
                 | QFile::ExeOther)) == 0
           && (p & ownerOnly) == ownerOnly;
}

// Runs statements through a connection of the test's own (the sqlite3 tool
// stops at the first error and is slow for many rows).
bool exec(const QString& file, const QStringList& statements)
{
    // A failing statement is logged and turns the result false, but the ones after it still run.
    // Without a transaction around the list, the rows inserted before and after the failure stay
    // in the file.
    bool ok = true;
    {
        // The inner block ends the life of the handle and of the queries before removeDatabase()
        // is called. Qt warns that a connection is still in use when a copy of it outlives that
        // call, and the fixed name could then not be reused cleanly by the next exec().
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(file);
        ok = db.open();
        for (const QString& s : statements) {
            QSqlQuery q(db);
            if (!q.exec(s)) {
                qWarning() << s << q.lastError().text();
                ok = false;
            }
        }
    }
    QSqlDatabase::removeDatabase("fixture");
    return ok;
}

// Collects the decoded values of one field over all rows of a table, in the order the rows were
// read. A database, table or field that does not occur gives an empty list, not an error, so a
// misspelt name looks the same as no rows.
QStringList column(const QList<TransferDb>& dbs, const QString& db, const QString& table, const QString& field)
{
    QStringList values;
    for (const TransferDb& d : dbs)
        if (d.name == db)
            for (const TransferTable& t : d.tables)
                if (t.name == table)
                    for (const TransferRow& r : t.rows)
                        for (const TransferField& f : r.fields)
                            if (f.name == field)
                                values << QString::fromUtf8(QByteArray::fromBase64(f.value.toLatin1()));
    return values;
}

// Builds a row exactly as the writer lays it out, with CRLF line ends and the hash computed from
// the given fields. transferFileFormat() and largeBackupKeepsRowOrder() search for this text byte
// for byte, while restoreAcceptsOnlyRegulatedTablesAndColumns() uses it to compose a file whose
// hashes are right.
QString xmlRow(const QList<TransferField>& fields)
{
    QString text = "            <row hash='" + TransferData::rowHash(fields) + "'>\r\n";
    for (const TransferField& f : fields)
        text += "                <field name='" + f.name + "'><![CDATA[" + f.value + "]]></field>\r\n";
    return text + "            </row>\r\n";
}

// The value is held as Base64 of its UTF-8 bytes, the form it has in the file, so "50" becomes
// "NTA=". A null string and an empty one both give an empty value.
TransferField field(const QString& name, const QString& value)
{
    return TransferField{name, QString::fromLatin1(value.toUtf8().toBase64())};
}

// Replaces the whole content. QVERIFY returns from the function it stands in, so a file that
// cannot be opened marks the test as failed but the caller goes on with its next line.
void writeText(const QString& path, const QString& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Grows a file with scripts to exactly this many 4096-byte pages.
bool growTo(const QString& file, int pages)
{
    // Also returns false for a file that already has more pages than asked for, since the count
    // must match exactly at the end.
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "grow");
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery q(db);
        // One transaction holds all the inserts. Committing each of the thousands of rows on its
        // own would make SQLite sync the file every time, and page_count already includes the
        // pages added inside the open transaction.
        ok = ok && q.exec("CREATE TABLE junk (b BLOB)") && db.transaction();
        int count = 0;
        while (ok) {
            ok = q.exec("PRAGMA page_count") && q.next();
            count = q.value(0).toInt();
            q.finish();
            if (!ok || count >= pages)
                break;
            // About four such rows fit in a page of 4096 bytes, so the file grows in small steps
            // and the check before each insert can stop on the wanted page.
            ok = q.exec("INSERT INTO junk VALUES (zeroblob(1000))");
        }
        // The commit comes before the comparison: a step that jumped past the wanted count leaves
        // the larger file behind, but the false result fails the calling test.
        ok = ok && db.commit() && count == pages;
    }
    QSqlDatabase::removeDatabase("grow");
    return ok;
}

// Rows for a base.dat at 1.0.0.6. Encashment 1 is six months old and covers payments 1 to 2,
// encashment 2 is one month old and covers 3 to 4, and payment 5 lies beyond both. An upgrade
// therefore drops 1 and 2 and keeps 3, 4 and 5, the last one although it is five months old.
const char* basePayments106[] = {
    "INSERT INTO encashment (ecId, amount, startDate, endDate, collectorId, startPtId, endPtId) VALUES "
    "(1, 100, datetime('now','-6 months'), datetime('now','-6 months'), 1, 1, 2)",
    "INSERT INTO encashment (ecId, amount, startDate, endDate, collectorId, startPtId, endPtId) VALUES "
    "(2, 200, datetime('now','-1 months'), datetime('now','-1 months'), 1, 3, 4)",
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, sesid) VALUES "
    "(1, 'PsOk', 'd1', datetime('now','-6 months'), 'p1', 10, 1)",
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, sesid) VALUES "
    "(2, 'PsOk', 'd2', datetime('now','-5 months'), 'p1', 10, 2)",
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, sesid) VALUES "
    "(3, 'PsOk', 'd3', datetime('now','-1 months'), 'p1', 10, 3)",
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, sesid) VALUES "
    "(4, 'new', 'd4', datetime('now','-2 days'), 'p1', 10, 4)",
    "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, sesid) VALUES "
    "(5, 'PsOk', 'd5', datetime('now','-5 months'), 'p1', 10, 5)",
};

}

// Qt Test calls initTestCase() once before the other slots. A slot ending in _data fills a table
// of cases, and the slot with the same name without that ending runs once for each of them.
class tst_TransferData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void regulationsShape();
    void everyRuleRunsOnItsVersion();
    void paymentsOfInterest_data();
    void paymentsOfInterest();
    void regulatedRows_data();
    void regulatedRows();
    void upgradeKeepsRegulatedRows();
    void upgradeFromEveryBaseVersion_data();
    void upgradeFromEveryBaseVersion();
    void upgradeKeepsTheLastVisit_data();
    void upgradeKeepsTheLastVisit();
    void upgradeKeepsTheNewestVocabulary_data();
    void upgradeKeepsTheNewestVocabulary();
    void transferFileFormat();
    void largeBackupKeepsRowOrder();
    void tamperedRowIsDropped();
    void otherLayoutsReadTheSame_data();
    void otherLayoutsReadTheSame();
    void restoreAcceptsOnlyRegulatedTablesAndColumns();
    void tableThatCannotBeEmptiedIsRolledBack();
    void leftoverTransferFileIsRestored();
    void failedUpdateKeepsTransferFile();
    void oversizeFileIsRebuilt_data();
    void oversizeFileIsRebuilt();
    void oversizeFileStaysWhenBackupFails();
    void legacyBaseWithoutVersion();
    void singleFileDatabaseIsRelocated();
    void sameDayZipsGetSuffix();
    void nameCaseDoesNotMatter();

private:
    QString m_final;
};

// Runs ahead of all tests because the regulations and the update scripts are opened under :/xml, a
// path in the Qt resources.
void tst_TransferData::initTestCase()
{
    initProcwardenResources();
}

// Looks first at the raw bytes of the regulations and then at what the parser makes of them: line
// ends, character set, target versions and the totals.
void tst_TransferData::regulationsShape()
{
    QFile file(":/xml/transfer_regulations.xml");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.startsWith("<?xml"));
    QVERIFY(bytes.contains("\r\n\t<db name='base'>\r\n"));
    // Equal counts mean that no line feed stands without a carriage return before it.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    for (char c : bytes)
        QVERIFY(static_cast<unsigned char>(c) < 128);

    TransferData data;
    QVERIFY(data.parseRegulations());
    // Every rule targets the newest version the scripts give its database, and
    // that version is itself a source, so a file rebuilt at it keeps its rows.
    QMap<QString, QString> finals;
    for (const ScriptFile& script : StepFromFile::listScripts(":/xml/xmlUpdate")) {
        QString& newest = finals[QFileInfo(script.db).completeBaseName()];
        if (TransferData::compareVersions(script.to, newest) > 0)
            newest = script.to;
    }
    QCOMPARE(finals.size(), 5);
    QStringList names;
    int froms = 0, rules = 0;
    for (const RegulationDb& db : data.regulations()) {
        names << db.name;
        froms += db.froms.size();
        QVERIFY2(std::any_of(db.froms.begin(), db.froms.end(),
                             [&](const RegulationFrom& f) { return f.version == finals.value(db.name); }),
                 qPrintable(db.name));
        for (const RegulationFrom& from : db.froms)
            for (const RegulationTable& table : from.tables)
                for (const RegulationTarget& target : table.targets) {
                    ++rules;
                    // The target may be another database than the one the row comes from, as when
                    // rows of base.dat move to static.dat, so the expected version is looked up by
                    // the target's name.
                    QCOMPARE(target.newDBVersion, finals.value(target.newDBName));
                    QVERIFY(target.prev.isEmpty() && target.post.isEmpty());
                }
    }
    // The order is compared too, not just the set of names. Adding a version or a rule to the
    // regulations changes the two totals below, and the total of 230 is used again in
    // everyRuleRunsOnItsVersion().
    QCOMPARE(names, QStringList({"static", "command", "info", "advert", "base"}));
    QCOMPARE(froms, 41);
    QCOMPARE(rules, 230);
}

// Each rule's select runs on a file at its source version, and names only
// columns the target table has at the final version.
void tst_TransferData::everyRuleRunsOnItsVersion()
{
    // Files at the newest versions, made once for all rules. They only serve to look up the
    // columns of the target tables.
    QTemporaryDir finals;
    QVERIFY(createCurrentDatabases(finals.path()));
    TransferData data;
    QVERIFY(data.parseRegulations());
    int checked = 0;
    for (const RegulationDb& db : data.regulations()) {
        for (const RegulationFrom& from : db.froms) {
            if (from.version == "NA")
                continue;
            QTemporaryDir dir;
            QVERIFY(createDatabasesAt(dir.path(), {{db.name, from.version}}));
            QSqlDatabase source = QSqlDatabase::addDatabase("QSQLITE", "source");
            source.setDatabaseName(dir.filePath(db.name + ".dat"));
            QVERIFY(source.open());
            for (const RegulationTable& table : from.tables) {
                for (const RegulationTarget& target : table.targets) {
                    QSqlQuery q(source);
                    // The select runs on an empty or nearly empty file. What is tested is that its
                    // tables and columns exist at that version, not which rows it returns.
                    const bool ran = q.exec(target.select);
                    if (!ran && table.name == "rejectionerrorstatistics" && from.version == "1.0.0.1")
                        continue; // made by the next script, when missing
                    QVERIFY2(ran, qPrintable(db.name + " " + from.version + " " + table.name + ": "
                                             + q.lastError().text()));
                    // Asks the target file for its column names as one comma-separated line. A
                    // target table that does not exist gives an empty answer, and then the first
                    // column of the select already fails the check.
                    const QString columns = sqliteCli(finals.filePath(target.newDBName + ".dat"),
                                                      "SELECT group_concat(name) FROM pragma_table_info('"
                                                          + target.newTableName + "')");
                    const QStringList targetColumns = columns.split(',');
                    for (int c = 0; c < q.record().count(); ++c)
                        QVERIFY2(targetColumns.contains(q.record().fieldName(c)),
                                 qPrintable(db.name + " " + from.version + " " + table.name + " "
                                            + q.record().fieldName(c)));
                    ++checked;
                }
            }
            // The handle is closed and overwritten with an empty one before the connection is
            // removed, as the next version adds a connection under the same name. The queries are
            // gone by then because they live inside the inner loop.
            source.close();
            source = QSqlDatabase();
            QSqlDatabase::removeDatabase("source");
        }
    }
    // That is 223: six rules stand under NA, and one is the rejectionerrorstatistics rule that is
    // passed over above. The exact number keeps the two skips from quietly swallowing further
    // rules.
    QCOMPARE(checked, 230 - 6 - 1); // the rules from NA need the layout before the scripts
}

void tst_TransferData::paymentsOfInterest_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("kept");
    // The first arg() call fills both places of %1, so a payment and its session share one number.
    // The call with two strings then fills the state and the age together.
    const QString pay = "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, sesid) "
                        "VALUES (%1, '%2', 'd', datetime('now','%3'), 'p', 1, %1)";
    const QString enc = "INSERT INTO encashment (ecId, amount, startDate, endDate, startPtId, endPtId) "
                        "VALUES (%1, 1, datetime('now','%2'), datetime('now','%2'), %3, %4)";
    // Payment 1 is six months old and finished, yet it stays: age alone drops nothing as long as
    // no encashment covers the payment.
    QTest::newRow("no encashment keeps every payment")
        << "1.0.1.2" << QStringList{pay.arg(1).arg("PsOk", "-6 months"), pay.arg(2).arg("PsOk", "-1 days")}
        << QStringList{"1", "2"};
    // The encashment of six months ago covers payments 1 to 2. Payment 3 lies outside that range,
    // so its money has not been collected and the row is kept despite its age.
    QTest::newRow("finished but not encashed is kept")
        << "1.0.1.2"
        << QStringList{enc.arg(1).arg("-6 months").arg(1).arg(2), pay.arg(1).arg("PsOk", "-6 months"),
                       pay.arg(2).arg("PsOk", "-6 months"), pay.arg(3).arg("PsOk", "-5 months")}
        << QStringList{"3"};
    // Payments 1 and 2 belong to the encashment of six months ago and go. 3 and 4 belong to the
    // one of last month and stay, and 5 is covered by none.
    QTest::newRow("recent encashment and unfinished")
        << "1.0.1.2"
        << QStringList{enc.arg(1).arg("-6 months").arg(1).arg(2), enc.arg(2).arg("-1 months").arg(3).arg(4),
                       pay.arg(1).arg("PsOk", "-6 months"), pay.arg(2).arg("PsOk", "-5 months"),
                       pay.arg(3).arg("PsOk", "-1 months"), pay.arg(4).arg("PsOk", "-1 months"),
                       pay.arg(5).arg("new", "-1 days")}
        << QStringList{"3", "4", "5"};
    // Being unfinished does not save a payment that an old encashment covers. The range here is
    // the single payment 1.
    QTest::newRow("old unfinished and encashed is dropped")
        << "1.0.1.2" << QStringList{enc.arg(1).arg("-6 months").arg(1).arg(1), pay.arg(1).arg("new", "-6 months")}
        << QStringList{};
    // Before 1.0.0.4 an encashment knows only its dates.
    const QString oldEnc = "INSERT INTO encashment (ecId, amount, startDate, endDate) "
                           "VALUES (1, 1, datetime('now','-7 months'), datetime('now','-5 months'))";
    // The encashment runs from seven to five months ago. The payment of six months ago falls
    // between these dates and is dropped, the one of four months ago comes after them and is kept.
    QTest::newRow("1.0.0.2 by dates")
        << "1.0.0.2"
        << QStringList{oldEnc, pay.arg(1).arg("PsOk", "-6 months"), pay.arg(2).arg("PsOk", "-4 months")}
        << QStringList{"2"};
    QTest::newRow("1.0.0.3 no encashment")
        << "1.0.0.3" << QStringList{pay.arg(1).arg("PsOk", "-6 months")} << QStringList{"1"};
}

// Runs only the backup and reads the transfer file back, so a failure points to the selects of the
// regulations and not to the scripts or the restore.
void tst_TransferData::paymentsOfInterest()
{
    QFETCH(QString, version);
    QFETCH(QStringList, setup);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    QVERIFY(createDatabasesAt(dir.path(), {{"base", version}}));
    const QString base = dir.filePath("base.dat");
    QVERIFY(exec(base, setup));
    TransferData data;
    data.setTransferFile(dir.filePath("data_transfer.xml"));
    QVERIFY(data.backupDataBases({base}));
    const QList<TransferDb> dbs = data.readDataTransferFile();
    // Compared without sorting: the payments must come out of the file in the order in which the
    // case lists them.
    QCOMPARE(column(dbs, "base", "payTransaction", "ptId"), kept);
    QCOMPARE(column(dbs, "base", "session", "sesid").size(), 0); // no sessions inserted
}

// Each case puts rows on both sides of a rule's limits into one table and names the field by which
// the surviving rows are recognised.
void tst_TransferData::regulatedRows_data()
{
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("kept");
    // Advert 2 is recent but has the value 3 in its third column, advert 3 has the right value but
    // is two months old. Only advert 1 meets both conditions.
    QTest::newRow("adverts not done of the last month")
        << "advert" << "1.0.0.2"
        << QStringList{"INSERT INTO advTran VALUES (1, datetime('now','-1 days'), 1, 'a')",
                       "INSERT INTO advTran VALUES (2, datetime('now','-1 days'), 3, 'done')",
                       "INSERT INTO advTran VALUES (3, datetime('now','-2 months'), 1, 'old')"}
        << "advTran" << "advId" << QStringList{"1"};
    const QString cmd = "INSERT INTO commandQueue (id, type, runOrder, postDate, stateUpdate, status, who, whom) "
                        "VALUES ('%1', 't', 0, datetime('now','%2'), datetime('now'), %3, 'a', 'b')";
    // Status 1 and 2 pass and 3 and 4 do not, all of them one day old. The last command has status
    // 1 as well and is left out for its age of four days.
    QTest::newRow("commands neither done nor failed of the last 3 days")
        << "command" << "1.0.0.0"
        << QStringList{cmd.arg("new", "-1 days").arg(1), cmd.arg("taken", "-1 days").arg(2),
                       cmd.arg("done", "-1 days").arg(3), cmd.arg("failed", "-1 days").arg(4),
                       cmd.arg("old", "-4 days").arg(1)}
        << "commandQueue" << "id" << QStringList{"new", "taken"};
    const QString ev = "INSERT INTO events (eventId, eventCode, source, creationDate, state) "
                       "VALUES ('%1', 3101, 'procwarden', datetime('now','%2'), %3)";
    // The events table is emptied first, so that rows it may hold after the file was made cannot
    // appear among the kept ones. State 3 drops e3 and an age of three days drops e4.
    QTest::newRow("events not reported of the last 2 days")
        << "info" << "1.0.0.7"
        << QStringList{"DELETE FROM events", ev.arg("e1", "-1 hours").arg(1), ev.arg("e2", "-2 hours").arg(2),
                       ev.arg("e3", "-1 hours").arg(3), ev.arg("e4", "-3 days").arg(1)}
        << "events" << "eventId" << QStringList{"e1", "e2"};
    // The last value of a box state is 0 for the current state or else the number of an
    // encashment. Box 2 points to the encashment of six months ago and is dropped, box 3 to the
    // one of last month and is kept.
    QTest::newRow("box states current and of recent encashments")
        << "base" << "1.0.1.2"
        << QStringList{"INSERT INTO encashment (ecId, startDate) VALUES (1, datetime('now','-6 months'))",
                       "INSERT INTO encashment (ecId, startDate) VALUES (2, datetime('now','-1 months'))",
                       "INSERT INTO noteBoxState VALUES (1, 1, 5, 0)", "INSERT INTO noteBoxState VALUES (2, 1, 5, 1)",
                       "INSERT INTO noteBoxState VALUES (3, 1, 5, 2)"}
        << "noteBoxState" << "boxid" << QStringList{"1", "3"};
    // Report 1 is old, but its serverCrId of 0 keeps it. Report 2 has a server number and is six
    // months old, so it goes; report 3 has one too and stays because it is recent.
    QTest::newRow("reports not sent or recent")
        << "base" << "1.0.0.8"
        << QStringList{"INSERT INTO tarvikReport (crId, serverCrId, postDate) VALUES (1, 0, datetime('now','-6 months'))",
                       "INSERT INTO tarvikReport (crId, serverCrId, postDate) VALUES (2, 7, datetime('now','-6 months'))",
                       "INSERT INTO tarvikReport (crId, serverCrId, postDate) VALUES (3, 8, datetime('now','-1 months'))"}
        << "tarvikReport" << "crId" << QStringList{"1", "3"};
    QTest::newRow("favourites get their order")
        << "static" << "1.0.0.6" << QStringList{"INSERT INTO favProvider VALUES ('f', 2)"}
        << "favProvider" << "customOrder" << QStringList{"-1"};
}

void tst_TransferData::regulatedRows()
{
    QFETCH(QString, db);
    QFETCH(QString, version);
    QFETCH(QStringList, setup);
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    QVERIFY(createDatabasesAt(dir.path(), {{db, version}}));
    const QString file = dir.filePath(db + ".dat");
    QVERIFY(exec(file, setup));
    TransferData data;
    data.setTransferFile(dir.filePath("data_transfer.xml"));
    QVERIFY(data.backupDataBases({file}));
    QStringList values = column(data.readDataTransferFile(), db, table, field);
    // The order of the rows is not part of this check. The kept lists of the cases must therefore
    // be in text order themselves.
    values.sort();
    QCOMPARE(values, kept);
}

// Takes one filled base.dat through a complete update and looks at everything it leaves: the rows
// in the new file, the zip copy, the removed transfer file, the recorded events and the splash
// text.
void tst_TransferData::upgradeKeepsRegulatedRows()
{
    TempAppRoot root;
    const QString folder = root.filePath("database");
    QVERIFY(createDatabasesAt(folder, {{"base", "1.0.0.6"}}));
    const QString base = folder + "/base.dat";
    QStringList setup;
    for (const char* s : basePayments106)
        setup << s;
    // One closed session and one bill for each of the five payments. Whether these rows survive
    // depends on their payment, which is why three of each are expected afterwards.
    for (int s = 1; s <= 5; ++s)
        setup << QString("INSERT INTO session (sesid, state) VALUES (%1, 'closed')").arg(s)
              << QString("INSERT INTO acceptedBill (nominal, sesid) VALUES (%1, %2)").arg(s * 10).arg(s);
    // The doubled apostrophes are SQL escapes, so the name is O'Brien "Boss" and the password
    // pa'ss"word. Both kinds of quotes and the NULL phone must get through the file and the
    // insert.
    setup << "INSERT INTO collectors (collectorId, name, basePassword, phone) VALUES "
             "(1, 'O''Brien \"Boss\"', 'pa''ss\"word', NULL)"
          << "INSERT INTO notes VALUES (1, '100 RUB', 100, 643)"
          << "INSERT INTO noteBox VALUES (3, 'dispenser_rejector', 0)"
          << "INSERT INTO noteBox VALUES (4, 'dispenser_cassette', 1)"
          << "INSERT INTO noteOperations (noid, boxid, sesid, toBox, noteId, count) VALUES (10, 4, 4, 0, 1, 2)"
          << "INSERT INTO noteOperations (noid, boxid, sesid, toBox, noteId, count) VALUES (11, 3, 4, 1, 1, 2)"
          << "INSERT INTO noteOperations (noid, boxid, sesid, toBox, noteId, count) VALUES (12, 4, 1, 0, 1, 1)"
          << "INSERT INTO tarvikReport (crId, serverCrId) VALUES (1, 0)";
    QVERIFY(exec(base, setup));

    UpdateRun run;
    QVERIFY2(run(folder, ":/xml", root.filePath("data_transfer.xml")), qPrintable(run.error));
    QCOMPARE(sqliteCli(base, "SELECT MAX(version) FROM version"), QString("1.0.1.6"));
    // group_concat() joins rows in the order it receives them, so the inner select fixes the order
    // by number.
    QCOMPARE(sqliteCli(base, "SELECT group_concat(ptId) FROM (SELECT ptId FROM payTransaction ORDER BY ptId)"), QString("3,4,5"));
    QCOMPARE(sqliteCli(base, "SELECT group_concat(serverId) FROM payTransaction"), QString("0,0,0"));
    QCOMPARE(sqliteCli(base, "SELECT group_concat(sesid) FROM session"), QString("3,4,5"));
    QCOMPARE(sqliteCli(base, "SELECT group_concat(ecId) FROM encashment"), QString("2"));
    QCOMPARE(sqliteCli(base, "SELECT COUNT(*) FROM acceptedBill"), QString("3"));
    // The phone went in as NULL and comes back as an empty string, because the transfer file
    // writes both as an empty value.
    QCOMPARE(sqliteCli(base, "SELECT name || '|' || basePassword || '|' || quote(phone) FROM collectors"),
             QString("O'Brien \"Boss\"|pa'ss\"word|''"));
    // Operations 10 and 11 belong to session 4, whose payment is kept. Operation 12 belongs to
    // session 1 and goes with its payment.
    QCOMPARE(sqliteCli(base, "SELECT group_concat(noid) FROM noteOperations"), QString("10,11"));
    // The two operations become one transfer: 10 took the notes from box 4, 11 put them into box
    // 3, and the transfer refers to both by number.
    QCOMPARE(sqliteCli(base, "SELECT fromBox, toBox, rejectOpId, insertOpId FROM noteTransfer"),
             QString("4|3|10|11"));
    // The setup gives no value for rest, and the restored row has an empty string there, not NULL.
    QCOMPARE(sqliteCli(base, "SELECT quote(rest) FROM tarvikReport"), QString("''"));
    QCOMPARE(sqliteCli(base, "SELECT COUNT(*) FROM noteBox"), QString("0")); // not carried from 1.0.0.6

    QVERIFY(!QFile::exists(root.filePath("data_transfer.xml")));
    const QString zip = folder + "/base_" + today + ".zip";
    QVERIFY(QFile::exists(zip));
    QVERIFY(isOwnerOnly(zip));
    // The zip copy is the whole file as it was before the update.
    QTemporaryDir unpacked;
    // Unpacked from a copy in a folder of its own, away from the updated base.dat of the same
    // name.
    QVERIFY(QFile::copy(zip, unpacked.filePath("copy.zip")));
    const QStringList files = Ziper().unzip(unpacked.filePath("copy.zip"));
    QCOMPARE(files.size(), 1);
    QCOMPARE(QFileInfo(files.first()).fileName(), QString("base.dat"));
    // The old version together with all five payments shows that the copy was taken before any
    // script ran and without applying the rules.
    QCOMPARE(sqliteCli(files.first(), "SELECT MAX(version) || '|' || (SELECT COUNT(*) FROM payTransaction) FROM version"),
             QString("1.0.0.6|5"));
    QCOMPARE(run.count(3301), 1);
    QCOMPARE(run.count(3302), 1);
    QCOMPARE(run.count(3303), 1);
    QCOMPARE(run.count(3304), 1);
    QVERIFY(run.splash.contains(QString("Restore db 'base.dat' v1.0.1.6 complete")));
}

void tst_TransferData::upgradeFromEveryBaseVersion_data()
{
    QTest::addColumn<QString>("version");
    const QStringList versions = TestDatabases::versionsOf("base");
    // The loop stops before the last entry, the newest version, from which there would be nothing
    // to update. New scripts add their cases by themselves.
    for (int i = 0; i + 1 < versions.size(); ++i)
        QTest::newRow(qPrintable(versions.at(i))) << versions.at(i);
}

// Whatever version a kiosk left base.dat at, the update reaches the newest one
// and the restore refills it: the unfinished payment and its session come
// back, the encashed one stays behind.
void tst_TransferData::upgradeFromEveryBaseVersion()
{
    QFETCH(QString, version);
    TempAppRoot root;
    const QString folder = root.filePath("database");
    QVERIFY(createDatabasesAt(folder, {{"base", version}}));
    const QString base = folder + "/base.dat";
    const QString pay = "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, sesid) "
                        "VALUES (%1, '%2', 'd%1', datetime('now','%3'), 'p', 1, %1)";
    // Before 1.0.0.4 an encashment knows only its dates.
    const bool byIds = TransferData::compareVersions(version, "1.0.0.4") >= 0;
    // The encashment covers the time from seven to six months ago. Payment 1 is 190 days old,
    // which lies between six months (at most 184 days) and seven months (at least 212), so it
    // counts as encashed by dates as well as by number.
    QVERIFY(exec(base, {byIds ? "INSERT INTO encashment (ecId, amount, startDate, endDate, startPtId, endPtId) "
                                "VALUES (1, 1, datetime('now','-7 months'), datetime('now','-6 months'), 1, 1)"
                              : "INSERT INTO encashment (ecId, amount, startDate, endDate) "
                                "VALUES (1, 1, datetime('now','-7 months'), datetime('now','-6 months'))",
                        pay.arg(1).arg("PsOk", "-190 days"), pay.arg(2).arg("new", "-1 days"),
                        "INSERT INTO session (sesid, state) VALUES (1, 'closed')",
                        "INSERT INTO session (sesid, state) VALUES (2, 'open')"}));

    UpdateRun run;
    QVERIFY2(run(folder, ":/xml", root.filePath("data_transfer.xml")), qPrintable(run.error));
    const QString newest = TestDatabases::versionsOf("base").last();
    QCOMPARE(sqliteCli(base, "SELECT MAX(version) FROM version"), newest);
    QVERIFY(run.splash.contains(QString("Restore db 'base.dat' v%1 complete").arg(newest)));
    // The text is the number 2, the state new, the data d2 and a serverId of 0 joined together. A
    // second payment would show up after a comma.
    QCOMPARE(sqliteCli(base, "SELECT group_concat(ptId || state_id || data || serverId) FROM payTransaction"),
             QString("2newd20"));
    QCOMPARE(sqliteCli(base, "SELECT group_concat(sesid || state) FROM session"), QString("2open"));
}

// The expected values have two parts: the numbers of the kept rows and, after the bar, the highest
// end number among them, from which the next visit counts on.
void tst_TransferData::upgradeKeepsTheLastVisit_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("encashments");
    QTest::addColumn<QString>("reports");
    const QString enc = "INSERT INTO encashment (ecId, amount, startDate, endDate, startPtId, endPtId) "
                        "VALUES (%1, 1, datetime('now','%2'), datetime('now','%3'), %4, %5)";
    // The starting encashment the server gives has no start date.
    const QString serverEnc = "INSERT INTO encashment (ecId, amount, endDate, serverEcId, startPtId, endPtId) "
                              "VALUES (7, 0, datetime('now','-1 days'), 7001, 3, 4)";
    const QString report = "INSERT INTO tarvikReport (crId, serverCrId, postDate, startOpId, endOpId) "
                           "VALUES (%1, %2, datetime('now','%3'), %4, %5)";
    // A report that has a server number and is six months old, so neither of the usual reasons
    // keeps it. It stays because it is the newest one, ending at operation 20.
    const QString oldVisits = report.arg(2).arg(6).arg("-6 months").arg(11).arg(20);
    // The server's encashment 7 must be kept without a start date and ends at payment 4. Report 1
    // is older than report 2 but has a serverCrId of 0, so both reports are expected.
    for (const QString& version : {QString("1.0.0.6"), QString("1.0.1.4"), QString("1.0.1.5")})
        QTest::newRow(qPrintable(version + " server's encashment and sent report after others"))
            << version
            << QStringList{enc.arg(1).arg("-2 months", "-1 months").arg(1).arg(2), serverEnc,
                           report.arg(1).arg(0).arg("-8 months").arg(1).arg(10), oldVisits}
            << "1,7|4" << "1,2|20";
    // Every visit is older than three months: only a file rebuilt from
    // nothing (an oversize one) loses what the rules leave out.
    QTest::newRow("1.0.1.6 rebuilt, last visit older than three months")
        << "1.0.1.6"
        << QStringList{enc.arg(1).arg("-8 months", "-7 months").arg(1).arg(2),
                       enc.arg(2).arg("-7 months", "-6 months").arg(3).arg(4),
                       report.arg(1).arg(5).arg("-8 months").arg(1).arg(10), oldVisits}
        << "2|4" << "2|20";
}

// The newest encashment and cash-in report anchor the next visit however old
// they are: without them it counts again from the first payment and note.
void tst_TransferData::upgradeKeepsTheLastVisit()
{
    QFETCH(QString, version);
    QFETCH(QStringList, setup);
    QFETCH(QString, encashments);
    QFETCH(QString, reports);
    TempAppRoot root;
    const QString folder = root.filePath("database");
    QVERIFY(createDatabasesAt(folder, {{"base", version}}));
    const QString base = folder + "/base.dat";
    QVERIFY(exec(base, setup));
    // This is already the newest version, so no script would run. One page above the size limit
    // makes the update rebuild the file, and only then do the rules apply to it.
    if (version == "1.0.1.6")
        QVERIFY(growTo(base, 5121));
    UpdateRun run;
    QVERIFY2(run(folder, ":/xml", root.filePath("data_transfer.xml")), qPrintable(run.error));
    // The scripts do not create the junk table, so its absence proves that the enlarged file was
    // made anew and not just left alone. In the other cases it never existed.
    QCOMPARE(sqliteCli(base, "SELECT MAX(version) || '|' || (SELECT COUNT(*) FROM sqlite_master WHERE name='junk') "
                             "FROM version"),
             QString("1.0.1.6|0"));
    // The inner select sorts the numbers before they are joined, so that the text can be compared
    // with the expected one.
    QCOMPARE(sqliteCli(base, "SELECT (SELECT group_concat(ecId) FROM (SELECT ecId FROM encashment ORDER BY ecId)) "
                             "|| '|' || (SELECT MAX(endPtId) FROM encashment)"),
             encashments);
    QCOMPARE(sqliteCli(base, "SELECT (SELECT group_concat(crId) FROM (SELECT crId FROM tarvikReport ORDER BY crId)) "
                             "|| '|' || (SELECT MAX(endOpId) FROM tarvikReport)"),
             reports);
}

// Three starting versions that are all older than the newest info.dat, so that scripts still have
// rows of the vocabulary to add after the backup.
void tst_TransferData::upgradeKeepsTheNewestVocabulary_data()
{
    QTest::addColumn<QString>("version");
    QTest::newRow("1.0.0.1") << "1.0.0.1";
    QTest::newRow("1.0.0.4") << "1.0.0.4";
    QTest::newRow("1.0.0.6") << "1.0.0.6";
}

// The vocabulary comes from the scripts alone: rows saved from an older file
// must not replace what the newer scripts inserted.
void tst_TransferData::upgradeKeepsTheNewestVocabulary()
{
    QFETCH(QString, version);
    TempAppRoot root;
    const QString folder = root.filePath("database");
    QVERIFY(createDatabasesAt(folder, {{"info", version}}));
    const QString info = folder + "/info.dat";
    // Leaves exactly one known event in the file, to show that the events themselves are carried
    // over while the vocabulary is not.
    QVERIFY(exec(info, {"DELETE FROM events", "INSERT INTO events (eventId, eventCode, source) VALUES ('kept', 3101, 'device')"}));
    UpdateRun run;
    QVERIFY2(run(folder), qPrintable(run.error));
    // These totals follow from the scripts and grow with every event code they add. The 324
    // descriptions are three for each of the 108 codes.
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM eventCodes"), QString("108"));
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM eventDescription"), QString("324"));
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM country"), QString("5"));
    QCOMPARE(sqliteCli(info, "SELECT isSending FROM eventCodes WHERE eventCode=2101"), QString("1"));
    // The source singles out the row of the setup, so events from any other source do not disturb
    // the comparison.
    QCOMPARE(sqliteCli(info, "SELECT eventId FROM events WHERE source='device'"), QString("kept"));
}

// Pins down the written file to the byte, since otherLayoutsReadTheSame() relies on the reader
// knowing this layout. Also covers the hash and the case in which there is nothing to write.
void tst_TransferData::transferFileFormat()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    const QString stat = dir.filePath("static.dat");
    QVERIFY(exec(stat, {"INSERT INTO providerNotes VALUES (NULL, 50)", "INSERT INTO providerNotes VALUES ('abc', 100)"}));
    TransferData data;
    // The folder out does not exist yet, so the backup has to create it.
    data.setTransferFile(dir.filePath("out/data_transfer.xml"));
    QVERIFY(data.backupDataBases({stat}));
    QVERIFY(isOwnerOnly(data.transferFile()));
    QFile f(data.transferFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.startsWith("<?xml version='1.0' encoding='utf-8'?>\r\n<transfer_regulations>\r\n"
                            "    <db name='static' version='1.0.0.8'>\r\n        <table name='providerNotes'>\r\n"));
    // The last tag is the end of the file, with no line break after it.
    QVERIFY(text.endsWith("        </table>\r\n    </db>\r\n</transfer_regulations>"));
    QVERIFY(!text.contains("favProvider")); // a table without rows is not written
    // The null providerId becomes an empty value but still counts in the hash by its name. The
    // field is written with empty content and not left out.
    const QList<TransferField> nullRow = {field("providerId", QString()), field("noteNominal", "50")};
    QVERIFY(text.contains(xmlRow(nullRow).toUtf8()));
    QVERIFY(text.contains("<field name='providerId'><![CDATA[]]></field>"));

    // The hash source is each name followed by its Base64 content.
    const QByteArray expected =
        QCryptographicHash::hash("aYWJj", QCryptographicHash::Sha1).toBase64();
    // "abc" is "YWJj" in Base64, so with the name a in front the hashed text is "aYWJj". The SHA-1
    // of it is itself stored as Base64.
    QCOMPARE(TransferData::rowHash({field("a", "abc")}), QString::fromLatin1(expected));
    // An empty second field adds only its name, which makes the text "aYWJjb". Leaving such a
    // field out would change the hash of the row.
    QCOMPARE(TransferData::rowHash({field("a", "abc"), field("b", "")}),
             QString::fromLatin1(QCryptographicHash::hash("aYWJjb", QCryptographicHash::Sha1).toBase64()));

    // With nothing to carry no file is left behind, but the zip copy is made.
    QTemporaryDir empty;
    QVERIFY(createCurrentDatabases(empty.path()));
    TransferData none;
    none.setTransferFile(empty.filePath("data_transfer.xml"));
    // A new command.dat has no rows that a rule selects. This still counts as a successful backup.
    QVERIFY(none.backupDataBases({empty.filePath("command.dat")}));
    QVERIFY(!none.dataTransferFileExist());
    QVERIFY(QFile::exists(empty.filePath("command_" + today + ".zip")));
}

void tst_TransferData::largeBackupKeepsRowOrder()
{
    // Rows of several megabytes leave memory for a spool on their way to the
    // file; the file is the same, row for row, and no spool is left behind.
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    const QString stat = dir.filePath("static.dat");
    QStringList inserts;
    QList<QList<TransferField>> rows;
    for (int i = 0; i < 40; ++i) {
        // The leading number keeps the rows distinct although the letters repeat after 26 rows.
        // The value is 200 KiB long and grows by a third in Base64, to about 267 KiB.
        const QString id = QString::number(i) + QString(200 * 1024, QLatin1Char('a' + i % 26));
        inserts << QString("INSERT INTO providerNotes VALUES ('%1', %2)").arg(id).arg(i);
        rows << QList<TransferField>{field("providerId", id), field("noteNominal", QString::number(i))};
    }
    QVERIFY(exec(stat, inserts));
    TransferData data;
    data.setTransferFile(dir.filePath("out/data_transfer.xml"));
    QVERIFY(data.backupDataBases({stat}));
    QFile f(data.transferFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // Forty such rows come to roughly 10.4 MiB. The check makes sure the amount of data is really
    // large enough for this test to mean something.
    QVERIFY(text.size() > 8 * 1024 * 1024);
    int at = 0;
    for (const QList<TransferField>& row : rows) {
        // Each search starts just after the beginning of the previous hit, so a row that stands
        // too early is not found. indexOf() then gives -1, which is below at and fails the check.
        const int found = text.indexOf(xmlRow(row).toUtf8(), at);
        QVERIFY(found >= at);
        at = found + 1;
    }
    QCOMPARE(text.count("<row hash="), rows.size());
    // Hidden files are listed too, so that a leftover spool with a leading dot would be noticed.
    QCOMPARE(QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"data_transfer.xml"});
}

// Changes one value in a written file without touching its hash, then follows the consequences:
// the reader leaves out that row, the restore reports failure, and the caller can set the file
// aside.
void tst_TransferData::tamperedRowIsDropped()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    const QString stat = dir.filePath("static.dat");
    QVERIFY(exec(stat, {"INSERT INTO providerNotes VALUES ('a', 1)", "INSERT INTO providerNotes VALUES ('b', 2)"}));
    TransferData data;
    data.setTransferFile(dir.filePath("data_transfer.xml"));
    QVERIFY(data.backupDataBases({stat}));
    QFile f(data.transferFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // The value b is "Yg==" in the file and is exchanged for c, "Yw==". The length and the layout
    // stay the same, so only the hash can give the change away.
    const QByteArray b = "<![CDATA[" + QByteArray("b").toBase64() + "]]>";
    QVERIFY(text.contains(b));
    text.replace(b, "<![CDATA[" + QByteArray("c").toBase64() + "]]>");
    writeText(data.transferFile(), QString::fromUtf8(text));

    QCOMPARE(column(data.readDataTransferFile(), "static", "providerNotes", "providerId"), QStringList{"a"});
    // The table is emptied first, so the row found after the restore can only have come from the
    // transfer file.
    QVERIFY(exec(stat, {"DELETE FROM providerNotes"}));
    QVERIFY(!data.restoreDataBases({stat})); // a row was lost: not complete
    QCOMPARE(sqliteCli(stat, "SELECT group_concat(providerId) FROM providerNotes"), QString("a"));
    QVERIFY(data.dataTransferFileExist()); // left to the caller
    // Moves the file to a dated name beside the old one and returns the new path. The usual name
    // is then free, and the next update does not find a leftover file there.
    const QString kept = data.keepDataTransferFile();
    QCOMPARE(QFileInfo(kept).fileName(), QString("data_transfer_" + today + ".xml"));
    QVERIFY(!data.dataTransferFileExist());
}

// The second column says whether the whole file can be read. It is also the expected result of
// restoreDataBases().
void tst_TransferData::otherLayoutsReadTheSame_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("readsWhole");
    QTest::newRow("as written") << "written" << true;
    QTest::newRow("line feeds only") << "lf" << true;
    QTest::newRow("comments and double quotes") << "comments" << true;
    QTest::newRow("broken off") << "truncated" << false;
}

// The writer's own layout is scanned directly; any other well-formed layout
// reads the same through the XML reader.
void tst_TransferData::otherLayoutsReadTheSame()
{
    QFETCH(QString, layout);
    QFETCH(bool, readsWhole);
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    const QString stat = dir.filePath("static.dat");
    QVERIFY(exec(stat, {"INSERT INTO providerNotes VALUES ('a', 1)", "INSERT INTO providerNotes VALUES ('b', 2)",
                        "INSERT INTO favProvider (providerId, priority) VALUES ('f', 3)"}));
    TransferData data;
    data.setTransferFile(dir.filePath("data_transfer.xml"));
    QVERIFY(data.backupDataBases({stat}));
    QFile f(data.transferFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    if (layout == "lf")
        text.replace("\r\n", "\n");
    // The four quote replacements belong together: opening quotes of name and hash, the closing
    // quote before a bracket, and the pair around version in the db tag. Changing only one side
    // would leave the XML malformed. Values are Base64 and contain no quotes, so they are not
    // affected.
    if (layout == "comments")
        text.replace("<table", "<!-- a table --><table").replace("name='", "name=\"").replace("hash='", "hash=\"").replace("'>", "\">")
            .replace("' version='", "\" version=\"");
    // Cuts at the last row, which belongs to providerNotes, the later of the two tables in the
    // file. Row a of that table is still complete, and yet it must not be restored, because the
    // table as a whole did not arrive.
    if (layout == "truncated")
        text.truncate(text.lastIndexOf("<row"));
    writeText(data.transferFile(), text);

    QVERIFY(exec(stat, {"DELETE FROM providerNotes", "DELETE FROM favProvider"}));
    QCOMPARE(data.restoreDataBases({stat}), readsWhole);
    QCOMPARE(sqliteCli(stat, "SELECT group_concat(providerId) FROM favProvider"), QString("f"));
    // A table the file broke off in is left as it was.
    QCOMPARE(sqliteCli(stat, "SELECT COUNT(*) FROM providerNotes"), QString(readsWhole ? "2" : "0"));
}

// Composes a file by hand in which every hash is right, so only the names of tables and columns
// decide what is taken over.
void tst_TransferData::restoreAcceptsOnlyRegulatedTablesAndColumns()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    const QString stat = dir.filePath("static.dat");
    QVERIFY(exec(stat, {"INSERT INTO providerNotes VALUES ('old', 1)", "INSERT INTO provider (provider_id) VALUES ('keep')"}));
    QString text = "<?xml version='1.0' encoding='utf-8'?>\r\n<transfer_regulations>\r\n"
                   "    <db name='static' version='1.0.0.8'>\r\n";
    // The second row carries a column name made of two names and brackets. It is no column of the
    // target table, so this row is dropped while the first one, with its quotes, is restored.
    text += "        <table name='providerNotes'>\r\n"
            + xmlRow({field("providerId", "it's \"new\""), field("noteNominal", "5")})
            + xmlRow({field("providerId", "x"), field("noteNominal], [providerId", "1")})
            + "        </table>\r\n";
    // The provider table does exist in static.dat but is not restored from a transfer file. Its
    // present row has to survive untouched.
    text += "        <table name='provider'>\r\n" + xmlRow({field("provider_id", "evil")}) + "        </table>\r\n";
    text += "        <table name='provider]; DROP TABLE [provider'>\r\n" + xmlRow({field("provider_id", "evil")})
            + "        </table>\r\n";
    text += "    </db>\r\n</transfer_regulations>";
    TransferData data;
    data.setTransferFile(dir.filePath("data_transfer.xml"));
    writeText(data.transferFile(), text);
    QVERIFY(!data.restoreDataBases({stat}));
    // The row old is gone because a table is emptied before its saved rows go in. The value itk's
    // is stored literally, with both kinds of quotes.
    QCOMPARE(sqliteCli(stat, "SELECT providerId || noteNominal FROM providerNotes"), QString("it's \"new\"5"));
    QCOMPARE(sqliteCli(stat, "SELECT group_concat(provider_id) FROM provider"), QString("keep"));
}

void tst_TransferData::tableThatCannotBeEmptiedIsRolledBack()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    const QString stat = dir.filePath("static.dat");
    QVERIFY(exec(stat, {"INSERT INTO providerNotes VALUES ('a', 1)", "INSERT INTO favProvider (providerId) VALUES ('f')"}));
    TransferData data;
    data.setTransferFile(dir.filePath("data_transfer.xml"));
    QVERIFY(data.backupDataBases({stat}));
    // The trigger aborts any delete on providerNotes, whose row was left in place so that there is
    // something to delete. favProvider is emptied here, so its row can only return through the
    // restore.
    QVERIFY(exec(stat, {"DELETE FROM favProvider", "CREATE TRIGGER keep BEFORE DELETE ON providerNotes "
                                                   "BEGIN SELECT RAISE(ABORT, 'kept'); END"}));
    QVERIFY(!data.restoreDataBases({stat}));
    // No rows on top of the ones the table could not lose; the other table is restored.
    QCOMPARE(sqliteCli(stat, "SELECT COUNT(*) FROM providerNotes"), QString("1"));
    QCOMPARE(sqliteCli(stat, "SELECT group_concat(providerId) FROM favProvider"), QString("f"));
}

// The databases are current, so no script has to run. The update has work to do only because a
// transfer file from an earlier, interrupted run is lying there.
void tst_TransferData::leftoverTransferFileIsRestored()
{
    TempAppRoot root;
    const QString folder = root.filePath("database");
    QVERIFY(createCurrentDatabases(folder));
    const QString stat = folder + "/static.dat";
    QVERIFY(exec(stat, {"INSERT INTO providerNotes VALUES ('a', 1)"}));
    TransferData data;
    QCOMPARE(data.transferFile(), root.filePath("data_transfer.xml")); // beside the program
    QVERIFY(data.backupDataBases({stat}));
    QVERIFY(exec(stat, {"DELETE FROM providerNotes"}));
    // Leaves only the transfer file as a trace of the earlier backup.
    QFile::remove(folder + "/static_" + today + ".zip");

    UpdateRun run;
    QVERIFY2(run(folder, ":/xml", root.filePath("data_transfer.xml")), qPrintable(run.error));
    QCOMPARE(sqliteCli(stat, "SELECT providerId FROM providerNotes"), QString("a"));
    QVERIFY(!QFile::exists(root.filePath("data_transfer.xml")));
    QCOMPARE(run.count(3301), 0); // no new backup
}

// Makes one script in the middle of the chain fail and checks that the payment is still in the
// database and that the saved rows are kept under a dated name.
void tst_TransferData::failedUpdateKeepsTransferFile()
{
    TempAppRoot root;
    const QString folder = root.filePath("database");
    QVERIFY(createDatabasesAt(folder, {{"base", "1.0.0.8"}}));
    const QString base = folder + "/base.dat";
    QVERIFY(exec(base, {"INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, sesid) "
                        "VALUES (7, 'new', 'd', datetime('now'), 'p', 1, 1)"}));
    QTemporaryDir scripts;
    QVERIFY(TestDatabases::copyScriptsUpTo(scripts.path(), {{"base", "1.0.1.2"}}));
    const QString broken = scripts.path() + "/xmlUpdate/base_1.0.0.9_1.0.1.0.xml";
    QFile f(broken);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // The added step comes first in the DML part and writes to a table that does not exist, so the
    // script fails before its own statements of that part.
    text.replace("<DML>", "<DML><step>INSERT INTO [missing] VALUES (1)</step>");
    writeText(broken, QString::fromUtf8(text));

    UpdateRun run;
    QVERIFY(!run(folder, scripts.path(), root.filePath("data_transfer.xml")));
    QCOMPARE(sqliteCli(base, "SELECT MAX(version) FROM version"), QString("1.0.0.9"));
    QCOMPARE(sqliteCli(base, "SELECT ptId FROM payTransaction"), QString("7"));
    // Under its usual name the file would be taken for a leftover by the next run, so it has been
    // moved to the dated one, still readable by the owner alone.
    QVERIFY(!QFile::exists(root.filePath("data_transfer.xml")));
    QVERIFY(QFile::exists(root.filePath("data_transfer_" + today + ".xml")));
    QVERIFY(isOwnerOnly(root.filePath("data_transfer_" + today + ".xml")));
    QCOMPARE(run.count(3303), 0);
    QCOMPARE(run.count(1303), 1);
}

void tst_TransferData::oversizeFileIsRebuilt_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("rebuilt");
    // 5120 pages of 4096 bytes are 20971520 bytes, exactly the limit, which does not yet count as
    // too large. One more page gives 20975616.
    QTest::newRow("exactly 20 MiB stays") << 5120 << false;
    QTest::newRow("over 20 MiB is rebuilt") << 5121 << true;
}

void tst_TransferData::oversizeFileIsRebuilt()
{
    QFETCH(int, pages);
    QFETCH(bool, rebuilt);
    TempAppRoot root;
    const QString folder = root.filePath("database");
    QVERIFY(createCurrentDatabases(folder));
    const QString command = folder + "/command.dat";
    QVERIFY(exec(command, {"INSERT INTO commandQueue (id, type, runOrder, postDate, stateUpdate, status, who, whom) "
                           "VALUES ('c1', 'Reboot', 0, datetime('now'), datetime('now'), 1, 'server', 'procwarden')"}));
    QVERIFY(growTo(command, pages));
    QCOMPARE(QFileInfo(command).size() > 20971520, rebuilt);

    SchemaUpdater updater;
    QVERIFY(updater.initialize(folder, ":/xml", QString()));
    // command.dat is already at its newest version, so the size alone can make the updater report
    // that there is something to do.
    QCOMPARE(updater.haveNewVersion(), rebuilt);
    UpdateRun run;
    QVERIFY2(run(folder), qPrintable(run.error));
    QCOMPARE(run.count(3307), rebuilt ? 1 : 0);
    // The junk table is unknown to the scripts and vanishes with the old file. The queued command
    // below is there in both cases, either untouched or restored.
    QCOMPARE(sqliteCli(command, "SELECT COUNT(*) FROM sqlite_master WHERE name='junk'"), QString(rebuilt ? "0" : "1"));
    QCOMPARE(sqliteCli(command, "SELECT id FROM commandQueue"), QString("c1"));
    QCOMPARE(sqliteCli(command, "SELECT MAX(version) FROM version"), QString("1.0.0.2"));
    QCOMPARE(QFile::exists(folder + "/command_" + today + ".zip"), rebuilt);
}

void tst_TransferData::oversizeFileStaysWhenBackupFails()
{
    TempAppRoot root;
    const QString folder = root.filePath("database");
    QVERIFY(createCurrentDatabases(folder));
    const QString command = folder + "/command.dat";
    QVERIFY(growTo(command, 5121));
    // A plain file named like the folder makes it impossible to create the transfer file, so the
    // backup must fail.
    writeText(root.filePath("blocker"), "a file where the transfer file's folder should be");
    UpdateRun run;
    QVERIFY(!run(folder, ":/xml", root.filePath("blocker/data_transfer.xml")));
    // The rebuild starts from an empty file, so without saved rows it must not begin. The large
    // file is still there with its full size.
    QVERIFY(QFileInfo(command).size() > 20971520);
    QCOMPARE(run.count(2303), 1);
    QCOMPARE(run.count(3307), 0);
    QVERIFY(!run.error.isEmpty());
}

// A base.dat without a version table, made by hand because the scripts do not produce this layout.
// Its rows must end up spread over base.dat, static.dat and command.dat.
void tst_TransferData::legacyBaseWithoutVersion()
{
    TempAppRoot root;
    const QString folder = root.filePath("database");
    QVERIFY(createDatabasesAt(folder, {{"static", "1.0.0.8"}}));
    QVERIFY(exec(folder + "/static.dat", {"INSERT INTO providerNotes VALUES ('st', 1)"}));
    // Everything lived in base.dat before the scripts.
    const QString base = folder + "/base.dat";
    // Opening a file that does not exist makes SQLite create it, so the statements start from an
    // empty database. Columns added by later versions are left out on purpose.
    QVERIFY(exec(base, {
        "CREATE TABLE payTransaction (ptId INTEGER PRIMARY KEY, state_id VARCHAR, data VARCHAR, post_date DATETIME, "
        "state_update DATETIME, providerId CHAR(4), amount REAL, onlyCheck BOOLEAN DEFAULT 0, attributes VARCHAR, "
        "errorMsg VARCHAR, commission REAL, sesid INTEGER, fatalError BOOL DEFAULT 1, lastRepeat DATETIME, "
        "repeatCount INTEGER)",
        "CREATE TABLE session (sesid INTEGER PRIMARY KEY, startdt DATETIME, enddt DATETIME, state VARCHAR)",
        "CREATE TABLE acceptedBill (abId INTEGER PRIMARY KEY, nominal INTEGER, acceptedDate DATETIME, sesid INTEGER)",
        "CREATE TABLE encashment (ecId INTEGER PRIMARY KEY, amount DOUBLE, endDate DATETIME, startDate DATETIME)",
        "CREATE TABLE providerNotes (providerId VARCHAR(4), noteNominal INT)",
        "CREATE TABLE commandQueue (id char(36) PRIMARY KEY, params VARCHAR(255), type VARCHAR(255), runOrder INTEGER, "
        "postDate DATETIME, stateUpdate DATETIME, status INTEGER, who varchar(32), whom varchar(32), report TEXT, "
        "reported BOOL DEFAULT 0)",
        "INSERT INTO payTransaction (ptId, state_id, data, post_date, providerId, amount, sesid) "
        "VALUES (1, 'new', 'd', datetime('now','-1 days'), 'p', 5, 1)",
        "INSERT INTO session VALUES (1, datetime('now','-1 days'), NULL, 'open')",
        "INSERT INTO acceptedBill VALUES (1, 50, datetime('now','-1 days'), 1)",
        "INSERT INTO providerNotes VALUES ('ba', 2)",
        "INSERT INTO commandQueue VALUES ('q1', NULL, 'Reboot', 0, datetime('now'), datetime('now'), 1, 'server', "
        "'procwarden', NULL, 0)"}));

    UpdateRun run;
    QVERIFY2(run(folder), qPrintable(run.error));
    QCOMPARE(sqliteCli(base, "SELECT MAX(version) FROM version"), QString("1.0.1.6"));
    // The parts are the number 1, the text put in place of a missing hash, and 0 for
    // monitoringSent. The old table has neither of the last two columns.
    QCOMPARE(sqliteCli(base, "SELECT ptId || hash || monitoringSent FROM payTransaction"),
             QString("1NO HASH! this is from old DB0"));
    QCOMPARE(sqliteCli(base, "SELECT sesid || '|' || remains FROM session"), QString("1|0.0"));
    // 50 went into an INTEGER column and comes back as 50.0, so the new column holds real numbers.
    // The old bill had no isCoin and gets 0.
    QCOMPARE(sqliteCli(base, "SELECT nominal || '|' || isCoin FROM acceptedBill"), QString("50.0|0"));
    QCOMPARE(sqliteCli(base, "SELECT COUNT(*) FROM sqlite_master WHERE name IN ('providerNotes', 'commandQueue')"),
             QString("0"));
    // Both sources of providerNotes end up in one table of static.dat.
    QCOMPARE(sqliteCli(folder + "/static.dat", "SELECT group_concat(providerId) FROM "
                                               "(SELECT providerId FROM providerNotes ORDER BY providerId)"),
             QString("ba,st"));
    // The test never made a command.dat. The update created the file and moved the queued command
    // there from base.dat.
    QCOMPARE(sqliteCli(folder + "/command.dat", "SELECT id FROM commandQueue"), QString("q1"));
    QVERIFY(QFile::exists(folder + "/base_" + today + ".zip"));
    QCOMPARE(run.count(3307), 0); // rebuilt for its layout, not its size
}

// Gives the update a file path where the other tests give a folder. The databases are then created
// in a folder dat beside that file, and this new place is stored in the settings and in
// ApplicationPaths.
void tst_TransferData::singleFileDatabaseIsRelocated()
{
    TempAppRoot root;
    const QString file = root.filePath("base.dat");
    QVERIFY(createDatabasesAt(root.filePath("old"), {{"base", "1.0.1.0"}}));
    QVERIFY(QFile::copy(root.filePath("old/base.dat"), file));
    QVERIFY(exec(file, {"INSERT INTO collectors (name, basePassword) VALUES ('c', 'p')"}));

    UpdateRun run;
    QVERIFY2(run(file), qPrintable(run.error));
    const QString dat = root.filePath("dat");
    QVERIFY(QFile::exists(dat + "/base_" + today + ".zip"));
    QVERIFY(isOwnerOnly(dat + "/base_" + today + ".zip"));
    QVERIFY(QFile::exists(file)); // the old file stays where it is
    for (const char* db : {"advert", "base", "command", "info", "static"})
        QVERIFY2(QFile::exists(dat + "/" + db + ".dat"), db);
    QCOMPARE(sqliteCli(dat + "/base.dat", "SELECT name FROM collectors"), QString("c"));
    const QString stored = Settings::instance()->getValue<Setting::uri>(Setting::uri::dbPath).toString();
    QCOMPARE(QDir::cleanPath(stored), dat);
    QCOMPARE(QDir::cleanPath(ApplicationPaths::getInstance()->dbPath()), dat);

    UpdateRun again;
    // The old file is still in its place, so the second run on the same day zips it again. The
    // first copy must not be overwritten, hence the suffix; the result of the run itself is not
    // looked at.
    again(file);
    QVERIFY(QFile::exists(dat + "/base_" + today + "_1.zip"));
}

void tst_TransferData::sameDayZipsGetSuffix()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    TransferData data;
    data.setTransferFile(dir.filePath("data_transfer.xml"));
    QVERIFY(data.backupDataBases({dir.filePath("base.dat")}));
    QVERIFY(data.backupDataBases({dir.filePath("base.dat")}));
    QVERIFY(QFile::exists(dir.filePath("base_" + today + ".zip")));
    QVERIFY(QFile::exists(dir.filePath("base_" + today + "_1.zip")));
    // The file was backed up twice but is listed once.
    QCOMPARE(data.savedFiles(), QStringList{dir.filePath("base.dat")});
}

// The regulations call the database static. A file named STATIC.dat must be matched to those rules
// in the backup and found again in the restore.
void tst_TransferData::nameCaseDoesNotMatter()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    const QString upper = dir.filePath("STATIC.dat");
    QVERIFY(QFile::rename(dir.filePath("static.dat"), upper));
    QVERIFY(exec(upper, {"INSERT INTO providerNotes VALUES ('a', 1)"}));
    TransferData data;
    data.setTransferFile(dir.filePath("data_transfer.xml"));
    QVERIFY(data.backupDataBases({upper}));
    QVERIFY(exec(upper, {"DELETE FROM providerNotes"}));
    QVERIFY(data.restoreDataBases({upper}));
    QCOMPARE(sqliteCli(upper, "SELECT providerId FROM providerNotes"), QString("a"));
}

// A QCoreApplication is enough, as no window is opened. The moc include has to follow because the
// class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(tst_TransferData)
#include "tst_transferdata.moc"
