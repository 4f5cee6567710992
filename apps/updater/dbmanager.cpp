#include "dbmanager.h"

#include <common/command.h>
#include <common/logtext.h>
#include <common/secretparams.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <limits>

namespace {

const QLatin1String kDriver("QSQLITE");
const QLatin1String kInfosDB("InfosDB");
const QLatin1String kCommandDB1("CommandDB1");
const QLatin1String kCommandDB("CommandDB");
const QLatin1String kStaticDB("StaticDB");
const QLatin1String kBaseDB("BaseDB");
// A writer of another program holds the file for a moment; wait rather than
// fail. The name is a URI that opens an existing file only: a missing one is
// never made anew without its schema.
const QLatin1String kConnectOptions("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI");

const QLatin1String kPackageCopyDB("PackageCopyDB");
const char* const SelectTable = "SELECT 1 FROM sqlite_master WHERE type='table' AND lower(name) = ?";
const char* const SelectAllCommandParams = "SELECT rowid, params FROM commandQueue";
const char* const UpdateCommandParams = "UPDATE commandQueue SET params = ? WHERE rowid = ?";
const char kDatabaseHeader[] = "SQLite format 3";

const QLatin1String kMe("updater");
const QLatin1String kHwTimeFormat("yyyy-MM-dd hh:mm:ss:zzz");

const char* const InsertCommand =
    "INSERT INTO commandQueue (id, params, type, runOrder, postDate, stateUpdate, status, who, whom, report, reported) "
    "VALUES (:id, :params, :type, :runOrder, datetime('now'), datetime('now'), 1, 'updater', :whom, :report, 0)";
const char* const SelectCommandStatus = "SELECT status FROM commandQueue WHERE id = :id";
const char* const SelectNewCommand =
    "SELECT id, params FROM commandQueue WHERE whom = 'updater' AND type LIKE :type AND status = 1 "
    "ORDER BY postDate, rowid";
const char* const SelectRetakeCommand =
    "SELECT id, params, (status = 2 AND stateUpdate > datetime('now', '+10 minutes')), stateUpdate "
    "FROM commandQueue WHERE whom = 'updater' AND type LIKE :type AND "
    "(status = 1 OR (status = 2 AND (stateUpdate < datetime('now', '-10 minutes') "
    "OR stateUpdate > datetime('now', '+10 minutes')))) ORDER BY postDate, rowid";
const char* const SelectOwnProgramCommands =
    "SELECT rowid, id, type, params, status FROM commandQueue WHERE who = 'updater' AND whom = 'procwarden' "
    "AND type IN (:program, :service, :killAll) AND (status IN (1, 2) OR rowid > :after) ORDER BY rowid";
// Only a row still in the status read: procwarden may take it meanwhile.
const char* const WithdrawCommand =
    "UPDATE commandQueue SET status = :withdrawn, report = :report, stateUpdate = datetime('now') "
    "WHERE id = :id AND status = :status";
const char* const SelectLastCommandRow = "SELECT ifnull(max(rowid), 0) FROM commandQueue";
const char* const SelectCommandSender = "SELECT who FROM commandQueue WHERE id = :id";
const char* const SelectCommandType = "SELECT type FROM commandQueue WHERE id = :id";
const char* const SelectNewCommandTypes =
    "SELECT id, type FROM commandQueue WHERE whom = 'updater' AND status = 1 ORDER BY postDate, rowid";
const char* const UpdateStatus =
    "UPDATE commandQueue SET status = :status, stateUpdate = datetime('now') WHERE id = :id";
const char* const UpdateStatusAndReport =
    "UPDATE commandQueue SET status = :status, report = :report, stateUpdate = datetime('now') WHERE id = :id";
const char* const SelectHwStatus = "SELECT hwid FROM hwstatus WHERE hwid = 'updater'";
const char* const InsertHwStatus =
    "INSERT INTO hwstatus (hwid, error, ready, version, %1, description) "
    "VALUES ('updater', '', 'true', :version, :now, '')";
const char* const UpdateHwStatus =
    "UPDATE hwstatus SET error = :error, ready = :ready, description = :description, version = :version, %1 = :now "
    "WHERE hwid = 'updater'";
const char* const InsertEvent =
    "INSERT INTO events (eventId,eventCode,data,source) VALUES (:eventId,:eventCode,:data,'updater')";
const char* const SelectProviderIds = "SELECT provider_id FROM provider";
const char* const SelectGroupIds = "SELECT groupId FROM providerGroup";

QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString escaped(const QString& value)
{
    // Quotes stay: the values sit in element content, never in an attribute.
    QString text = value;
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}

} // namespace

DBManager::DBManager(const QString& dbPath, QObject* parent)
    : QObject(parent)
    , m_dbPath(dbPath)
{
}

DBManager::~DBManager()
{
    closeDatabases();
    QStringList names;
    {
        QMutexLocker lock(&m_namesLock);
        names = m_threadNames.values();
    }
    names << m_eventName << m_commandName << m_staticName;
    for (const QString& name : names) {
        if (!name.isEmpty() && QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

bool DBManager::isDatabaseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(int(sizeof kDatabaseHeader)) == QByteArray(kDatabaseHeader, int(sizeof kDatabaseHeader));
}

// A command waiting in the queue still holds what it is to write: the copy
// holds none of its secrets, whatever the row's state.
bool DBManager::maskCommandSecrets(QSqlDatabase& db, QString* failure)
{
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    if (!rows.exec(QLatin1String(SelectAllCommandParams))) {
        *failure = rows.lastError().text();
        return false;
    }
    QList<QPair<qint64, QString>> masked;
    while (rows.next()) {
        bool changed = false;
        const QString params = SecretParams::masked(rows.value(1).toString(), &changed);
        if (changed)
            masked.append(qMakePair(rows.value(0).toLongLong(), params));
    }
    rows.finish();
    for (const auto& row : qAsConst(masked)) {
        QSqlQuery update(db);
        update.prepare(QLatin1String(UpdateCommandParams));
        update.addBindValue(row.second);
        update.addBindValue(row.first);
        if (!update.exec()) {
            *failure = update.lastError().text();
            return false;
        }
    }
    return true;
}

bool DBManager::writePackageCopy(const QString& source, const QString& target, QString* error)
{
    QFile::remove(target);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, kPackageCopyDB);
        db.setDatabaseName(source);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;") + kConnectOptions);
        const auto run = [&db, &failure](const QString& statement, const QString& value = QString()) {
            QSqlQuery q(db);
            q.prepare(statement);
            if (!value.isNull())
                q.addBindValue(value);
            if (q.exec())
                return true;
            failure = q.lastError().text();
            return false;
        };
        if (!db.open()) {
            failure = db.lastError().text();
        } else if (run(QStringLiteral("VACUUM INTO ?"), target)) {
            db.close();
            db.setDatabaseName(target);
            db.setConnectOptions(kConnectOptions);
            if (!db.open()) {
                failure = db.lastError().text();
            } else {
                const auto hasTable = [&db](const char* name) {
                    QSqlQuery q(db);
                    q.prepare(QLatin1String(SelectTable));
                    q.addBindValue(QLatin1String(name));
                    return q.exec() && q.next();
                };
                const bool hasCollectors = hasTable("collectors");
                const bool hasCommands = hasTable("commandqueue");
                // Freed pages are zeroed and dropped, so no old value stays in the file.
                if ((hasCollectors || hasCommands) && run(QStringLiteral("PRAGMA secure_delete=ON"))
                    && (!hasCollectors || run(QStringLiteral("UPDATE collectors SET basePassword=''")))
                    && (!hasCommands || maskCommandSecrets(db, &failure)))
                    run(QStringLiteral("VACUUM"));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kPackageCopyDB);
    if (failure.isEmpty())
        return true;
    QFile::remove(target);
    if (error)
        *error = failure;
    return false;
}

bool DBManager::openConnection(const QString& name, const QString& file)
{
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(kDriver, name);
    db.setHostName(QStringLiteral("localhost"));
    db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded)
                       + QLatin1String("?mode=rw"));
    db.setConnectOptions(kConnectOptions);
    return db.open();
}

bool DBManager::connectDatabases()
{
    m_connected = false;
    m_ownerThread = QThread::currentThread();
    {
        QMutexLocker lock(&m_namesLock);
        m_closed.clear();
    }
    const QFileInfo path(m_dbPath);
    if (path.isDir()) {
        const QString folder = path.absoluteFilePath();
        const QString info = folder + QLatin1String("/info.dat");
        if (QFileInfo::exists(info)) {
            m_eventName = kInfosDB;
            m_eventFile = info;
            m_noInfo = false;
        } else {
            m_eventName = kCommandDB1;
            m_eventFile = folder + QLatin1String("/command.dat");
            m_noInfo = true;
        }
        m_commandName = kCommandDB;
        m_commandFile = folder + QLatin1String("/command.dat");
        m_staticName = kStaticDB;
        m_staticFile = folder + QLatin1String("/static.dat");
        if (!QFileInfo::exists(m_eventFile) || !QFileInfo::exists(m_commandFile)) {
            qDebug() << QStringLiteral("DB files: ") + m_eventFile + QStringLiteral(" or ") + m_commandFile
                            + QStringLiteral(" not found!");
            return false;
        }
    } else {
        QString file = path.absoluteFilePath();
        if (!QFileInfo::exists(file)) {
            file = QLatin1String("../") + file;
            if (!QFileInfo::exists(file)) {
                qDebug() << QStringLiteral("DB files: ") + file + QStringLiteral(" not found!");
                return false;
            }
        }
        m_eventName = m_commandName = m_staticName = kBaseDB;
        m_eventFile = m_commandFile = file;
        m_staticFile.clear();
        m_noInfo = false;
    }

    m_connected = openConnection(m_eventName, m_eventFile);
    if (!m_connected)
        return false;
    logTables(m_eventName);
    if (m_eventName == m_commandName)
        return m_connected;

    for (const auto& pair : { qMakePair(m_commandName, m_commandFile), qMakePair(m_staticName, m_staticFile) }) {
        if (m_connected && openConnection(pair.first, pair.second)) {
            logTables(pair.first);
        } else {
            m_connected = false;
        }
    }
    return m_connected;
}

bool DBManager::isConnected() const
{
    return m_connected;
}

void DBManager::closeDatabases()
{
    QStringList names;
    {
        QMutexLocker lock(&m_namesLock);
        m_closed << m_eventName << m_commandName;
        for (const QString& name : qAsConst(m_threadNames)) {
            if (name.startsWith(m_eventName + QLatin1Char('@')) || name.startsWith(m_commandName + QLatin1Char('@')))
                names << name;
        }
    }
    // Connections of other threads are only marked: closing them here would
    // touch another thread's handle.
    if (!m_eventName.isEmpty() && QSqlDatabase::contains(m_eventName))
        QSqlDatabase::database(m_eventName, false).close();
    if (m_commandName != m_eventName && !m_commandName.isEmpty() && QSqlDatabase::contains(m_commandName))
        QSqlDatabase::database(m_commandName, false).close();
    m_connected = false;
}

QSqlDatabase DBManager::database(Role role)
{
    const QString base = role == EventRole ? m_eventName : role == CommandRole ? m_commandName : m_staticName;
    QString file = role == EventRole ? m_eventFile : role == CommandRole ? m_commandFile : m_staticFile;
    if (file.isEmpty())
        file = m_eventFile;   // one file serves every role
    if (base.isEmpty())
        return QSqlDatabase();
    if (QThread::currentThread() == m_ownerThread)
        return QSqlDatabase::database(base, false);
    const QString name = base + QLatin1Char('@') + QString::number(quintptr(QThread::currentThread()), 16);
    {
        QMutexLocker lock(&m_namesLock);
        if (m_closed.contains(base) || !QSqlDatabase::contains(base))
            return QSqlDatabase();
        if (m_threadNames.contains(name))
            return QSqlDatabase::database(name, false);
        m_threadNames.insert(name);
    }
    openConnection(name, file);
    return QSqlDatabase::database(name, false);
}

void DBManager::logTables(const QString& connectionName)
{
    qDebug() << QStringLiteral("Tables from DB '") + connectionName + QStringLiteral("':");
    for (const QString& table : QSqlDatabase::database(connectionName, false).tables(QSql::Tables))
        qDebug() << QStringLiteral("\t") + table;
}

QString DBManager::insertCommand(const QString& params, const QString& type, const QString& runOrder,
                                 const QString& whom, const QString& report)
{
    QSqlQuery query(database(CommandRole));
    const QString id = newId();
    query.prepare(QLatin1String(InsertCommand));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":params"), params);
    query.bindValue(QStringLiteral(":type"), type);
    query.bindValue(QStringLiteral(":runOrder"), runOrder.toInt());
    query.bindValue(QStringLiteral(":whom"), whom);
    query.bindValue(QStringLiteral(":report"), report);
    return query.exec() ? id : QString();
}

QString DBManager::addCommand(const QString& params, const QString& type, const QString& runOrder, const QString& whom)
{
    return insertCommand(params, type, runOrder, whom, QString(""));
}

int DBManager::withdrawProgramCommands(const QString& report, qint64 afterRow, QList<ProgramCommand>* carriedOut)
{
    QSqlQuery rows(database(CommandRole));
    rows.prepare(QLatin1String(SelectOwnProgramCommands));
    rows.bindValue(QStringLiteral(":program"), Command::typeName(Command::Program));
    rows.bindValue(QStringLiteral(":service"), Command::typeName(Command::Service));
    rows.bindValue(QStringLiteral(":killAll"), Command::typeName(Command::KillAll));
    rows.bindValue(QStringLiteral(":after"), afterRow < 0 ? std::numeric_limits<qint64>::max() : afterRow);
    if (!rows.exec()) {
        qDebug() << QStringLiteral("withdrawProgramCommands error: ") + rows.lastError().text();
        return 0;
    }
    struct Row
    {
        qint64 row;
        QString id;
        ProgramCommand command;
        int status;
    };
    QList<Row> found;
    while (rows.next())
        found << Row{rows.value(0).toLongLong(), rows.value(1).toString(),
                     {rows.value(2).toString(), rows.value(3).toString()}, rows.value(4).toInt()};
    rows.finish();
    int withdrawn = 0;
    for (const Row& r : qAsConst(found)) {
        bool taken = r.status == CommandTaken || r.status == CommandDone;
        if (r.status == CommandNew || r.status == CommandTaken) {
            QSqlQuery update(database(CommandRole));
            update.prepare(QLatin1String(WithdrawCommand));
            update.bindValue(QStringLiteral(":withdrawn"), int(CommandWithdrawn));
            update.bindValue(QStringLiteral(":report"), report);
            update.bindValue(QStringLiteral(":id"), r.id);
            update.bindValue(QStringLiteral(":status"), r.status);
            const bool changed = update.exec() && update.numRowsAffected() == 1;
            if (changed && r.status == CommandNew)
                ++withdrawn;
            // A new row that changed meanwhile was taken by procwarden.
            taken = taken || !changed;
        }
        if (taken && carriedOut && afterRow >= 0 && r.row > afterRow)
            *carriedOut << r.command;
    }
    return withdrawn;
}

qint64 DBManager::lastCommandRow()
{
    QSqlQuery query(database(CommandRole));
    return query.exec(QLatin1String(SelectLastCommandRow)) && query.next() ? query.value(0).toLongLong() : -1;
}

QString DBManager::addUpdateCompleteCommand(const QString& report)
{
    return insertCommand(QString(""), QStringLiteral("updateComplete"), QStringLiteral("0"),
                         QStringLiteral("tarvikgate"), report.isNull() ? QString("") : report);
}

QString DBManager::addNeedRebootCommand()
{
    // The kiosk program's poll reads it; no program polls for "interface".
    return insertCommand(QString(""), QStringLiteral("needReboot"), QStringLiteral("0"),
                         QStringLiteral("tarvikinterface"), QString(""));
}

bool DBManager::isCommandDone(const QString& id)
{
    return commandStatus(id) == 3;
}

QString DBManager::newCommandQuery(const QString& type)
{
    QSqlQuery query(database(CommandRole));
    query.prepare(QLatin1String(SelectNewCommand));
    query.bindValue(QStringLiteral(":type"), type);
    if (query.exec() && query.next())
        return query.value(0).toString();
    return QString();
}

QString DBManager::getUpdateFilesCommand()
{
    return newCommandQuery(QStringLiteral("updateFiles"));
}

QString DBManager::getCheckUpdateManualCommand()
{
    return newCommandQuery(QStringLiteral("checkUpdateManual"));
}

QString DBManager::getLoadFilesManualCommand()
{
    return newCommandQuery(QStringLiteral("loadFilesManual"));
}

void DBManager::getRestoreFilesCommand(QString& id, QDateTime& date)
{
    id.clear();
    QSqlQuery query(database(CommandRole));
    query.prepare(QLatin1String(SelectNewCommand));
    query.bindValue(QStringLiteral(":type"), QStringLiteral("restoreFiles"));
    if (!query.exec() || !query.next())
        return;
    id = query.value(0).toString();
    QString text = query.value(1).toString().trimmed();
    const int space = text.indexOf(QLatin1Char(' '));
    if (space == 10)
        text[space] = QLatin1Char('T');
    date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
}

void DBManager::retakeQuery(const QString& type, QString& id, QString& params)
{
    id.clear();
    params.clear();
    QSqlQuery query(database(CommandRole));
    query.prepare(QLatin1String(SelectRetakeCommand));
    query.bindValue(QStringLiteral(":type"), type);
    if (query.exec() && query.next()) {
        id = query.value(0).toString();
        params = query.value(1).toString();
        // Taken "in the future": the wall clock went back since, and the
        // row would otherwise wait until the clock catches up.
        if (query.value(2).toBool())
            qDebug() << QStringLiteral("clock set back: command %1 {%2} taken at %3, later than now: taken again")
                            .arg(id, type, query.value(3).toString());
    }
}

void DBManager::getSendFilesStep1Command(QString& id, QString& params)
{
    retakeQuery(QStringLiteral("sendFilesStep1"), id, params);
}

void DBManager::getSendFilesStep2Command(QString& id, QString& params)
{
    retakeQuery(QStringLiteral("sendFilesStep2"), id, params);
}

void DBManager::getGetFilesCommand(QString& id, QString& params)
{
    retakeQuery(QStringLiteral("getFiles"), id, params);
}

void DBManager::setCommandStatus(const QString& id, int status, const QString& report)
{
    QSqlQuery query(database(CommandRole));
    query.prepare(QLatin1String(report.isEmpty() ? UpdateStatus : UpdateStatusAndReport));
    query.bindValue(QStringLiteral(":status"), status);
    if (!report.isEmpty())
        query.bindValue(QStringLiteral(":report"), report);
    query.bindValue(QStringLiteral(":id"), id);
    query.exec();
}

QVariant DBManager::commandValue(const char* statement, const QString& id)
{
    QSqlQuery query(database(CommandRole));
    query.prepare(QLatin1String(statement));
    query.bindValue(QStringLiteral(":id"), id);
    if (query.exec() && query.next())
        return query.value(0);
    return QVariant();
}

QString DBManager::commandSender(const QString& id)
{
    return commandValue(SelectCommandSender, id).toString();
}

QString DBManager::commandType(const QString& id)
{
    return commandValue(SelectCommandType, id).toString();
}

int DBManager::commandStatus(const QString& id)
{
    return commandValue(SelectCommandStatus, id).toInt();
}

QStringList DBManager::newCommandsNotOf(const QStringList& types)
{
    QStringList ids;
    QSqlQuery query(database(CommandRole));
    if (!query.exec(QLatin1String(SelectNewCommandTypes)))
        return ids;
    while (query.next()) {
        const QString type = query.value(1).toString();
        const bool known = std::any_of(types.cbegin(), types.cend(), [&type](const QString& t) {
            return t.compare(type, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            ids << query.value(0).toString();
    }
    return ids;
}

void DBManager::setHWStatus(QString state, bool ready, QString description)
{
    const QSqlDatabase db = database(EventRole);
    const QString column = m_noInfo ? QStringLiteral("stateUpdate") : QStringLiteral("state_update");
    const QString version = QCoreApplication::applicationVersion();
    const QString now = QDateTime::currentDateTime().toString(kHwTimeFormat);

    QSqlQuery select(db);
    if (!select.exec(QLatin1String(SelectHwStatus)))
        return;
    if (!select.next()) {
        QSqlQuery insert(db);
        insert.prepare(QString::fromLatin1(InsertHwStatus).arg(column));
        insert.bindValue(QStringLiteral(":version"), version);
        insert.bindValue(QStringLiteral(":now"), now);
        insert.exec();
    }
    select.finish();
    QSqlQuery update(db);
    update.prepare(QString::fromLatin1(UpdateHwStatus).arg(column));
    update.bindValue(QStringLiteral(":error"), state.isNull() ? QString("") : state);
    update.bindValue(QStringLiteral(":ready"), ready ? QStringLiteral("true") : QStringLiteral("false"));
    update.bindValue(QStringLiteral(":description"), description);
    update.bindValue(QStringLiteral(":version"), version);
    update.bindValue(QStringLiteral(":now"), now);
    update.exec();
}

QString DBManager::eventData(const QStringList& params)
{
    if (params.size() < 2)
        return QString();
    QString data = QStringLiteral("<xml>");
    for (int i = 0; i + 1 < params.size(); i += 2)
        data += QStringLiteral("<param id='%1'>%2</param>").arg(escaped(params.at(i)), escaped(params.at(i + 1)));
    return data + QStringLiteral("</xml>");
}

bool DBManager::addEvent(EventCodes code, QStringList params)
{
    QSqlQuery query(database(EventRole));
    query.prepare(QLatin1String(InsertEvent));
    query.bindValue(QStringLiteral(":eventId"), newId());
    query.bindValue(QStringLiteral(":eventCode"), qint64(code));
    // Events go to the monitoring server: no address with its login.
    for (QString& value : params)
        if (value.contains(QLatin1String("://")))
            value = LogText::withoutCredentials(value);
    const QString data = eventData(params);
    query.bindValue(QStringLiteral(":data"), data.isNull() ? QVariant(QVariant::String) : QVariant(data));
    if (!query.exec())
        return false;
    query.finish();
    return true;
}

QStringList DBManager::providerAndGroupIds()
{
    QStringList ids;
    const QSqlDatabase db = database(StaticRole);
    QSqlQuery providers(db);
    if (providers.exec(QLatin1String(SelectProviderIds))) {
        while (providers.next())
            ids << providers.value(0).toString();
    }
    QSqlQuery groups(db);
    if (groups.exec(QLatin1String(SelectGroupIds))) {
        while (groups.next())
            ids << QStringLiteral("group_") + groups.value(0).toString();
    }
    return ids;
}
