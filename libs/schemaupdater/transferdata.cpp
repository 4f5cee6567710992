#include "schemaupdater/transferdata.h"
#include "schemaupdater/schemaupdaterconstants.h"
#include "schemaupdater/sqlconnection.h"
#include "schemaupdater/transferfilereader.h"

#include <common/applicationpaths.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QVariant>
#include <QXmlStreamReader>

#include <zip/ziper.h>

#include <fcntl.h>
#include <unistd.h>

using namespace SchemaUpdaterConstants;

namespace {

const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString baseNameLower(const QString& path)
{
    return QFileInfo(path).baseName().toLower();
}

QString defaultTransferFile()
{
    const ApplicationPaths* paths = ApplicationPaths::getInstance();
    // Data carried across an update: under the data root, not among the programs.
    const QString dir = paths ? paths->rootPath() : QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return dir + SchemaUpdaterConstants::transferFileName();
}

// Answers "<base>_<yyyyMMdd><suffix>" in dir, with "_1", "_2", ... before
// the suffix while that name is taken.
QString datedFreeName(const QString& dir, const QString& base, const QString& suffix)
{
    const QString stem = dir + QLatin1Char('/') + base + QLatin1Char('_')
                         + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QString name = stem + suffix;
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = stem + QLatin1Char('_') + QString::number(n) + suffix;
    return name;
}

QByteArray valueText(const QVariant& value)
{
    return value.isNull() ? QByteArray() : value.toString().toUtf8();
}

bool isMissingTable(const QSqlError& error)
{
    return error.databaseText().contains(QLatin1String("no such table"), Qt::CaseInsensitive);
}

}

// Rows of one target table, already in the transfer file's form: the parts
// in the spool (offset and size, in order), then those still in memory.
struct TransferData::BackupTable
{
    QString name;
    QVector<QPair<qint64, qint64>> spans;
    QByteArray rows;
    int count = 0;
};

namespace {
// Rows held in memory before they go to the spool.
const int SpillBytes = 4 * 1024 * 1024;
}

struct TransferData::BackupDb
{
    QString name;
    QString version;
    QList<BackupTable> tables;
};

TransferData::TransferData(QObject* parent)
    : QObject(parent),
      m_backups(new QList<BackupDb>),
      m_regulationsFile(defaultScriptRoot() + SchemaUpdaterConstants::regulationsFile()),
      m_transferFile(defaultTransferFile())
{
}

TransferData::~TransferData()
{
    delete m_backups;
}

void TransferData::setRegulationsFile(const QString& path)
{
    m_regulationsFile = path;
    m_regulations.clear();
}

void TransferData::setTransferFile(const QString& path)
{
    m_transferFile = path;
}

void TransferData::log(const QString& text, CcMsgType type)
{
    emit writeToLog(text, type);
}

int TransferData::readDbVersion(const QString& path, QString& version)
{
    version.clear();
    if (!QFileInfo::exists(path)) {
        version = QStringLiteral("NA");
        log(QStringLiteral("\tDB file not exist ") + path, CcFatal);
        return 0;
    }
    int result = -1;
    {
        SqlConnection connection(transferConnection(QFileInfo(path).fileName()), path);
        if (!connection.open()) {
            log(QStringLiteral("\tDB file ") + path + QStringLiteral(" not open"), CcFatal);
            return -1;
        }
        QSqlQuery query(connection.db());
        if (query.exec(QStringLiteral("SELECT MAX(version) FROM VERSION")) && query.next()) {
            const QVariant value = query.value(0);
            version = value.isNull() ? QStringLiteral("NA") : value.toString();
            log(QStringLiteral("\t") + path + QStringLiteral(" [OK] version is ") + version, CcSuccess);
            result = 1;
        } else {
            const QSqlError error = query.lastError();
            log(QStringLiteral("\t[Fail] error msg=") + error.text() + error.nativeErrorCode(), CcWarning);
            if (error.nativeErrorCode() == QLatin1String("-1"))
                version = QStringLiteral("NA");
            result = -2;
        }
    }
    return result;
}

int TransferData::compareVersions(const QString& first, const QString& second)
{
    auto parts = [](const QString& v) {
        if (v.isEmpty() || v.compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0)
            return QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
        return v.split(QLatin1Char('.'));
    };
    const QStringList a = parts(first);
    const QStringList b = parts(second);
    for (int i = 0; i < a.size(); ++i) {
        const int x = a.at(i).toInt();
        const int y = i < b.size() ? b.at(i).toInt() : 0; // a missing part counts as 0
        if (x < y)
            return -1;
        if (x > y)
            return 1;
    }
    return 0;
}

bool TransferData::parseRegulations()
{
    m_regulations.clear();
    const QString name = m_regulationsFile;
    QFile file(name);
    if (!file.exists()) {
        log(QStringLiteral("File ") + name + QStringLiteral(" not found"), CcWarning);
        return false;
    }
    log(QStringLiteral("Starts parse ") + name, CcDebug);
    if (!file.open(QIODevice::ReadOnly)) {
        log(QStringLiteral("File ") + name + QStringLiteral(" can not open"), CcWarning);
        return false;
    }
    QDomDocument doc;
    if (!doc.setContent(&file)) {
        log(QStringLiteral("File ") + name + QStringLiteral(" can not parse"), CcWarning);
        return false;
    }
    auto childText = [](const QDomElement& e, const QString& tag) {
        for (QDomElement c = e.firstChildElement(tag); !c.isNull(); c = c.nextSiblingElement(tag))
            return c.text();
        return QString();
    };
    const QDomNodeList dbs = doc.elementsByTagName(QStringLiteral("db"));
    for (int i = 0; i < dbs.size(); ++i) {
        const QDomElement dbElement = dbs.at(i).toElement();
        RegulationDb db;
        db.name = dbElement.attribute(QStringLiteral("name"));
        const QDomNodeList froms = dbElement.elementsByTagName(QStringLiteral("from"));
        for (int f = 0; f < froms.size(); ++f) {
            const QDomElement fromElement = froms.at(f).toElement();
            RegulationFrom from;
            from.version = fromElement.attribute(QStringLiteral("version"));
            const QDomNodeList tables = fromElement.elementsByTagName(QStringLiteral("table"));
            for (int t = 0; t < tables.size(); ++t) {
                const QDomElement tableElement = tables.at(t).toElement();
                RegulationTable table;
                table.name = tableElement.attribute(QStringLiteral("name"));
                const QDomNodeList targets = tableElement.elementsByTagName(QStringLiteral("toDB"));
                for (int r = 0; r < targets.size(); ++r) {
                    const QDomElement e = targets.at(r).toElement();
                    table.targets.append(RegulationTarget{
                        e.attribute(QStringLiteral("newDBName")), e.attribute(QStringLiteral("newDBVersion")),
                        e.attribute(QStringLiteral("newTableName")), childText(e, QStringLiteral("prev")),
                        childText(e, QStringLiteral("select")), childText(e, QStringLiteral("post"))});
                }
                from.tables.append(table);
            }
            db.froms.append(from);
        }
        m_regulations.append(db);
    }
    log(QStringLiteral("In file found ") + QString::number(m_regulations.size()) + QStringLiteral(" regulations"),
        CcDebug);
    return !m_regulations.isEmpty();
}

QString TransferData::rowHash(const QList<TransferField>& fields)
{
    TransferRawRow row;
    for (const TransferField& f : fields)
        row.fields.append(TransferRawField{f.name.toUtf8(), f.value.toLatin1()});
    return QString::fromLatin1(TransferFileReader::rowHash(row));
}

bool TransferData::backupDataBases(const QStringList& fullBasesName)
{
    m_savedFiles.clear();
    m_zipMs = 0;
    QDir().mkpath(QFileInfo(m_transferFile).absolutePath());
    // The file holds collectors' passwords. It is created owner-only before
    // anything is written, so that the new content, which takes the
    // permissions of the file it replaces, never opens to anyone else.
    const bool existed = QFileInfo::exists(m_transferFile);
    const int fd = ::open(QFile::encodeName(m_transferFile).constData(), O_WRONLY | O_CREAT, 0600);
    if (fd >= 0)
        ::close(fd);
    QFile::setPermissions(m_transferFile, ownerOnly);
    QSaveFile file(m_transferFile);
    if (fd < 0 || !file.open(QIODevice::WriteOnly)) {
        if (!existed)
            QFile::remove(m_transferFile);
        log(QStringLiteral("Can not open file ") + m_transferFile, CcFatal);
        emit addEvent(BackupFailed, QStringLiteral("<xml><param id='error'>Can not open file ") + m_transferFile
                                        + QStringLiteral("</param></xml>"));
        return false;
    }
    m_backups->clear();
    // The rows go to a private spool beside the transfer file as they are
    // read, so that memory does not hold the whole transfer text (several
    // times the database) until it is written. Without a spool they stay in
    // memory as before.
    QTemporaryFile spool(QFileInfo(m_transferFile).absolutePath() + QStringLiteral("/.transfer-XXXXXX"));
    m_spool = spool.open() ? &spool : nullptr;
    m_spoolFull = false;
    struct SpoolEnd
    {
        QFile*& spool;
        ~SpoolEnd() { spool = nullptr; }
    } spoolEnd{m_spool};

    QStringList done;
    for (const QString& path : fullBasesName) {
        backupDataBase(path);
        done.append(baseNameLower(path));
    }
    // Rows bound for another database replace that table's rows when they are
    // restored, so the rows already there are saved with them.
    for (int i = 0; i < m_backups->size(); ++i) {
        const QString name = m_backups->at(i).name.toLower();
        if (done.contains(name) || fullBasesName.isEmpty())
            continue;
        done.append(name);
        const QString sibling = QFileInfo(fullBasesName.first()).absolutePath() + QLatin1Char('/') + name
                                + QStringLiteral(".dat");
        if (QFileInfo::exists(sibling))
            backupDataBase(sibling);
    }

    int records = 0;
    bool written = file.write("<?xml version='1.0' encoding='utf-8'?>\r\n<transfer_regulations>\r\n") > 0;
    for (const BackupDb& db : qAsConst(*m_backups)) {
        if (db.tables.isEmpty())
            continue;
        QByteArray head = "    <db name='" + db.name.toUtf8() + "' version='" + db.version.toUtf8() + "'>\r\n";
        written = written && file.write(head) == head.size();
        for (const BackupTable& table : db.tables) {
            const QByteArray open = "        <table name='" + table.name.toUtf8() + "'>\r\n";
            written = written && file.write(open) == open.size();
            for (const QPair<qint64, qint64>& span : table.spans) {
                written = written && m_spool && m_spool->seek(span.first);
                QByteArray block;
                for (qint64 left = span.second; written && left > 0; left -= block.size()) {
                    block = m_spool->read(qMin<qint64>(left, SpillBytes));
                    written = !block.isEmpty() && file.write(block) == block.size();
                }
            }
            written = written && file.write(table.rows) == table.rows.size();
            written = written && file.write("        </table>\r\n") > 0;
        }
        written = written && file.write("    </db>\r\n") > 0;
        ++records;
    }
    written = written && file.write("</transfer_regulations>") > 0;
    m_backups->clear();
    m_regulations.clear();

    auto writeFailed = [&]() {
        file.cancelWriting();
        if (!existed)
            QFile::remove(m_transferFile);
        log(QStringLiteral("Can not write file ") + m_transferFile + QStringLiteral(": ") + file.errorString(), CcFatal);
        emit addEvent(BackupFailed, QStringLiteral("<xml><param id='error'>Can not write file ") + m_transferFile
                                        + QStringLiteral("</param></xml>"));
        m_savedFiles.clear();
        return false;
    };
    if (!written)
        return writeFailed();
    if (records == 0) {
        file.cancelWriting();
        QFile::remove(m_transferFile);
        return true;
    }
    if (!file.commit())
        return writeFailed();
    QFile::setPermissions(m_transferFile, ownerOnly);
    return true;
}

void TransferData::backupDataBase(const QString& path)
{
    if (m_regulations.isEmpty() && !parseRegulations())
        return;
    QString version;
    readDbVersion(path, version);
    log(QStringLiteral("Start backup database '") + path + QStringLiteral("' v") + version, CcDebug);

    const QString name = baseNameLower(path);
    const RegulationDb* regulation = nullptr;
    for (const RegulationDb& db : qAsConst(m_regulations)) {
        if (db.name.toLower() == name) {
            regulation = &db;
            break;
        }
    }
    if (!regulation)
        return;

    const QString fileName = QFileInfo(path).fileName();
    const QString eventData = QStringLiteral("<xml><param id='dbName'>") + fileName
                              + QStringLiteral("</param><param id='version'>") + version + QStringLiteral("</param></xml>");
    log(QStringLiteral("Database with version ") + version + QStringLiteral(" found in regulations. Start backup"),
        CcDebug);
    emit addEvent(BackupStarted, eventData);
    emit logToSplash(tr("Started backup db '%1' v%2").arg(path, version));

    const bool rowsRead = backupTables(path, version, *regulation);
    const bool zipped = !zipDatabase(path).isEmpty();
    if (rowsRead && zipped)
        m_savedFiles.append(path);

    log(QStringLiteral("Backup batabase [") + path + QStringLiteral("] with version ") + version
            + QStringLiteral(" complete"),
        CcDebug);
    emit addEvent(BackupComplete, eventData);
    emit logToSplash(tr("Backup db '%1' v%2 complete").arg(path, version));
}

bool TransferData::backupTables(const QString& path, const QString& version, const RegulationDb& regulation)
{
    const RegulationFrom* from = nullptr;
    for (const RegulationFrom& f : regulation.froms) {
        if (compareVersions(f.version, version) == 0) {
            from = &f;
            break;
        }
    }
    if (!from)
        return true;

    SqlConnection connection(transferConnection(QFileInfo(path).fileName()), path);
    if (!connection.open()) {
        log(QStringLiteral("Database can not be open"), CcWarning);
        return false;
    }
    bool ok = true;
    QSqlQuery query(connection.db());
    for (const RegulationTable& table : from->tables) {
        for (const RegulationTarget& target : table.targets) {
            log(QStringLiteral("Start backup [") + regulation.name + QStringLiteral("].[") + table.name
                    + QStringLiteral("] v") + from->version + QStringLiteral(" to [") + target.newDBName
                    + QStringLiteral("].[") + target.newTableName + QStringLiteral("] v") + target.newDBVersion,
                CcDebug);
            if (!target.prev.isEmpty())
                query.exec(target.prev);

            BackupTable rows;
            rows.name = target.newTableName;
            query.setForwardOnly(true);
            if (query.exec(target.select)) {
                const QSqlRecord record = query.record();
                QVector<QByteArray> names;
                for (int c = 0; c < record.count(); ++c)
                    names.append(record.fieldName(c).toUtf8());
                QByteArray fields;
                while (query.next()) {
                    QCryptographicHash hash(QCryptographicHash::Sha1);
                    fields.clear();
                    for (int c = 0; c < names.size(); ++c) {
                        const QByteArray content = valueText(query.value(c)).toBase64();
                        hash.addData(names.at(c));
                        hash.addData(content);
                        fields += "                <field name='" + names.at(c) + "'><![CDATA[" + content
                                  + "]]></field>\r\n";
                    }
                    if (names.isEmpty())
                        continue;
                    rows.rows += "            <row hash='" + hash.result().toBase64() + "'>\r\n" + fields
                                 + "            </row>\r\n";
                    ++rows.count;
                    if (rows.rows.size() >= SpillBytes)
                        spill(rows);
                }
            } else if (!isMissingTable(query.lastError())) {
                // A table the old file never had carries nothing; any other
                // failure means rows were not saved.
                ok = false;
                log(QStringLiteral("Backup of [") + table.name + QStringLiteral("] failed: ")
                        + query.lastError().text(),
                    CcWarning);
            }
            query.finish();
            log(QStringLiteral("Backuped ") + QString::number(rows.count) + QStringLiteral(" rows"), CcDebug);
            if (!target.post.isEmpty())
                query.exec(target.post);
            if (rows.count > 0) {
                spill(rows);
                mergeBackup(target, std::move(rows));
            }
        }
    }
    return ok;
}

// Moves the table's rows in memory to the end of the spool. A spool that
// cannot be written is given up: the rows stay in memory from then on, after
// every part already spooled, so the order of the rows holds.
void TransferData::spill(BackupTable& table)
{
    if (!m_spool || m_spoolFull || table.rows.isEmpty())
        return;
    const qint64 at = m_spool->size();
    if (!m_spool->seek(at) || m_spool->write(table.rows) != table.rows.size() || !m_spool->flush()) {
        log(QStringLiteral("Can not write the backup spool ") + m_spool->fileName() + QStringLiteral(": ")
                + m_spool->errorString(),
            CcWarning);
        m_spool->resize(at);
        m_spoolFull = true;
        return;
    }
    table.spans.append(qMakePair(at, qint64(table.rows.size())));
    table.rows.clear();
}

void TransferData::mergeBackup(const RegulationTarget& target, BackupTable&& table)
{
    for (BackupDb& db : *m_backups) {
        if (db.name != target.newDBName || compareVersions(db.version, target.newDBVersion) != 0)
            continue;
        for (BackupTable& existing : db.tables) {
            if (existing.name == table.name) {
                existing.spans += table.spans;
                existing.rows += table.rows;
                existing.count += table.count;
                return;
            }
        }
        db.tables.append(std::move(table));
        return;
    }
    BackupDb db;
    db.name = target.newDBName;
    db.version = target.newDBVersion;
    db.tables.append(std::move(table));
    m_backups->append(std::move(db));
}

QString TransferData::zipDatabase(const QString& path, const QString& folder)
{
    QElapsedTimer timer;
    timer.start();
    const QFileInfo info(path);
    const QString zipPath = datedFreeName(folder.isEmpty() ? info.absolutePath() : folder, info.baseName(),
                                          QStringLiteral(".zip"));
    // The copy holds collectors' passwords: it is written in a folder only the
    // owner can enter and made owner-only before it takes its name.
    QTemporaryDir staging(QFileInfo(zipPath).absolutePath() + QStringLiteral("/.zip-XXXXXX"));
    const QString staged = staging.filePath(QFileInfo(zipPath).fileName());
    Ziper ziper(nullptr);
    bool ok = staging.isValid() && ziper.zipFiles({info.absoluteFilePath()}, staged);
    ok = ok && QFile::setPermissions(staged, ownerOnly) && QFile::rename(staged, zipPath);
    if (ok)
        log(QStringLiteral("Database '") + info.fileName() + tr("' compressed to '") + zipPath + QStringLiteral("'"),
            CcSuccess);
    else
        log(QStringLiteral("Database '") + info.fileName() + tr("' don`t compressed to '") + zipPath
                + QStringLiteral("'"),
            CcFatal);
    m_zipMs += timer.elapsed();
    return ok ? zipPath : QString();
}

void TransferData::removeDataTransferFile()
{
    if (QFileInfo::exists(m_transferFile))
        QFile::remove(m_transferFile);
}

bool TransferData::dataTransferFileExist() const
{
    return QFileInfo::exists(m_transferFile);
}

QString TransferData::keepDataTransferFile()
{
    if (!dataTransferFileExist())
        return QString();
    const QFileInfo info(m_transferFile);
    const QString kept = datedFreeName(info.absolutePath(), info.completeBaseName(), QStringLiteral(".xml"));
    if (!QFile::rename(m_transferFile, kept)) {
        log(QStringLiteral("Can not rename ") + m_transferFile + QStringLiteral(" to ") + kept, CcFatal);
        return QString();
    }
    log(QStringLiteral("Transfer data kept in ") + kept, CcWarning);
    return kept;
}

QSet<QString> TransferData::allowedTables(const QString& dbName, const QString& version) const
{
    QSet<QString> tables;
    for (const RegulationDb& db : m_regulations)
        for (const RegulationFrom& from : db.froms)
            for (const RegulationTable& table : from.tables)
                for (const RegulationTarget& target : table.targets)
                    if (target.newDBName.compare(dbName, Qt::CaseInsensitive) == 0
                        && compareVersions(target.newDBVersion, version) == 0)
                        tables.insert(target.newTableName);
    return tables;
}

namespace {

class ListReader : public TransferFileReader
{
public:
    QList<TransferDb> dbs;

protected:
    void beginDb(const QString& name, const QString& version) override
    {
        dbs.append(TransferDb{name, version, {}});
    }
    void beginTable(const QString& name) override { dbs.last().tables.append(TransferTable{name, {}}); }
    void row(const TransferRawRow& raw) override
    {
        TransferRow row{QString::fromLatin1(raw.hash), {}};
        for (const TransferRawField& f : raw.fields)
            row.fields.append(TransferField{QString::fromUtf8(f.name), QString::fromLatin1(f.content)});
        dbs.last().tables.last().rows.append(row);
    }
    void endTable(int, int) override {}
    void endDb() override {}
};

}

QList<TransferDb> TransferData::readDataTransferFile()
{
    if (!dataTransferFileExist()) {
        log(QStringLiteral("File ") + m_transferFile + QStringLiteral(" not found"), CcWarning);
        return {};
    }
    log(QStringLiteral("Starts parse ") + m_transferFile, CcDebug);
    ListReader reader;
    if (!reader.read(m_transferFile))
        return {};
    for (const TransferDb& db : reader.dbs) {
        log(QStringLiteral("Add info for transfer data of [") + db.name + QStringLiteral("] database"), CcDebug);
        for (const TransferTable& table : db.tables)
            log(QStringLiteral("Add info for transfer data of [") + db.name + QStringLiteral("].[") + table.name
                    + QStringLiteral("] table (") + QString::number(table.rows.size()) + QStringLiteral(" records)"),
                CcDebug);
    }
    log(QStringLiteral("Parse ") + m_transferFile + QStringLiteral(" complete"), CcDebug);
    return reader.dbs;
}

// Restores the records of the transfer file into the listed files as the
// file is read: one transaction per table, the table's old rows replaced.
class TransferData::Restorer : public TransferFileReader
{
public:
    Restorer(TransferData* owner, const QStringList& files) : m_owner(owner)
    {
        for (const QString& path : files) {
            QString version;
            m_owner->readDbVersion(path, version);
            m_files.append(FileState{path, version, false});
        }
    }

    bool complete = true;

    void beginDb(const QString& name, const QString& version) override
    {
        m_owner->log(QStringLiteral("Add info for transfer data of [") + name + QStringLiteral("] database"), CcDebug);
        m_dbName = name;
        m_dbVersion = version;
        m_target = nullptr;
        for (FileState& file : m_files) {
            if (!file.used && baseNameLower(file.path) == name.toLower()
                && compareVersions(file.version, version) == 0) {
                m_target = &file;
                break;
            }
        }
        if (!m_target) {
            // A failed update left the file at another version: its rows wait
            // in the kept transfer file.
            m_owner->log(QStringLiteral("No database file for [") + name + QStringLiteral("] v") + version
                             + QStringLiteral(", its data is not restored"),
                         CcWarning);
            complete = false;
            return;
        }
        m_target->used = true;
        m_fileName = QFileInfo(m_target->path).fileName();
        m_allowed = m_owner->allowedTables(name, version);
        m_dbOk = true;
        m_owner->log(QStringLiteral("Start restore data from database [") + name + QStringLiteral("]"), CcDebug);
        emit m_owner->logToSplash(TransferData::tr("Start restore db '%1'").arg(m_fileName));
        emit m_owner->addEvent(RestoreStarted,
                               QStringLiteral("<xml><param id='dbName'>") + m_fileName + QStringLiteral("</param></xml>"));
        m_connection.reset(new SqlConnection(transferConnection(name), m_target->path));
        if (!m_connection->open()) {
            emit m_owner->logToSplash(TransferData::tr("Error restore db '%1': db file can not open").arg(m_fileName));
            emit m_owner->addEvent(RestoreFailed, QStringLiteral("<xml><param id='dbName'>") + m_fileName
                                                      + QStringLiteral("</param><param id='error'>DB file can not open</param></xml>"));
            m_dbOk = false;
            complete = false;
        }
    }

    void beginTable(const QString& name) override
    {
        m_table = name;
        m_tableOk = false;
        m_inserted = 0;
        m_columns.clear();
        m_statements.clear();
        m_lastStatement = nullptr;
        m_lastNames.clear();
        if (!m_target || !m_dbOk)
            return;
        if (!m_allowed.contains(name)) {
            m_owner->log(QStringLiteral("Table [") + name + QStringLiteral("] is not in the regulations of [")
                             + m_dbName + QStringLiteral("] v") + m_dbVersion + QStringLiteral(", skipped"),
                         CcWarning);
            complete = false;
            return;
        }
        QSqlDatabase& db = m_connection->db();
        {
            QSqlQuery info(db);
            if (info.exec(QStringLiteral("PRAGMA table_info([") + name + QStringLiteral("])")))
                while (info.next())
                    m_columns.insert(info.value(1).toString());
        }
        if (m_columns.isEmpty()) {
            m_owner->log(QStringLiteral("Table [") + name + QStringLiteral("] not found in ") + m_fileName, CcWarning);
            complete = false;
            return;
        }
        db.transaction();
        QSqlQuery clear(db);
        if (!clear.exec(QStringLiteral("DELETE FROM [") + name + QStringLiteral("]"))) {
            m_owner->log(QStringLiteral("Can not clear old data form ") + name, CcDebug);
            clear.finish();
            db.rollback();
            complete = false;
            return;
        }
        m_tableOk = true;
    }

    void row(const TransferRawRow& row) override
    {
        if (!m_tableOk)
            return;
        bool sameNames = row.fields.size() == m_lastNames.size();
        for (int i = 0; sameNames && i < row.fields.size(); ++i)
            sameNames = row.fields.at(i).name == m_lastNames.at(i);
        QSqlQuery* statement = sameNames ? m_lastStatement : nullptr;
        QString key;
        if (!statement) {
            for (const TransferRawField& f : row.fields) {
                const QString name = QString::fromUtf8(f.name);
                if (!m_columns.contains(name)) {
                    m_owner->log(QStringLiteral("Column [") + name + QStringLiteral("] is not in table [") + m_table
                                     + QStringLiteral("], row skipped"),
                                 CcWarning);
                    complete = false;
                    return;
                }
                key += name + QLatin1Char('\n');
            }
            statement = m_statements.value(key);
        }
        if (!statement) {
            QStringList names, marks;
            for (const TransferRawField& f : row.fields) {
                names.append(QLatin1Char('[') + QString::fromUtf8(f.name) + QLatin1Char(']'));
                marks.append(QStringLiteral("?"));
            }
            statement = new QSqlQuery(m_connection->db());
            statement->prepare(QStringLiteral("INSERT INTO [") + m_table + QStringLiteral("] (") + names.join(QStringLiteral(", "))
                               + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"));
            m_statements.insert(key, statement);
        }
        if (statement != m_lastStatement) {
            m_lastStatement = statement;
            m_lastNames.clear();
            for (const TransferRawField& f : row.fields)
                m_lastNames.append(QByteArray(f.name.constData(), f.name.size()));
        }
        for (int i = 0; i < row.fields.size(); ++i)
            statement->bindValue(i, QString::fromUtf8(QByteArray::fromBase64(row.fields.at(i).content)));
        if (statement->exec()) {
            ++m_inserted;
        } else {
            const QSqlError error = statement->lastError();
            m_owner->log(QStringLiteral("Can not insert <") + statement->lastQuery() + QStringLiteral(">. Error: ")
                             + error.text(),
                         CcWarning);
            // An old row the new schema refuses (a duplicate where the old
            // table had no key) is skipped; the update still succeeds.
            if (!isRowRefusal(error.nativeErrorCode().toInt()))
                complete = false;
        }
    }

    void endTable(int kept, int dropped) override
    {
        m_owner->log(QStringLiteral("Add info for transfer data of [") + m_dbName + QStringLiteral("].[") + m_table
                         + QStringLiteral("] table (") + QString::number(qMax(kept, 0)) + QStringLiteral(" records)"),
                     CcDebug);
        if (dropped > 0) {
            m_owner->log(QString::number(dropped) + QStringLiteral(" rows of [") + m_table
                             + QStringLiteral("] failed their hash check"),
                         CcWarning);
            complete = false;
        }
        if (!m_tableOk)
            return;
        qDeleteAll(m_statements);
        m_statements.clear();
        m_lastStatement = nullptr;
        QSqlDatabase& db = m_connection->db();
        if (kept < 0) {
            // The file broke off inside this table.
            db.rollback();
            complete = false;
            return;
        }
        if (!db.commit()) {
            m_owner->log(QStringLiteral("Can not commit table [") + m_table + QStringLiteral("]: ")
                             + db.lastError().text(),
                         CcWarning);
            db.rollback();
            complete = false;
            return;
        }
        if (m_inserted > 0)
            m_owner->log(QStringLiteral("In table [") + m_dbName + QStringLiteral("].[") + m_table
                             + QStringLiteral("] inserted ") + QString::number(m_inserted) + QStringLiteral(" records"),
                         CcDebug);
    }

    void endDb() override
    {
        if (!m_target)
            return;
        if (m_dbOk) {
            emit m_owner->logToSplash(TransferData::tr("Restore db '%1' v%2 complete").arg(m_fileName, m_dbVersion));
            emit m_owner->addEvent(RestoreComplete, QStringLiteral("<xml><param id='dbName'>") + m_fileName
                                                        + QStringLiteral("</param><param id='version'>") + m_dbVersion
                                                        + QStringLiteral("</param></xml>"));
        }
        m_connection.reset();
        m_owner->log(QStringLiteral("Restore data from database [") + m_dbName
                         + QStringLiteral("] complete [%1]").arg(m_dbOk ? QStringLiteral("OK") : QStringLiteral("ERROR")),
                     CcDebug);
        m_target = nullptr;
    }

    ~Restorer() override { qDeleteAll(m_statements); }

private:
    struct FileState
    {
        QString path;
        QString version;
        bool used;
    };

    TransferData* m_owner;
    QList<FileState> m_files;
    FileState* m_target = nullptr;
    QString m_dbName, m_dbVersion, m_fileName, m_table;
    QSet<QString> m_allowed;
    QSet<QString> m_columns;
    QHash<QString, QSqlQuery*> m_statements;
    QSqlQuery* m_lastStatement = nullptr;
    QVector<QByteArray> m_lastNames; // own copies: the rows' bytes end with their row
    QScopedPointer<SqlConnection> m_connection;
    bool m_dbOk = false;
    bool m_tableOk = false;
    int m_inserted = 0;
};

bool TransferData::restoreDataBases(const QStringList& fullBasesName)
{
    if (!dataTransferFileExist())
        return true;
    if (m_regulations.isEmpty())
        parseRegulations();
    log(QStringLiteral("Starts parse ") + m_transferFile, CcDebug);
    bool complete = false;
    {
        Restorer restorer(this, fullBasesName);
        const bool read = restorer.read(m_transferFile);
        complete = read && restorer.complete;
        if (!read)
            log(QStringLiteral("File ") + m_transferFile + QStringLiteral(" can not be read to the end"), CcWarning);
    }
    log(QStringLiteral("Parse ") + m_transferFile + QStringLiteral(" complete"), CcDebug);
    m_regulations.clear();
    return complete;
}
