/*
 * Brings SQLite database files up to the version their update scripts lead to. updateDatabases
 * picks the files that need work, saves them through m_transferData, removes those to be rebuilt,
 * runs each file's chain of scripts and then restores the saved rows. A script must leave its
 * target version in its file, or that file is rolled back. Events gather in m_eventQueue during a
 * run and go to info.dat at the end. initialize has to come first, because the other methods work
 * from the paths it sets.
 */
#include "schemaupdater/schemaupdater.h"
#include "schemaupdater/databaseupdater.h"
#include "schemaupdater/schemaupdaterconstants.h"
#include "schemaupdater/sqlconnection.h"

#include <common/settings.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <algorithm>

using namespace SchemaUpdaterConstants;

namespace {

// Dropping a table that does not exist leaves the file as the script wants it, so runStep lets
// this one error pass. The match is on text: the statement must begin with DROP TABLE once blanks
// are trimmed, and the driver's message must name the missing table.
bool isDropOfMissingTable(const QString& sql, const QSqlError& error)
{
    return sql.trimmed().startsWith(QLatin1String("DROP TABLE"), Qt::CaseInsensitive)
           && error.databaseText().contains(QLatin1String("no such table"), Qt::CaseInsensitive);
}

QString sqlErrorText(const QSqlError& error)
{
    return error.text() + error.nativeErrorCode();
}

}

SchemaUpdater::SchemaUpdater(QObject* parent)
    : QObject(parent)
{
    // Lines, splash texts and events of the data transfer pass through this object, so its
    // listeners get them too and the events join the same queue as those of the scripts.
    connect(&m_transferData, qOverload<QString, CcMsgType>(&TransferData::writeToLog), this,
            &SchemaUpdater::writeToLog);
    connect(&m_transferData, &TransferData::logToSplash, this, &SchemaUpdater::logToSplash);
    connect(&m_transferData, &TransferData::addEvent, this, &SchemaUpdater::addEventToQueue);

    DatabaseTools::Logger* logger = DatabaseTools::Logger::logger(QStringLiteral("DatabaseUpdater"));
    connect(this, &SchemaUpdater::writeToLog, logger, &DatabaseTools::Logger::writeToLog);
    connect(this, &SchemaUpdater::logToSplash, logger, &DatabaseTools::Logger::logToSplash);
}

SchemaUpdater::~SchemaUpdater() = default;

bool SchemaUpdater::initialize(const QString& dbPath, const QString& scriptRoot, const QString& backupPath)
{
    m_lastError.clear();
    m_scriptRoot = scriptRoot;
    m_backupPath = backupPath;
    // Absolute and without a trailing slash: file names are built as m_dbPath + "/" + name and
    // later compared as strings with the absolute paths from databaseFiles. A path left relative
    // would make the lookup in updateDatabases miss files whose backup failed.
    m_dbPath = QDir::cleanPath(QDir(dbPath).absolutePath());
    m_transferData.setRegulationsFile(m_scriptRoot + regulationsFile());

    // A path that exists is accepted even when it is a file: that is the one-file layout, which
    // relocateSingleFile handles. Only a path that leads to nothing is made as a folder.
    if (!QFileInfo::exists(m_dbPath) && !QDir().mkpath(m_dbPath)) {
        m_lastError = QStringLiteral("Can not create the database folder ") + m_dbPath;
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(sqlDriver())) {
        m_lastError = QStringLiteral("The SQL driver ") + sqlDriver() + QStringLiteral(" is not available");
        return false;
    }
    if (!QFileInfo(scriptFolder()).isDir()) {
        m_lastError = QStringLiteral("The script folder ") + scriptFolder() + QStringLiteral(" does not exist");
        return false;
    }
    return true;
}

QString SchemaUpdater::lastTextError() const
{
    return m_lastError;
}

QString SchemaUpdater::dbPath() const
{
    return m_dbPath;
}

QString SchemaUpdater::scriptFolder() const
{
    // No slash is put between the two parts, so one of them has to bring it.
    return m_scriptRoot + SchemaUpdaterConstants::scriptFolder();
}

QList<ScriptFile> SchemaUpdater::scripts() const
{
    return StepFromFile::listScripts(scriptFolder());
}

// The database files that have scripts, each once, in the order of the script names.
QStringList SchemaUpdater::scriptDatabases(const QList<ScriptFile>& scripts)
{
    QStringList names;
    for (const ScriptFile& script : scripts)
        if (!names.contains(script.db))
            names.append(script.db);
    return names;
}

// A path that is itself a file gives just that file, whatever its name. A folder gives the files
// that match dbFilter(), sorted by name, and a missing folder gives an empty list.
QStringList SchemaUpdater::databaseFiles(const QString& path) const
{
    const QFileInfo info(path);
    if (info.isFile())
        return {info.absoluteFilePath()};
    QStringList files;
    const QFileInfoList entries = QDir(path).entryInfoList({dbFilter()}, QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries)
        files.append(entry.absoluteFilePath());
    return files;
}

// A file is due when it has scripts and either does not exist or holds a version below the end of
// one of them. At version 2, with scripts 1 to 2 and 2 to 3, the first does not count and the
// second does. Whether a chain really starts at the file's version is left to updateDatabase.
bool SchemaUpdater::needsUpdate(const QString& file, const QList<ScriptFile>& scripts)
{
    const QString name = QFileInfo(file).fileName();
    QString version;
    bool versionRead = false;
    for (const ScriptFile& script : scripts) {
        if (script.db != name)
            continue;
        if (!QFileInfo::exists(file))
            return true;
        // Read once, at the first script that matches, so a file without scripts is not opened for
        // its version at all.
        if (!versionRead) {
            m_transferData.readDbVersion(file, version);
            versionRead = true;
        }
        if (TransferData::compareVersions(script.to, version) > 0)
            return true;
    }
    return false;
}

// A file with scripts is rebuilt from nothing when it has grown over the
// limit, or when it holds tables but no version, the layout before the
// scripts, whose creation script cannot run over the old tables.
bool SchemaUpdater::needsRebuild(const QString& file, const QList<ScriptFile>& scripts)
{
    const QFileInfo info(file);
    const bool hasScripts = std::any_of(scripts.begin(), scripts.end(),
                                        [&](const ScriptFile& s) { return s.db == info.fileName(); });
    if (!hasScripts || !info.exists())
        return false;
    if (rebuildsOversize(info))
        return true;
    QString version;
    m_transferData.readDbVersion(file, version);
    // "NA" stands for a file without a version. Any other version means the scripts can carry on
    // from there, and no rebuild is needed.
    if (TransferData::compareVersions(version, QStringLiteral("NA")) != 0)
        return false;
    SqlConnection connection(stepConnection(info.fileName()), file);
    // A file that cannot be opened is not chosen for a rebuild, since nothing is known about what
    // it holds.
    if (!connection.open())
        return false;
    QSqlQuery query(connection.db());
    // Tables named sqlite_ are SQLite's own and do not count. A file with no other table gives 0
    // and can take the creation script as it is, without being removed first.
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%'"))
           && query.next() && query.value(0).toInt() > 0;
}

// Goes by the names in the scripts and not by the files on disk, so a missing database counts as a
// new version. When m_dbPath is still a single file, nothing exists below it, and one script is
// enough to make the answer true.
bool SchemaUpdater::haveNewVersion()
{
    const QList<ScriptFile> all = scripts();
    for (const QString& name : scriptDatabases(all)) {
        const QString file = m_dbPath + QLatin1Char('/') + name;
        if (needsUpdate(file, all))
            return true;
        if (rebuildsOversize(QFileInfo(file)))
            return true;
    }
    return false;
}

bool SchemaUpdater::rebuildsOversize(const QFileInfo& info) const
{
    // A missing file has size 0, and a file of exactly dbSizeLimit is kept.
    return m_rebuildOversize && info.size() > dbSizeLimit;
}

// Goes by size alone: files without scripts are listed too, and m_rebuildOversize has no say here.
QStringList SchemaUpdater::oversizeFiles() const
{
    QStringList files;
    for (const QString& file : databaseFiles(m_dbPath))
        if (QFileInfo(file).size() > dbSizeLimit)
            files.append(file);
    return files;
}

QStringList SchemaUpdater::missingDatabases() const
{
    QStringList missing;
    if (QFileInfo(m_dbPath).isFile())
        return missing; // the layout of one file, moved by the update
    for (const QString& name : scriptDatabases(scripts()))
        if (!QFileInfo::exists(m_dbPath + QLatin1Char('/') + name))
            missing.append(name);
    return missing;
}

// Runs scripts only for names whose file is absent, so no rows have to be backed up or restored.
// One failure does not stop the rest; the result is false if one or more files could not be made.
bool SchemaUpdater::createMissingDatabases()
{
    m_eventQueue.clear();
    m_lastError.clear();
    const QList<ScriptFile> all = scripts();
    bool ok = true;
    for (const QString& name : missingDatabases()) {
        emit writeToLog(QStringLiteral("DB file %1 is missing: made anew from its scripts").arg(m_dbPath + QLatin1Char('/') + name),
                        CcFatal);
        // updateDatabase also returns true when no script applies and nothing was run, so the file
        // itself must be there as well.
        if (!updateDatabase(name, all) || !QFileInfo::exists(m_dbPath + QLatin1Char('/') + name)) {
            fail(QStringLiteral("DB file %1 could not be made").arg(name));
            ok = false;
        }
    }
    // Copied first, because writeEvents empties the queue once the events are stored.
    m_lastRunEvents = m_eventQueue;
    writeEvents();
    return ok;
}

// Works on through failures so that one bad file does not hold back the others, gathers the error
// texts in m_lastError and returns true only when no step failed. The order matters: choose the
// files, save their rows, remove those to be rebuilt, run the scripts, restore the rows. An empty
// scriptRoot keeps the root set earlier.
bool SchemaUpdater::updateDatabases(const QString& scriptRoot)
{
    emit writeToLog(QStringLiteral("\n\n"), CcDebug);
    emit writeToLog(QStringLiteral("********************schemaUpdater start working***********************"), CcDebug);
    emit logToSplash(tr("Start update databases structure"));
    m_eventQueue.clear();
    m_lastError.clear();
    if (!scriptRoot.isEmpty()) {
        m_scriptRoot = scriptRoot;
        m_transferData.setRegulationsFile(m_scriptRoot + regulationsFile());
    }
    bool ok = true;

    const QString newDir = relocateSingleFile();
    const bool relocating = newDir != m_dbPath;
    const QList<ScriptFile> all = scripts();
    // Listed while m_dbPath still names the old place. In the one-file layout this yields that
    // file, whose rows have to be saved; after the switch to the new folder below it would no
    // longer be found.
    const QStringList files = databaseFiles(m_dbPath);

    QStringList chosen;
    QStringList rebuild;
    for (const QString& file : files) {
        // A relocated file stays where it is; only its rows move.
        if (!relocating && needsRebuild(file, all)) {
            rebuild.append(file);
            chosen.append(file);
        } else if (needsUpdate(file, all)) {
            chosen.append(file);
        }
    }

    if (relocating) {
        emit writeToLog(QStringLiteral("Detected old database version"), CcDebug);
        m_dbPath = newDir;
        storeDbPath(newDir);
    }

    QStringList unsaved; // files whose schema must not change: their rows are nowhere else
    // A transfer file that is already there holds rows this run did not save. In that case nothing
    // is backed up and no file is removed, and the restore further down works from that file.
    if (!chosen.isEmpty() && !m_transferData.dataTransferFileExist()) {
        if (!m_transferData.backupDataBases(chosen)) {
            // One failed backup marks all the chosen files, while savedFiles() tells which of them
            // were saved after all. The rebuild loop goes by that second list.
            unsaved = chosen;
            fail(QStringLiteral("The backup of the databases failed"));
        }
        const QStringList saved = m_transferData.savedFiles();
        for (const QString& file : qAsConst(rebuild)) {
            const QFileInfo info(file);
            if (!saved.contains(file)) {
                // Without both its rows and its zip copy the file is the only copy.
                emit writeToLog(QStringLiteral("DB file '%1' is not rebuilt: its backup failed").arg(info.fileName()),
                                CcFatal);
                fail(QStringLiteral("DB file '%1' is not rebuilt: its backup failed").arg(info.fileName()));
                ok = false;
                continue;
            }
            if (rebuildsOversize(info)) {
                addEventToQueue(SizeOverLimit, QStringLiteral("<xml><param id='dbName'>") + info.fileName()
                                                   + QStringLiteral("</param><param id='size'>")
                                                   + QString::number(info.size()) + QStringLiteral("</param></xml>"));
                emit writeToLog(QStringLiteral("Size DB file '%1' is %2. This is over size limit. Remove this file.")
                                    .arg(info.fileName())
                                    .arg(info.size()),
                                CcDebug);
            } else {
                emit writeToLog(QStringLiteral("DB file '%1' has tables but no version. Remove this file.")
                                    .arg(info.fileName()),
                                CcDebug);
            }
            // With the file gone, updateDatabase makes it anew from its first script, and
            // restoreDataBases brings the rows back. The removal comes after the test against
            // saved and after the size has been reported.
            QFile::remove(file);
        }
    }
    // Turning ok false here also keeps the transfer file from being removed after the restore.
    if (!unsaved.isEmpty())
        ok = false;

    const QStringList names = scriptDatabases(all);
    emit writeToLog(QStringLiteral("\tlist of db files which have update files"), CcDebug);
    for (const QString& name : qAsConst(names))
        emit writeToLog(QStringLiteral("\t") + name, CcDebug);
    emit writeToLog(QString(), CcDebug);

    for (const QString& name : qAsConst(names)) {
        const QString file = m_dbPath + QLatin1Char('/') + name;
        // The test for existence matters for rebuilt files. Say the backup of A failed and that of
        // B succeeded: both are in unsaved, but B has been removed by now and has nothing left to
        // lose. So A is skipped and B is made anew.
        if (unsaved.contains(file) && QFileInfo::exists(file)) {
            emit writeToLog(QStringLiteral("\tDB file ") + name + QStringLiteral(" is not updated: its backup failed"),
                            CcFatal);
            continue;
        }
        if (!updateDatabase(name, all))
            ok = false;
    }

    // The rows go back only after all the scripts, so that they meet the new tables, and the
    // folder is listed again because scripts may have made new files. The transfer file is removed
    // only when the restore and everything before it succeeded; a failed script is enough to keep
    // it.
    if (m_transferData.dataTransferFileExist()) {
        const bool restored = m_transferData.restoreDataBases(databaseFiles(m_dbPath));
        if (restored && ok) {
            m_transferData.removeDataTransferFile();
        } else {
            m_transferData.keepDataTransferFile();
            if (!restored)
                fail(QStringLiteral("Not every saved record could be restored"));
            ok = false;
        }
    }

    emit logToSplash(tr("Update databases structure complete"));
    // Comes after the restore, so that events raised by m_transferData are stored too, and after
    // the scripts, which may have just made info.dat.
    m_lastRunEvents = m_eventQueue;
    writeEvents();
    emit writeToLog(QStringLiteral("********************schemaUpdater stop working***********************\n\n"),
                    CcDebug);
    return ok;
}

// Adds to the earlier errors instead of replacing them: "A" and then "B" give "A; B". Each public
// operation that reports through it clears m_lastError at its start.
void SchemaUpdater::fail(const QString& error)
{
    if (m_lastError.isEmpty())
        m_lastError = error;
    else
        m_lastError += QStringLiteral("; ") + error;
}

// Returns m_dbPath itself when that is not a file, so the caller sees a move by comparing the two.
// For the file /data/base.db it makes /data/dat, has the file zipped and returns that folder. The
// old file stays in place, and switching m_dbPath is left to the caller, which still needs the old
// path.
QString SchemaUpdater::relocateSingleFile()
{
    const QFileInfo info(m_dbPath);
    if (!info.isFile())
        return m_dbPath;
    emit writeToLog(QStringLiteral("DB path in config is file. Start backup db file"), CcDebug);
    const QString newDir = info.absolutePath() + QStringLiteral("/dat");
    QDir().mkpath(newDir);
    const QString zipPath = m_transferData.zipDatabase(info.absoluteFilePath(), newDir);
    emit writeToLog(QStringLiteral("DB backuped to file '") + zipPath + QStringLiteral("'. New path to db files is '")
                        + newDir + QStringLiteral("'"),
                    CcDebug);
    return newDir;
}

// Every program reads the database folder from uri key 0, so the new folder
// must outlive this run.
void SchemaUpdater::storeDbPath(const QString& path)
{
    Settings* settings = Settings::instance();
    settings->setStorageValue(Settings::keyPath<Setting::uri>(Setting::uri::dbPath), path);
    settings->save();
    emit writeToLog(QStringLiteral("New database folder stored in the settings: ") + path, CcDebug);
}

// Runs the scripts that lead on from the file's present version, one after another. A missing file
// takes the same way, so this also creates databases.
bool SchemaUpdater::updateDatabase(const QString& name, const QList<ScriptFile>& scripts)
{
    const QString file = m_dbPath + QLatin1Char('/') + name;
    QString version;
    m_transferData.readDbVersion(file, version);
    emit writeToLog(QStringLiteral("\tStart updating DB, file name is ") + name + QStringLiteral(" version is ") + version,
                    CcDebug);

    QList<ScriptFile> chain;
    // Scripts that start below the present version are already behind the file. At version 2, of 1
    // to 2, 2 to 3 and 3 to 4, the last two remain.
    for (const ScriptFile& script : scripts)
        if (script.db == name && TransferData::compareVersions(script.from, version) >= 0)
            chain.append(script);
    // Sorted by starting version, as the listing need not be in that order. Scripts with the same
    // start keep their listing order, and the check below then cuts the chain after the first: of
    // 1 to 2 and 1 to 3, only 1 to 2 runs.
    std::stable_sort(chain.begin(), chain.end(), [](const ScriptFile& a, const ScriptFile& b) {
        return TransferData::compareVersions(a.from, b.from) < 0;
    });
    if (!chain.isEmpty()) {
        if (TransferData::compareVersions(chain.first().from, version) != 0) {
            // No stored chain passes through this version: applying scripts
            // written for another version could only damage the file.
            emit writeToLog(QStringLiteral("\tNo script of ") + name + QStringLiteral(" starts at version ") + version,
                            CcWarning);
            chain.clear();
        }
        // Keeps the unbroken beginning of the chain. With 1 to 2, 2 to 3 and 4 to 5, the last is
        // cut off because nothing leads from 3 to 4, and the file ends at 3.
        for (int i = 0; i + 1 < chain.size(); ++i) {
            if (TransferData::compareVersions(chain.at(i).to, chain.at(i + 1).from) != 0) {
                chain = chain.mid(0, i + 1);
                break;
            }
        }
    }
    QString target = version;
    for (const ScriptFile& script : qAsConst(chain))
        if (TransferData::compareVersions(script.to, target) > 0)
            target = script.to;
    // An empty chain ends here as well: target never moved from version, so a file without a
    // fitting script is left alone and counts as a success.
    if (TransferData::compareVersions(target, version) == 0) {
        emit writeToLog(QStringLiteral("\tDB file ") + name + QStringLiteral(" is up to date, version ") + version,
                        CcDebug);
        return true;
    }

    emit logToSplash(tr("Start update db '%1' from v%2 to v%3").arg(name, version, target));
    // Each script commits by itself. If the third of three fails, the file stays at the version
    // the second one reached, and a later run can go on from there.
    for (const ScriptFile& script : qAsConst(chain)) {
        if (applyScript(script) != ScriptResult::Applied) {
            emit logToSplash(tr("Update db '%1' failed").arg(name));
            return false;
        }
    }
    emit logToSplash(tr("Update db '%1' complete").arg(name));
    return true;
}

// Left open on purpose: the caller adds its own params, if it has some, and then the closing
// </xml>.
QString SchemaUpdater::scriptEventData(const ScriptFile& script) const
{
    return QStringLiteral("<xml><param id='dbName'>") + script.db + QStringLiteral("</param><param id='from'>")
           + script.from + QStringLiteral("</param><param id='to'>") + script.to + QStringLiteral("</param>");
}

// Runs one script in a single transaction: first the schema steps, then the data steps, then the
// complex steps that copy rows between tables. The first step that fails ends the script, whether
// it is marked critical or not; the mark only changes the log line and the event text.
SchemaUpdater::ScriptResult SchemaUpdater::applyScript(const ScriptFile& script)
{
    const UpdateScript steps = StepFromFile().readScript(script.path);
    emit writeToLog(QStringLiteral("\tFile with update is ") + script.path, CcDebug);
    emit writeToLog(QStringLiteral("\ttrying to upgrade db..."), CcDebug);
    // Queued before the script is checked, so an unreadable script still shows as a start followed
    // by an error.
    addEventToQueue(UpdateStarted, scriptEventData(script) + QStringLiteral("</xml>"));

    QString failedStep;
    QString error;
    bool critical = false;
    // Only reports; it does not roll back. It reads error, failedStep and critical as they stand
    // at the call, so they must be set first, and a transaction that is open must be ended by the
    // caller.
    auto failScript = [&]() {
        emit writeToLog(QStringLiteral("\tUpdate of ") + script.db + QStringLiteral(" from ") + script.from
                            + QStringLiteral(" to ") + script.to + QStringLiteral(" rolled back: ") + error,
                        CcFatal);
        addEventToQueue(UpdateStructureError,
                        scriptEventData(script) + QStringLiteral("<param id='step'>") + failedStep
                            + QStringLiteral("</param><param id='error'>")
                            + (critical ? QStringLiteral("Critical step FAILED") : QStringLiteral("Step FAILED"))
                            + QStringLiteral("</param></xml>"));
        fail(QStringLiteral("Update of %1 from %2 to %3 failed: %4").arg(script.db, script.from, script.to, error));
        return ScriptResult::Failed;
    };

    // A script without steps is a failure too, as it could not bring the file to its new version.
    if (!steps.valid || steps.stepCount() == 0) {
        error = QStringLiteral("the script ") + script.path + QStringLiteral(" can not be read");
        return failScript();
    }

    SqlConnection connection(stepConnection(script.db), m_dbPath + QLatin1Char('/') + script.db);
    if (!connection.open()) {
        emit writeToLog(QStringLiteral("DB file ") + script.db + QStringLiteral(" not open"), CcWarning);
        error = connection.errorText();
        return failScript();
    }
    QSqlDatabase& db = connection.db();
    // SQLite undoes CREATE, ALTER and DROP along with changed rows, so one rollback returns both
    // the schema and the data of this file to the state before the script.
    if (!db.transaction()) {
        error = sqlErrorText(db.lastError());
        return failScript();
    }

    bool failed = false;
    for (const UpdateStep& step : steps.ddlSteps) {
        if (!runStep(db, script.db, step.sql, error)) {
            if (step.critical == 1)
                emit writeToLog(QStringLiteral("\tCritical step FAILED"), CcFatal);
            failedStep = step.sql;
            critical = step.critical == 1;
            failed = true;
            break;
        }
    }
    for (int i = 0; !failed && i < steps.dmlSteps.size(); ++i) {
        const UpdateStep& step = steps.dmlSteps.at(i);
        if (!runStep(db, script.db, step.sql, error)) {
            if (step.critical == 1)
                emit writeToLog(QStringLiteral("\tCritical step on ") + script.db + QStringLiteral(" FAILED"), CcFatal);
            failedStep = step.sql;
            critical = step.critical == 1;
            failed = true;
        }
    }
    for (int i = 0; !failed && i < steps.complexSteps.size(); ++i) {
        const ComplexStep& step = steps.complexSteps.at(i);
        if (!runComplexStep(db, script.db, step, error)) {
            if (step.critical == 1)
                emit writeToLog(QStringLiteral("\tCritical complex step from db %2 table %3 to db %4 table %5 FAILED")
                                    .arg(step.source.db, step.source.table, step.target.db, step.target.table),
                                CcFatal);
            failedStep = QStringLiteral("complex step from %1 to %2").arg(step.source.table, step.target.table);
            critical = step.critical == 1;
            failed = true;
        }
    }
    if (!failed) {
        // A script that does not leave its own version would let the next
        // script of the chain run on the wrong schema.
        QSqlQuery query(db);
        // Asked inside the open transaction, so it sees the version the script has just written
        // while a mismatch can still be undone.
        const QString reached = query.exec(QStringLiteral("SELECT MAX(version) FROM [version]")) && query.next()
                                    ? query.value(0).toString()
                                    : QString();
        // The text is empty when the query fails or the table has no rows, since MAX then gives
        // NULL. That must not pass as a reached version.
        if (TransferData::compareVersions(reached, script.to) != 0 || reached.isEmpty()) {
            error = QStringLiteral("the script left the version ") + reached;
            failedStep = QStringLiteral("SELECT MAX(version) FROM [version]");
            failed = true;
        }
    }
    if (failed) {
        db.rollback();
        return failScript();
    }
    if (!db.commit()) {
        error = sqlErrorText(db.lastError());
        // A commit that fails, for instance on a busy file, can leave the transaction open, so it
        // is ended here.
        db.rollback();
        return failScript();
    }
    emit writeToLog(QString(), CcDebug);
    addEventToQueue(UpdateComplete, scriptEventData(script) + QStringLiteral("</xml>"));
    return ScriptResult::Applied;
}

// Logs and runs one statement. error is set only when the result is false; the harmless drop
// returns true and leaves it untouched.
bool SchemaUpdater::runStep(QSqlDatabase& db, const QString& dbName, const QString& sql, QString& error)
{
    emit writeToLog(sql + QStringLiteral(" on ") + dbName, CcDebug);
    QSqlQuery query(db);
    if (query.exec(sql)) {
        emit writeToLog(QStringLiteral("[OK]"), CcDebug);
        return true;
    }
    const QSqlError sqlError = query.lastError();
    const bool harmless = isDropOfMissingTable(sql, sqlError);
    emit writeToLog(QStringLiteral("[Fail] error msg=") + sqlErrorText(sqlError), harmless ? CcWarning : CcFatal);
    if (harmless)
        return true;
    error = sqlErrorText(sqlError);
    return false;
}

// Copies the rows of one table into another, which may lie in another database file. Fields are
// matched by position: the first source field goes to the first target field, and so on, whatever
// their names.
bool SchemaUpdater::runComplexStep(QSqlDatabase& scriptDb, const QString& scriptDbName, const ComplexStep& step,
                                   QString& error)
{
    const ComplexStepSide& source = step.source;
    const ComplexStepSide& target = step.target;
    emit writeToLog(QStringLiteral("Complex step from %1(%2) to %3(%4)").arg(source.db, source.table, target.db, target.table),
                    CcDebug);
    // A side on the script's own file works inside the script's transaction.
    QScopedPointer<SqlConnection> sourceConnection;
    QScopedPointer<SqlConnection> targetConnection;
    QSqlDatabase sourceDb = scriptDb;
    QSqlDatabase targetDb = scriptDb;
    if (source.db != scriptDbName) {
        sourceConnection.reset(new SqlConnection(complexConnection(source.db), m_dbPath + QLatin1Char('/') + source.db));
        // The result is not looked at here, because the isOpen test below covers both sides.
        sourceConnection->open();
        sourceDb = sourceConnection->db();
    }
    // A target in a third file gets a connection of its own. If both sides lie in the same other
    // file, the target shares the source's connection, so that two connections do not compete for
    // that file's lock.
    if (target.db != scriptDbName && target.db != source.db) {
        targetConnection.reset(new SqlConnection(complexConnection(target.db), m_dbPath + QLatin1Char('/') + target.db));
        targetConnection->open();
        targetDb = targetConnection->db();
    } else if (target.db != scriptDbName) {
        targetDb = sourceDb;
    }
    if (!sourceDb.isOpen() || !targetDb.isOpen()) {
        emit writeToLog(QStringLiteral("DB files ") + source.db + QStringLiteral(" or ") + target.db
                            + QStringLiteral(" not open"),
                        CcWarning);
        error = QStringLiteral("DB files not open");
        return false;
    }
    if (source.action.compare(QLatin1String("select"), Qt::CaseInsensitive) != 0) {
        emit writeToLog(QStringLiteral("First query in complex step is not SELECT."), CcWarning);
        error = QStringLiteral("First query in complex step is not SELECT.");
        return false;
    }
    const bool update = target.action.compare(QLatin1String("update"), Qt::CaseInsensitive) == 0;
    if (!update && target.action.compare(QLatin1String("insert"), Qt::CaseInsensitive) != 0) {
        error = QStringLiteral("Second query in complex step is neither INSERT nor UPDATE.");
        emit writeToLog(error, CcWarning);
        return false;
    }

    QString columns;
    for (const auto& field : source.fields)
        columns += QStringLiteral(" [") + field.second + QStringLiteral("],");
    // Takes off the last comma: " [A], [B]," becomes " [A], [B]".
    columns.chop(1);
    QString select = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM [") + source.table + QStringLiteral("]");
    if (!source.where.isEmpty())
        select += QStringLiteral(" WHERE ") + source.where;

    QStringList targetColumns;
    for (const auto& field : target.fields)
        targetColumns.append(QStringLiteral("[") + field.second + QStringLiteral("]"));
    QString statement;
    if (update) {
        QStringList sets;
        for (const QString& column : qAsConst(targetColumns))
            sets.append(QStringLiteral(" ") + column + QStringLiteral("=?"));
        // For the target fields X and Y of table T this gives UPDATE [T] SET  [X]=?, [Y]=? and
        // then the step's own condition, if it has one.
        statement = QStringLiteral("UPDATE [") + target.table + QStringLiteral("] SET ") + sets.join(QLatin1Char(','));
        if (!target.where.isEmpty())
            statement += QStringLiteral(" WHERE ") + target.where;
    } else {
        QStringList marks;
        for (int i = 0; i < targetColumns.size(); ++i)
            marks.append(QStringLiteral("?"));
        // The same fields give INSERT INTO [T] ( [X], [Y]) VALUES (?, ?), with one mark for each
        // column so that the binding by index below fits.
        statement = QStringLiteral("INSERT INTO [") + target.table + QStringLiteral("] ( ")
                    + targetColumns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                    + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    }

    bool ok = true;
    {
        QSqlQuery query(sourceDb);
        // The rows are read once from first to last, so Qt need not keep those already passed,
        // which matters for large tables. It has to be set before exec.
        query.setForwardOnly(true);
        if (!query.exec(select)) {
            emit writeToLog(QStringLiteral("error msg=") + sqlErrorText(query.lastError()), CcWarning);
            error = sqlErrorText(query.lastError());
            return false;
        }
        QSqlQuery write(targetDb);
        write.prepare(statement);
        while (query.next()) {
            // Values travel as text; SQLite turns "12" back into a number when the target column
            // has a numeric type.
            for (int i = 0; i < targetColumns.size(); ++i)
                write.bindValue(i, query.value(i).toString());
            // A row that fails does not end the loop, so the log shows each bad row. error keeps
            // the last message, and one bad row makes the whole step fail.
            if (!write.exec()) {
                emit writeToLog(QStringLiteral("error. query='") + statement + QStringLiteral("' msg=")
                                    + sqlErrorText(write.lastError()),
                                CcWarning);
                error = sqlErrorText(write.lastError());
                ok = false;
            }
        }
    }
    return ok;
}

void SchemaUpdater::addEventToQueue(qlonglong code, QString data)
{
    // The time is taken now, because the queue is written only at the end of the run and the rows
    // should show when things happened.
    m_eventQueue.append(EventItem{static_cast<qint32>(code), data, QDateTime::currentDateTimeUtc()});
}

// Needs the connection that writeEvents has opened under eventConnection(); the false keeps Qt
// from opening it here. Returns 0, or -1 when the row was not written.
qint32 SchemaUpdater::addEventToDB(const EventItem& item)
{
    QSqlDatabase db = QSqlDatabase::database(eventConnection(), false);
    const QString statement = QStringLiteral(
        "INSERT INTO [events] ([eventId], [eventCode], [data], [source], [creationDate]) VALUES (?, ?, ?, ?, ?)");
    QSqlQuery query(db);
    query.prepare(statement);
    query.addBindValue(QUuid::createUuid().toString(QUuid::WithoutBraces));
    query.addBindValue(static_cast<qlonglong>(item.code));
    // The event data is built with single quotes and stored with double ones: <param id='step'>
    // becomes <param id="step">. Apostrophes inside error texts and SQL are changed as well.
    query.addBindValue(QString(item.data).replace(QLatin1Char('\''), QLatin1Char('"')));
    query.addBindValue(eventSource());
    query.addBindValue(item.time.toUTC().toString(eventTimeFormat()));
    if (!query.exec()) {
        emit writeToLog(QStringLiteral("addEvent error:") + query.lastError().text() + QStringLiteral(" (") + statement
                            + QStringLiteral(")"),
                        CcDebug);
        return -1;
    }
    return 0;
}

void SchemaUpdater::writeEvents()
{
    const QString file = m_dbPath + QStringLiteral("/info.dat");
    SqlConnection connection(eventConnection(), file);
    // Existence is tested before open, since SQLite would otherwise make an empty info.dat. On
    // this way out the queue stays filled until the next run clears it, and m_lastRunEvents still
    // has the events.
    if (!QFileInfo::exists(file) || !connection.open()) {
        emit writeToLog(QStringLiteral("DB file info.dat not open"), CcWarning);
        return;
    }
    // One transaction for all the events spares a disk sync for each row. An event that fails is
    // logged by addEventToDB, and the others are still written.
    connection.db().transaction();
    for (const EventItem& item : qAsConst(m_eventQueue))
        addEventToDB(item);
    connection.db().commit();
    m_eventQueue.clear();
}

// Goes through all the files even when one fails, and returns false if one or more could not be
// opened or compacted.
bool SchemaUpdater::compress(bool full)
{
    m_lastError.clear();
    bool ok = true;
    for (const QString& file : databaseFiles(m_dbPath)) {
        SqlConnection connection(compressConnection(), file);
        if (!connection.open()) {
            fail(QStringLiteral("DB file ") + file + QStringLiteral(" not open"));
            ok = false;
            continue;
        }
        QSqlQuery query(connection.db());
        // freelist_count is the number of pages the file holds but does not use. At 0 there is
        // nothing to give back and the costly VACUUM is left out; at 12 it runs. With full set,
        // the count is not even asked for.
        const bool due = full || (query.exec(QStringLiteral("PRAGMA freelist_count")) && query.next()
                                  && query.value(0).toLongLong() > 0);
        query.finish();
        if (due && !query.exec(QStringLiteral("VACUUM"))) {
            fail(QStringLiteral("VACUUM of ") + file + QStringLiteral(" failed: ") + query.lastError().text());
            ok = false;
        }
    }
    return ok;
}
