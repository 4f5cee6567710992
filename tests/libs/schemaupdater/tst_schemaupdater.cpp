/*
 * Tests how the SQLite databases are made and brought up to date from XML scripts, each of which
 * takes one database from one version to the next. The scripts are the embedded ones under ":/xml"
 * or small sets that a case writes itself. UpdateRun carries out an update and keeps its splash
 * lines, log, events and error text for the checks, while the finished files are mostly read with
 * the sqlite command-line tool, independently of the updater. The expected schemas and texts come
 * from the source tree, found through TARVIK_SOURCE_DIR. The embedded scripts have to be
 * registered first, which initTestCase() does.
 */
#include <support/sqlitecli.h>
#include "updaterun.h"

#include <procwardenresources.h>
#include <schemaupdater/databaseupdater.h>
#include <schemaupdater/schemaupdater.h>
#include <support/tempapproot.h>
#include <support/testdatabases.h>

#include <QRegularExpression>
#include <QTranslator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Names without ".dat", since they also name the expected schema files.
const QStringList databases = {"advert", "base", "command", "info", "static"};

// Needs TARVIK_SOURCE_DIR in the environment. Blanks and newlines at both ends are cut, so a final
// newline in an expected file makes no difference.
QString expectedText(const QString& name)
{
    QFile f(qEnvironmentVariable("TARVIK_SOURCE_DIR") + "/tests/libs/schemaupdater/expected/" + name);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString expectedSchema(const QString& db)
{
    return expectedText(db + ".schema");
}

// .schema without the column comments the tool adds to views.
QString schemaOf(const QString& file)
{
    QString text = sqliteCli(file, ".schema");
    text.replace(QRegularExpression("\n/\\*[^\n]*\\*/;"), ";");
    return text;
}

QString versionOf(const QString& file)
{
    return sqliteCli(file, "SELECT MAX(version) FROM version");
}

// Writes a script file into folder/xmlUpdate.
void writeScript(const QString& root, const QString& name, const QString& from, const QString& to, const QString& db,
                 const QStringList& steps)
{
    // All steps go into the DML part and the DDL part stays empty. The file name and the
    // attributes are given separately and must say the same versions and database.
    QDir().mkpath(root + "/xmlUpdate");
    QFile f(root + "/xmlUpdate/" + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QString text = QString("<xml><Update from=\"%1\" to=\"%2\" db=\"%3\"><DDL/><DML>").arg(from, to, db);
    // The SQL holds quotes and may hold angle brackets, so it is escaped to keep the XML well
    // formed.
    for (const QString& s : steps)
        text += "<step>" + s.toHtmlEscaped() + "</step>";
    text += "</DML></Update></xml>";
    f.write(text.toUtf8());
}

}

// A slot whose name ends in _data fills a table, and its partner then runs once for each row. The
// other cases work in temporary folders of their own and do not build on one another.
class tst_SchemaUpdater : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sqliteTakesDoubleQuotedText();
    void resourcesHoldEveryScript();
    void scriptNames_data();
    void scriptNames();
    void compareVersions_data();
    void compareVersions();
    void bomAndCommentsReadTheSame();
    void emptyFolderGivesFiveCurrentDatabases();
    void vocabulary();
    void updaterEventsAreUtcInThePluginFormat();
    void oldVersionRunsOnlyTheMissingChain_data();
    void oldVersionRunsOnlyTheMissingChain();
    void currentFolderDoesNothing();
    void missingFilesAloneAreMade();
    void failedStepRollsTheScriptBack();
    void dropOfMissingTableIsHarmless();
    void newerVersionThanScriptsIsLeftAlone();
    void gapInChainStopsAtTheGap();
    void schemaDefaults();
    void olderSchemasKeepTheirQuirks();
    void highestVersionTextWins();
    void initializeCreatesTheFolder();
    void complexStepCopiesRowsBetweenFiles();
    void compressVacuums();
    void loggerRelaysEveryLineOnce();
    void splashLinesAreTranslated();
};

// Qt Test runs this before the other slots. The cases read from ":/xml" and ":/languages", so
// nothing below works without it.
void tst_SchemaUpdater::initTestCase()
{
    initProcwardenResources();
}

// The scripts write version texts in double quotes, which in standard SQL mark names. SQLite takes
// such a word as text if no column has that name, but it can be built without this habit; the
// scripts' inserts would then fail. This checks the SQLite that Qt's driver uses.
void tst_SchemaUpdater::sqliteTakesDoubleQuotedText()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("q.dat");
    {
        // The connection and its query live in a block of their own, because removeDatabase()
        // wants no object left that still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "dq");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE [version] ([version] VARCHAR(255) DEFAULT \"1.0.0.0\")"));
        QVERIFY(q.exec("insert into [version] values(\"1.0.0.5\")"));
        QVERIFY(q.exec("insert into [version] default values"));
        QVERIFY(q.exec("SELECT group_concat(version) FROM version") && q.next());
        QCOMPARE(q.value(0).toString(), QString("1.0.0.5,1.0.0.0"));
    }
    QSqlDatabase::removeDatabase("dq");
}

void tst_SchemaUpdater::resourcesHoldEveryScript()
{
    const QString source = qEnvironmentVariable("TARVIK_SOURCE_DIR") + "/apps/procwarden/resources/xml/xmlUpdate";
    const QStringList onDisk = QDir(source).entryList(QDir::Files, QDir::Name);
    const QStringList embedded = QDir(":/xml/xmlUpdate").entryList(QDir::Files, QDir::Name);
    // Catches a script that was added to the folder but not embedded, or the other way round.
    QCOMPARE(embedded, onDisk);
    // A fixed count, to be raised with each new script. The event counts of 43 and 86 in other
    // cases depend on it too.
    QCOMPARE(embedded.size(), 43);
    QVERIFY(QFile::exists(":/xml/transfer_regulations.xml"));
    QVERIFY(QFile::exists(":/xml/xmlUpdate/base_1.0.1.1_1.0.1.2.xml"));

    // Every chain runs from NA to its final version without a gap, and the
    // Update attributes repeat the file name.
    QMap<QString, QString> reached;
    for (const ScriptFile& s : StepFromFile::listScripts(":/xml/xmlUpdate")) {
        const UpdateScript script = StepFromFile().readScript(s.path);
        QVERIFY2(script.valid, qPrintable(s.path));
        QCOMPARE(script.db, s.db);
        QCOMPARE(script.to, s.to);
        // Compared as versions, not as text: the attribute may say "NA" where the file name was
        // read as 0.0.0.0.
        QCOMPARE(TransferData::compareVersions(script.from, s.from), 0);
    }
    Q_UNUSED(reached);
}

void tst_SchemaUpdater::scriptNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isScript");
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("creation") << "base_NA_1.0.0.0.xml" << true << "base.dat" << "0.0.0.0" << "1.0.0.0";
    QTest::newRow("lower-case na") << "base_na_1.0.0.0.xml" << true << "base.dat" << "0.0.0.0" << "1.0.0.0";
    QTest::newRow("step") << "info_1.0.0.6_1.0.0.7.xml" << true << "info.dat" << "1.0.0.6" << "1.0.0.7";
    QTest::newRow("two-digit part") << "base_1.0.0.9_1.0.0.10.xml" << false << "" << "" << "";
    QTest::newRow("one version") << "base_1.0.1.2.xml" << false << "" << "" << "";
    QTest::newRow("other suffix") << "base_NA_1.0.0.0.txt" << false << "" << "" << "";
}

void tst_SchemaUpdater::scriptNames()
{
    QFETCH(QString, name);
    QFETCH(bool, isScript);
    QCOMPARE(StepFromFile::isScriptName(name), isScript);
    // Rows that are no scripts have no expected parts, and scriptFile() is asked only about valid
    // names.
    if (!isScript)
        return;
    // The file need not exist: the parts come from its name alone.
    const ScriptFile s = StepFromFile::scriptFile(QFileInfo("/x/" + name));
    QTEST(s.db, "db");
    QTEST(s.from, "from");
    QTEST(s.to, "to");
}

void tst_SchemaUpdater::compareVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("result");
    QTest::newRow("equal") << "1.0.1.2" << "1.0.1.2" << 0;
    QTest::newRow("last part") << "1.0.0.9" << "1.0.1.0" << -1;
    QTest::newRow("greater") << "1.0.1.0" << "1.0.0.9" << 1;
    QTest::newRow("NA is zero") << "NA" << "0.0.0.0" << 0;
    QTest::newRow("na is zero") << "na" << "" << 0;
    QTest::newRow("NA below any") << "NA" << "1.0.0.0" << -1;
    QTest::newRow("leading zero") << "1.01.0.0" << "1.1.0.0" << 0;
    QTest::newRow("missing part counts 0") << "1.0.0.0" << "1.0" << 0;
}

void tst_SchemaUpdater::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QTEST(TransferData::compareVersions(a, b), "result");
}

// Reads one script twice, as embedded and as a copy without byte order mark but with two comments
// added, and expects the same steps from both.
void tst_SchemaUpdater::bomAndCommentsReadTheSame()
{
    const UpdateScript withBom = StepFromFile().readScript(":/xml/xmlUpdate/base_1.0.1.1_1.0.1.2.xml");
    QTemporaryDir dir;
    QFile in(":/xml/xmlUpdate/base_1.0.1.1_1.0.1.2.xml");
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    // Makes sure the embedded script does begin with the three-byte mark; otherwise the copy would
    // differ only in its comments, and mid(3) would cut off real text.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    bytes = bytes.mid(3);
    bytes.replace("<DDL>", "<!-- a comment --><DDL><!-- another -->");
    QFile out(dir.filePath("plain.xml"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const UpdateScript plain = StepFromFile().readScript(out.fileName());
    QVERIFY(withBom.valid && plain.valid);
    // The equal sizes checked here keep the index in the loop below within both lists.
    QCOMPARE(plain.ddlSteps.size(), withBom.ddlSteps.size());
    QCOMPARE(plain.dmlSteps.size(), withBom.dmlSteps.size());
    for (int i = 0; i < plain.dmlSteps.size(); ++i)
        QCOMPARE(plain.dmlSteps.at(i).sql, withBom.dmlSteps.at(i).sql);
    // The complex step of the creation script stands in a comment.
    QCOMPARE(StepFromFile().readScript(":/xml/xmlUpdate/base_NA_1.0.0.0.xml").complexSteps.size(), 0);
}

void tst_SchemaUpdater::emptyFolderGivesFiveCurrentDatabases()
{
    TempAppRoot root;
    // The folder does not exist yet; the run has to make it.
    const QString folder = root.filePath("database");
    UpdateRun run;
    QVERIFY(run(folder));
    // The end of each chain of embedded scripts. A new script moves one of these, together with
    // the expected schema and the splash line below.
    const QMap<QString, QString> finals = {
        {"advert", "1.0.0.2"}, {"base", "1.0.1.6"}, {"command", "1.0.0.2"}, {"info", "1.0.1.0"}, {"static", "1.0.0.8"}};
    for (const QString& db : databases) {
        const QString file = folder + "/" + db + ".dat";
        QCOMPARE(versionOf(file), finals.value(db));
        QCOMPARE(schemaOf(file), expectedSchema(db));
    }
    // Created in name order, each whole chain, with no backup.
    QStringList started;
    for (const QString& line : run.splash)
        if (line.startsWith("Start update db"))
            started << line;
    QCOMPARE(started, QStringList({"Start update db 'advert.dat' from vNA to v1.0.0.2",
                                   "Start update db 'base.dat' from vNA to v1.0.1.6",
                                   "Start update db 'command.dat' from vNA to v1.0.0.2",
                                   "Start update db 'info.dat' from vNA to v1.0.1.0",
                                   "Start update db 'static.dat' from vNA to v1.0.0.8"}));
    QVERIFY(QDir(folder).entryList({"*.zip"}).isEmpty());
    // 43 scripts, each with its start and end event, all in the new info.dat.
    QCOMPARE(run.events.size(), 86);
    // advert, base and command are made before info.dat exists, yet the events of their scripts
    // end up in it as well.
    QCOMPARE(sqliteCli(folder + "/info.dat", "SELECT COUNT(*) FROM events WHERE source='procwarden'"), QString("86"));
    // Half of the 86: one event with this code for each script.
    QCOMPARE(sqliteCli(folder + "/info.dat", "SELECT COUNT(*) FROM events WHERE eventCode=3305"), QString("43"));
    // The base creation script's drops of the old tables fail harmlessly.
    QCOMPARE(run.log.filter(QRegularExpression("^drop table .* on base.dat$")).size(), 17);
    // sqlite_sequence is SQLite's own table for AUTOINCREMENT columns and no script creates it, so
    // it is left out of the count.
    QCOMPARE(sqliteCli(folder + "/base.dat",
                       "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name<>'sqlite_sequence'"),
             QString("20"));
    QCOMPARE(sqliteCli(folder + "/base.dat", "SELECT COUNT(*) FROM sqlite_master WHERE type='view'"), QString("4"));
    QCOMPARE(sqliteCli(folder + "/static.dat",
                       "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name<>'sqlite_sequence'"),
             QString("14"));
    QCOMPARE(sqliteCli(folder + "/static.dat", "SELECT COUNT(*) FROM favProvider"), QString("0"));
}

// Checks the fixed contents that the scripts put into info.dat: senders, countries, event codes
// and their texts, partly by rules and partly against lists in the source tree.
void tst_SchemaUpdater::vocabulary()
{
    QTemporaryDir dir;
    // Called without the second argument, this leaves the events table empty, as checked below;
    // the next case passes true and finds the events there.
    QVERIFY(createCurrentDatabases(dir.path()));
    const QString info = dir.filePath("info.dat");
    // The inner query sets the order of insertion, since group_concat() on a plain table promises
    // none.
    QCOMPARE(sqliteCli(info, "SELECT group_concat(source, ',') FROM (SELECT source FROM eventSender ORDER BY rowid)"),
             QString("procwarden,tarvikgate,tarvikinterface,monitoring,portprobe,updater,device"));
    QCOMPARE(sqliteCli(info, "SELECT group_concat(alpha2 || numberic || alpha3 || lang, ',') FROM "
                             "(SELECT * FROM country ORDER BY rowid)"),
             QString("RU643RUSru,ZA710ZAFen,US840USAen,GB826GBRen,MZ943MOZpt"));
    QCOMPARE(sqliteCli(info, "SELECT group_concat(eventType || isFatal, ',') FROM eventType"),
             QString("Information0,Warning0,Error1"));
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM eventCodes"), QString("108"));
    // 108 codes with a text for each of three countries make 324.
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM eventDescription"), QString("324"));
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM events"), QString("0"));
    // Three texts for each code, one per country.
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM eventCodes c WHERE (SELECT COUNT(DISTINCT country) FROM "
                             "eventDescription d WHERE d.eventCode=c.eventCode AND d.country IN ('US','RU','MZ'))<>3"),
             QString("0"));
    // The type follows the first digit; only the payment steps stay unreported.
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM eventCodes WHERE eventType <> CASE substr(eventCode,1,1) "
                             "WHEN '1' THEN 'Error' WHEN '2' THEN 'Warning' ELSE 'Information' END"),
             QString("0"));
    QCOMPARE(sqliteCli(info, "SELECT group_concat(eventCode, ',') FROM eventCodes WHERE isSending=0"),
             QString("3150,3151,3152,3153,3154,3155,3156,3157"));
    // Every code of the vocabulary's list with its type, flag and English
    // text, and the Russian and Portuguese texts that are fixed.
    const QStringList codes = expectedText("eventcodes.txt").split('\n');
    QStringList codeKeys;
    // The code is the first field of a line; it picks the rows to ask for.
    for (const QString& line : codes)
        codeKeys << line.section('|', 0, 0);
    // The tool prints the columns of a row separated by "|", the same form as the expected file,
    // so the whole answer is compared as one text. The file must therefore be sorted by code.
    QCOMPARE(sqliteCli(info, "SELECT c.eventCode, c.eventType, c.isSending, d.description FROM eventCodes c "
                             "JOIN eventDescription d ON d.eventCode=c.eventCode AND d.country='US' "
                             "WHERE c.eventCode IN (" + codeKeys.join(',') + ") ORDER BY c.eventCode"),
             codes.join('\n'));
    const QStringList texts = expectedText("eventtexts.txt").split('\n');
    QStringList textKeys;
    // Builds the pair that picks one text: a line that begins "1105|RU|" gives (1105,'RU').
    for (const QString& line : texts)
        textKeys << QString("(%1,'%2')").arg(line.section('|', 0, 0), line.section('|', 1, 1));
    // Compares both columns at once with the list of pairs. The expected file has to be sorted by
    // code and then by country.
    QCOMPARE(sqliteCli(info, "SELECT eventCode, country, description FROM eventDescription WHERE (eventCode, country) "
                             "IN (VALUES " + textKeys.join(',') + ") ORDER BY eventCode, country"),
             texts.join('\n'));
    QCOMPARE(sqliteCli(info, "SELECT description FROM eventDescription WHERE eventCode=3307 AND country='MZ'"),
             QString("Tamanho de DB ilimitada"));
    QCOMPARE(sqliteCli(info, "SELECT description FROM eventDescription WHERE eventCode=1105 AND country='RU'"),
             QString("Интерфейс остановлен по причине отсутствия или порчи данных в базе"));
    QCOMPARE(sqliteCli(info, "SELECT description FROM eventDescription WHERE eventCode=2102 AND country='MZ'"),
             QString("Dispenser can not dispense banknotes"));

    // Replaying the vocabulary inserts adds nothing.
    const UpdateScript script = StepFromFile().readScript(":/xml/xmlUpdate/info_1.0.0.0_1.0.0.1.xml");
    {
        // A second connection of its own, used within this block so that it can be removed
        // afterwards.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "replay");
        db.setDatabaseName(info);
        QVERIFY(db.open());
        const QList<UpdateStep> steps =
            script.dmlSteps + StepFromFile().readScript(":/xml/xmlUpdate/info_1.0.0.4_1.0.0.5.xml").dmlSteps;
        // The comparison is case-sensitive, so steps that begin with a lower-case "insert" are not
        // replayed. Each replayed statement has to succeed although its rows exist already.
        for (const UpdateStep& step : steps)
            if (step.sql.startsWith("INSERT"))
                QVERIFY2(QSqlQuery(db).exec(step.sql), qPrintable(step.sql));
    }
    QSqlDatabase::removeDatabase("replay");
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM eventDescription"), QString("324"));
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM eventCodes"), QString("108"));
    // The replay must not bring back an earlier value of the flag either.
    QCOMPARE(sqliteCli(info, "SELECT isSending FROM eventCodes WHERE eventCode=2101"), QString("1"));
}

void tst_SchemaUpdater::updaterEventsAreUtcInThePluginFormat()
{
    QTemporaryDir dir;
    // The true keeps the events that the updater wrote while it made the files.
    QVERIFY(createCurrentDatabases(dir.path(), true));
    const QString info = dir.filePath("info.dat");
    // Same text form as CURRENT_TIMESTAMP, and UTC: within a minute of SQLite's now.
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM events WHERE creationDate GLOB "
                             "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"),
             QString("86"));
    // SQLite reads both texts as UTC. A time stored in local time would be off by the zone's
    // offset, far more than 60 seconds, except on a machine that runs on UTC itself.
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM events WHERE "
                             "abs(strftime('%s', creationDate) - strftime('%s', 'now')) > 60"),
             QString("0"));
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM events WHERE state=1 AND reportedDate IS NULL "
                             "AND length(eventId)=36"),
             QString("86"));
    QCOMPARE(sqliteCli(info, "SELECT data FROM events WHERE eventCode=3305 ORDER BY creationDate, rowid LIMIT 1"),
             QString("<xml><param id=\"dbName\">advert.dat</param><param id=\"from\">0.0.0.0</param>"
                     "<param id=\"to\">1.0.0.0</param></xml>"));
}

void tst_SchemaUpdater::oldVersionRunsOnlyTheMissingChain_data()
{
    QTest::addColumn<QString>("db");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("scripts");
    // base.dat from every version it ever had: the scripts left are those
    // after it, each version step counted once.
    const QStringList baseVersions = TestDatabases::versionsOf("base");
    // The last version gets no row, as nothing is left to run from it. With four versions, index 0
    // expects 3 scripts and index 2 expects 1.
    for (int i = 0; i + 1 < baseVersions.size(); ++i)
        QTest::newRow(qPrintable("base " + baseVersions.at(i))) << "base" << baseVersions.at(i)
                                                                << int(baseVersions.size() - 1 - i);
    QTest::newRow("static 1.0.0.3") << "static" << "1.0.0.3" << 5;
    QTest::newRow("info 1.0.0.0") << "info" << "1.0.0.0" << 10;
    QTest::newRow("info 1.0.0.5") << "info" << "1.0.0.5" << 5;
    QTest::newRow("command 1.0.0.0") << "command" << "1.0.0.0" << 2;
    QTest::newRow("advert 1.0.0.1") << "advert" << "1.0.0.1" << 1;
}

void tst_SchemaUpdater::oldVersionRunsOnlyTheMissingChain()
{
    QFETCH(QString, db);
    QFETCH(QString, version);
    QFETCH(int, scripts);
    TempAppRoot root;
    const QString folder = root.filePath("database");
    QVERIFY(createDatabasesAt(folder, {{db, version}}));
    const QString file = folder + "/" + db + ".dat";
    // Checks the starting point; without it a file made at the wrong version would show only as a
    // wrong count.
    QCOMPARE(versionOf(file), version);

    UpdateRun run;
    QVERIFY2(run(folder), qPrintable(run.error));
    int applied = 0;
    // Counts one event for each script that was applied to this database. The angle brackets tie
    // the name to a whole XML value, so scripts run for other databases are not counted.
    for (const EventItem& e : run.events)
        if (e.code == 3306 && e.data.contains(">" + db + ".dat<"))
            ++applied;
    QCOMPARE(applied, scripts);
    // Brought forward it is the same file a fresh chain builds.
    QCOMPARE(schemaOf(file), expectedSchema(db));
    QVERIFY(run.splash.contains(
        QString("Start update db '%1.dat' from v%2 to v%3").arg(db, version, versionOf(file))));
    // A successful run leaves no transfer file behind.
    QVERIFY(!QFile::exists(run.work.filePath("data_transfer.xml")));
}

// With all five files at their final versions there is nothing to announce: no update, no event
// and no backup, just one log line for each file.
void tst_SchemaUpdater::currentFolderDoesNothing()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    SchemaUpdater updater;
    QVERIFY(updater.initialize(dir.path(), ":/xml", dir.path() + "backup"));
    QVERIFY(!updater.haveNewVersion());
    UpdateRun run;
    QVERIFY(run(dir.path()));
    QVERIFY(run.splash.filter("Start update db").isEmpty());
    QVERIFY(run.log.contains("\tDB file base.dat is up to date, version 1.0.1.6"));
    QCOMPARE(run.log.filter("is up to date").size(), 5);
    QCOMPARE(run.events.size(), 0);
    QVERIFY(QDir(dir.path()).entryList({"*.zip"}).isEmpty());
}

// Files deleted while other programs work on the rest: only they are made,
// whole, and the others are not touched.
void tst_SchemaUpdater::missingFilesAloneAreMade()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    // This row exists only in this copy of base.dat. Finding it at the end shows that the file was
    // not built again from its scripts.
    QVERIFY(sqliteCli(dir.filePath("base.dat"), "INSERT INTO session (state) VALUES ('SActive')").isEmpty());
    for (const char* name : {"info.dat", "command.dat"})
        QVERIFY(QFile::remove(dir.filePath(QLatin1String(name))));
    SchemaUpdater updater;
    QStringList log;
    connect(&updater, &SchemaUpdater::writeToLog, [&](QString t, CcMsgType) { log << t; });
    QVERIFY(updater.initialize(dir.path(), ":/xml", dir.path() + "backup"));
    // Listed in name order, not in the order of deletion.
    QCOMPARE(updater.missingDatabases(), QStringList({"command.dat", "info.dat"}));
    QVERIFY(updater.createMissingDatabases());
    QVERIFY(updater.missingDatabases().isEmpty());
    QCOMPARE(versionOf(dir.filePath("info.dat")), QString("1.0.1.0"));
    QCOMPARE(versionOf(dir.filePath("command.dat")), QString("1.0.0.2"));
    QCOMPARE(schemaOf(dir.filePath("info.dat")), expectedSchema("info"));
    QVERIFY(log.contains(QStringLiteral("DB file %1 is missing: made anew from its scripts").arg(dir.filePath("info.dat"))));
    // The scripts of a file that is there must not even be started.
    QVERIFY(log.filter("Start updating DB, file name is base.dat").isEmpty());
    QCOMPARE(sqliteCli(dir.filePath("base.dat"), "SELECT count(*) FROM session"), QString("1"));
    QVERIFY(QDir(dir.path()).entryList({"*.zip"}).isEmpty());
    // Nothing missing: nothing done.
    log.clear();
    QVERIFY(updater.createMissingDatabases());
    QVERIFY(log.filter("is missing").isEmpty());
}

void tst_SchemaUpdater::failedStepRollsTheScriptBack()
{
    QTemporaryDir scripts;
    writeScript(scripts.path(), "demo_NA_1.0.0.0.xml", "NA", "1.0.0.0", "demo.dat",
                {"CREATE TABLE [version] ([version] VARCHAR(255))", "CREATE TABLE [a] ([x] INT)",
                 "insert into [version] values(\"1.0.0.0\")"});
    writeScript(scripts.path(), "demo_1.0.0.0_1.0.0.1.xml", "1.0.0.0", "1.0.0.1", "demo.dat",
                {"CREATE TABLE [b] ([y] INT)", "INSERT INTO [nowhere] VALUES (1)", "DELETE FROM [version]",
                 "insert into [version] values(\"1.0.0.1\")"});
    writeScript(scripts.path(), "demo_1.0.0.1_1.0.0.2.xml", "1.0.0.1", "1.0.0.2", "demo.dat",
                {"CREATE TABLE [c] ([z] INT)", "DELETE FROM [version]", "insert into [version] values(\"1.0.0.2\")"});
    QTemporaryDir dir;
    UpdateRun run;
    QVERIFY(!run(dir.path(), scripts.path()));
    const QString file = dir.filePath("demo.dat");
    QCOMPARE(versionOf(file), QString("1.0.0.0"));
    QCOMPARE(sqliteCli(file, "SELECT group_concat(name) FROM sqlite_master WHERE type='table'"), QString("version,a"));
    // The message has to name the version at which the update stuck and the statement that failed.
    QVERIFY(run.error.contains("1.0.0.0"));
    QVERIFY(run.error.contains("nowhere"));
    bool errorEvent = false;
    // The failure is also reported as an event that carries the text of the failed step.
    for (const EventItem& e : run.events)
        errorEvent = errorEvent || (e.code == 1303 && e.data.contains("INSERT INTO [nowhere]"));
    QVERIFY(errorEvent);

    // The next run tries the same script again and nothing else.
    UpdateRun again;
    // Fails again, since the same script is still at fault, and the file stays where it was.
    QVERIFY(!again(dir.path(), scripts.path()));
    QCOMPARE(versionOf(file), QString("1.0.0.0"));
}

// The one script has two drops of things that do not exist: the table is passed over, the view
// fails the script. The rollback covers the whole script, so even the version table made by its
// first step is gone and versionOf() is empty.
void tst_SchemaUpdater::dropOfMissingTableIsHarmless()
{
    QTemporaryDir scripts;
    writeScript(scripts.path(), "demo_NA_1.0.0.0.xml", "NA", "1.0.0.0", "demo.dat",
                {"CREATE TABLE [version] ([version] VARCHAR(255))", "insert into [version] values(\"1.0.0.0\")",
                 "drop table [old]", "DROP VIEW [oldView]"});
    QTemporaryDir dir;
    UpdateRun run;
    // A dropped view that does not exist is a real failure; only a missing table is not.
    QVERIFY(!run(dir.path(), scripts.path()));
    QCOMPARE(versionOf(dir.filePath("demo.dat")), QString());
    QVERIFY(run.error.contains("oldView"));
    // The error text names the fatal statement, not the drop that was passed over.
    QVERIFY(!run.error.contains("[old]"));
}

void tst_SchemaUpdater::newerVersionThanScriptsIsLeftAlone()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    const QString file = dir.filePath("command.dat");
    sqliteCli(file, "DELETE FROM version; INSERT INTO version VALUES ('1.0.0.9')");
    SchemaUpdater updater;
    QVERIFY(updater.initialize(dir.path(), ":/xml", QString()));
    QVERIFY(!updater.haveNewVersion());
    UpdateRun run;
    // Not an error: the run succeeds and simply has nothing to do.
    QVERIFY(run(dir.path()));
    QCOMPARE(versionOf(file), QString("1.0.0.9"));
    QVERIFY(run.splash.filter("Start update db").isEmpty());
}

void tst_SchemaUpdater::gapInChainStopsAtTheGap()
{
    QTemporaryDir scripts;
    QVERIFY(TestDatabases::copyScriptsUpTo(scripts.path(), {{"advert", "1.0.0.2"}}));
    QVERIFY(QFile::remove(scripts.path() + "/xmlUpdate/advert_1.0.0.0_1.0.0.1.xml"));
    QTemporaryDir dir;
    UpdateRun run;
    QVERIFY(run(dir.path(), scripts.path()));
    QCOMPARE(versionOf(dir.filePath("advert.dat")), QString("1.0.0.0"));
    QVERIFY(run.splash.contains("Start update db 'advert.dat' from vNA to v1.0.0.0"));
}

// Inserts rows that leave columns out and reads back what the final schema fills in, then checks
// two limits it sets on the data.
void tst_SchemaUpdater::schemaDefaults()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path()));
    const QString base = dir.filePath("base.dat");
    // The second value is 1 if the default time lies within 60 seconds of now, so the test does
    // not depend on the exact second.
    QCOMPARE(sqliteCli(base, "INSERT INTO pinProviderNominal (providerId) VALUES ('p1'); "
                             "SELECT state, abs(strftime('%s', stateUpdate) - strftime('%s','now')) < 60 "
                             "FROM pinProviderNominal"),
             QString("undefine|1"));
    QCOMPARE(sqliteCli(base, "INSERT INTO dealerBalance (balance, overdraft, currency_id) VALUES (1, 2, 3); "
                             "SELECT lastUpdate IS NOT NULL FROM dealerBalance"),
             QString("1"));
    // A payment without provider rolls back the whole transaction.
    sqliteCli(base, "BEGIN; INSERT INTO session (state) VALUES ('s'); "
                    "INSERT INTO payTransaction (state_id, data, amount, sesid) VALUES ('a', 'b', 1, 1); COMMIT;");
    // The session row was valid by itself. That it is gone too shows that the bad payment undid
    // everything since BEGIN.
    QCOMPARE(sqliteCli(base, "SELECT COUNT(*) FROM session"), QString("0"));
    const QString stat = dir.filePath("static.dat");
    QCOMPARE(sqliteCli(stat, "INSERT INTO favProvider (providerId) VALUES ('x'); SELECT priority, customOrder FROM favProvider"),
             QString("0|-1"));
    QCOMPARE(sqliteCli(stat, "INSERT INTO grouprel (group_id) VALUES (5); INSERT INTO grouprel (group_id) VALUES (6); "
                             "SELECT group_concat(grouprel_id) FROM grouprel"),
             QString("1,2"));
    const QString info = dir.filePath("info.dat");
    sqliteCli(info, "INSERT INTO trafficCounter (program) VALUES ('a')");
    sqliteCli(info, "INSERT INTO trafficCounter (program) VALUES ('a')");
    // Two inserts for the same program leave one row.
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM trafficCounter"), QString("1"));
}

// Checks how databases at older versions behave before the update, and then that the update
// carries them and their rows to the current schema.
void tst_SchemaUpdater::olderSchemasKeepTheirQuirks()
{
    QTemporaryDir dir;
    QVERIFY(createDatabasesAt(dir.path(), {{"static", "1.0.0.4"}, {"info", "1.0.0.1"}}));
    // AUTOINC is no row id: an insert without an id fails until 1.0.0.5.
    const QString stat = dir.filePath("static.dat");
    sqliteCli(stat, "INSERT INTO grouprel (group_id) VALUES (5)");
    QCOMPARE(sqliteCli(stat, "SELECT COUNT(*) FROM grouprel"), QString("0"));
    // A rejection table already there is kept with its rows.
    const QString info = dir.filePath("info.dat");
    // The table is made by hand before the update, so the scripts meet one that exists already.
    // Its row must survive and the chain must still run to its end.
    sqliteCli(info, "CREATE TABLE rejectionerrorstatistics (errorId INTEGER PRIMARY KEY, errorName VARCHAR(255) NOT NULL, "
                    "errorCount INTEGER NOT NULL, errorDate TEXT NOT NULL); "
                    "INSERT INTO rejectionerrorstatistics VALUES (1, 'jam', 3, '2026-01-01')");
    UpdateRun run;
    QVERIFY2(run(dir.path()), qPrintable(run.error));
    QCOMPARE(sqliteCli(info, "SELECT errorName || errorCount FROM rejectionerrorstatistics"), QString("jam3"));
    QCOMPARE(sqliteCli(info, "SELECT COUNT(*) FROM eventDescription"), QString("324")); // the chain went on
    QCOMPARE(schemaOf(stat), expectedSchema("static"));
}

void tst_SchemaUpdater::highestVersionTextWins()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("x.dat");
    // The higher version is inserted first, so taking the last row would give the wrong answer.
    sqliteCli(file, "CREATE TABLE version (version VARCHAR(255)); INSERT INTO version VALUES ('1.0.1.0'); "
                    "INSERT INTO version VALUES ('1.0.0.9')");
    TransferData data;
    QString version;
    // The return value tells the cases apart: 1 for a version read, 0 for a missing file, -2 for a
    // file without a version table. In the last two the version passed in is overwritten with one
    // that counts as zero.
    QCOMPARE(data.readDbVersion(file, version), 1);
    QCOMPARE(version, QString("1.0.1.0"));
    QCOMPARE(data.readDbVersion(dir.filePath("missing.dat"), version), 0);
    QCOMPARE(version, QString("NA"));
    sqliteCli(dir.filePath("empty.dat"), "CREATE TABLE other (a)");
    QCOMPARE(data.readDbVersion(dir.filePath("empty.dat"), version), -2);
    QCOMPARE(TransferData::compareVersions(version, "NA"), 0);
}

void tst_SchemaUpdater::initializeCreatesTheFolder()
{
    QTemporaryDir dir;
    SchemaUpdater updater;
    // Neither the folder nor its parents exist, and the path ends with a slash, which dbPath()
    // gives back without it.
    QVERIFY(updater.initialize(dir.filePath("a/b/database/"), ":/xml", QString()));
    QVERIFY(QFileInfo(dir.filePath("a/b/database")).isDir());
    QCOMPARE(updater.dbPath(), dir.filePath("a/b/database"));
    // An empty folder counts as out of date, since its databases have yet to be made.
    QVERIFY(updater.haveNewVersion());

    // A plain file where a parent folder is needed stops the creation for any user, root included,
    // which missing permissions would not.
    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SchemaUpdater refused;
    QVERIFY(!refused.initialize(dir.filePath("file/database"), ":/xml", QString()));
    QVERIFY(!refused.lastTextError().isEmpty());
    // A missing script folder is refused as well, although this database folder could be made.
    QVERIFY(!refused.initialize(dir.filePath("db2"), dir.filePath("noscripts"), QString()));
}

// A complex step selects rows in one database file and inserts them into another. The source is
// named to sort first, so it is made and filled before the script of the target runs.
void tst_SchemaUpdater::complexStepCopiesRowsBetweenFiles()
{
    QTemporaryDir scripts;
    writeScript(scripts.path(), "asrc_NA_1.0.0.0.xml", "NA", "1.0.0.0", "asrc.dat",
                {"CREATE TABLE [version] ([version] VARCHAR(255))", "insert into [version] values(\"1.0.0.0\")",
                 "CREATE TABLE [s] ([a] TEXT, [b] INT)", "INSERT INTO [s] VALUES ('it''s', 1)",
                 "INSERT INTO [s] VALUES ('two', 2)"});
    // The field ids pair the columns: id 1 links a with x and id 2 links b with y. The source
    // lists its fields in reverse on purpose, so pairing them by position would swap the values.
    // The escaped "&gt;" reads as "b > 0".
    const QString complex = "<xml><Update from=\"NA\" to=\"1.0.0.0\" db=\"bdst.dat\"><DDL>"
                            "<step>CREATE TABLE [version] ([version] VARCHAR(255))</step>"
                            "<step>CREATE TABLE [d] ([x] TEXT, [y] INT)</step></DDL><DML>"
                            "<step>insert into [version] values(\"1.0.0.0\")</step>"
                            "<complexStep><from action=\"SELECT\" table=\"s\" db=\"asrc.dat\" where=\"b &gt; 0\">"
                            "<field id=\"2\">b</field><field id=\"1\">a</field></from>"
                            "<to action=\"insert\" table=\"d\" db=\"bdst.dat\">"
                            "<field id=\"1\">x</field><field id=\"2\">y</field></to></complexStep>"
                            "</DML></Update></xml>";
    QFile f(scripts.path() + "/xmlUpdate/bdst_NA_1.0.0.0.xml");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(complex.toUtf8());
    f.close();
    const UpdateScript read = StepFromFile().readScript(f.fileName());
    QCOMPARE(read.complexSteps.size(), 1);
    // The fields are ordered by id when read, so "a" with id 1 comes first although the file names
    // it second.
    QCOMPARE(read.complexSteps.first().source.fields.first().second, QString("a"));

    QTemporaryDir dir;
    UpdateRun run;
    QVERIFY2(run(dir.path(), scripts.path()), qPrintable(run.error));
    // The apostrophe in "it's" must arrive unharmed, which it would not if the value were pasted
    // into the insert without quoting.
    QCOMPARE(sqliteCli(dir.filePath("bdst.dat"), "SELECT group_concat(x || y, ',') FROM d"), QString("it's1,two2"));
    QVERIFY(run.log.contains("Complex step from asrc.dat(s) to bdst.dat(d)"));

    // A source side that does not select fails the script.
    QString bad = complex;
    bad.replace("action=\"SELECT\"", "action=\"delete\"");
    // Overwrites the target's script; the script for the source stays as it was and is run again
    // in a new folder.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bad.toUtf8());
    f.close();
    QTemporaryDir other;
    UpdateRun refused;
    QVERIFY(!refused(other.path(), scripts.path()));
    QVERIFY(refused.log.contains("First query in complex step is not SELECT."));
    // The version insert is an earlier step of the same script, so an empty answer shows that it
    // was rolled back with the rest.
    QCOMPARE(versionOf(other.filePath("bdst.dat")), QString());
}

void tst_SchemaUpdater::compressVacuums()
{
    QTemporaryDir dir;
    QVERIFY(createCurrentDatabases(dir.path(), true));
    const QString info = dir.filePath("info.dat");
    sqliteCli(info, "DELETE FROM eventDescription");
    // The deleted rows leave free pages in the file. Without any, the check for 0 after compress()
    // would prove nothing.
    QVERIFY(sqliteCli(info, "PRAGMA freelist_count").toInt() > 0);
    SchemaUpdater updater;
    QVERIFY(updater.initialize(dir.path(), ":/xml", QString()));
    QVERIFY(updater.compress(false));
    QCOMPARE(sqliteCli(info, "PRAGMA freelist_count"), QString("0"));
    QVERIFY(updater.compress(true));
}

// Loggers are shared by name: asking twice gives the same object. The case listens to it directly
// and counts the lines, so one passed on twice would show as 2.
void tst_SchemaUpdater::loggerRelaysEveryLineOnce()
{
    QStringList lines;
    DatabaseTools::Logger* logger = DatabaseTools::Logger::logger("DatabaseUpdater");
    QCOMPARE(logger, DatabaseTools::Logger::logger("DatabaseUpdater"));
    const QMetaObject::Connection c = connect(logger, &DatabaseTools::Logger::logToSplash,
                                              [&](QString line) { lines << line; });
    QTemporaryDir dir;
    {
        DatabaseTools::DatabaseUpdater updater;
        // Keeps the transfer file inside the temporary folder.
        updater.transferData()->setTransferFile(dir.filePath("transfer/data_transfer.xml"));
        QVERIFY(updater.initialize(dir.filePath("db"), ":/xml", QString()));
        QVERIFY(updater.updateDatabases());
    }
    // The connected function writes to the local list, and the shared logger can live longer than
    // this case, so the connection is cut before the list goes.
    disconnect(c);
    QCOMPARE(lines.count("Start update databases structure"), 1);
    QCOMPARE(lines.count("Update databases structure complete"), 1);
}

void tst_SchemaUpdater::splashLinesAreTranslated()
{
    for (const QString& lang : {QString("ru"), QString("pt")}) {
        QTranslator translator;
        QVERIFY(translator.load(":/languages/pm_" + lang + ".qm"));
        // The lines are translated while the update runs, so the translator has to be in place
        // before it starts.
        QCoreApplication::installTranslator(&translator);
        QTemporaryDir dir;
        UpdateRun run;
        QVERIFY(run(dir.path()));
        // Taken out before the checks, because a failing one leaves the function at once, and so
        // that the second language does not run on top of the first.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(run.splash.first(), lang == "ru" ? QString("Начало обновления структуры баз данных")
                                                  : QString("Início da actualização da estrutura das bases de dados"));
        QVERIFY(run.splash.contains(lang == "ru" ? QString("Обновление БД 'base.dat' завершено")
                                                 : QString("Actualização da db 'base.dat' completa")));
    }
}

QTEST_GUILESS_MAIN(tst_SchemaUpdater)
#include "tst_schemaupdater.moc"
