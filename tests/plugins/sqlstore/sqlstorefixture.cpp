#include "sqlstorefixture.h"

#include <dbinterfaces/abstractdbutil.h>

#include <common/applicationpaths.h>
#include <moduleloader/moduleloader.h>
#include <support/testdatabases.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {
// As the programs' settings name it.
const char* const PluginFile = "plugins/sqlstore.plugin.dll";
}

SqlStoreFixture::SqlStoreFixture()
{
    qRegisterMetaType<CcMsgType>("CcMsgType");
}

SqlStoreFixture::~SqlStoreFixture()
{
    for (const QString& name : m_connections) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    if (!m_name.isEmpty())
        ModuleLoader::instance()->unloadPlugin(m_name);
}

QString SqlStoreFixture::dbPath() const
{
    return ApplicationPaths::getInstance()->dbPath();
}

bool SqlStoreFixture::createDatabases()
{
    return createCurrentDatabases(dbPath());
}

QObject* SqlStoreFixture::load()
{
    m_name = ModuleLoader::instance()->loadPluginFile(QLatin1String(PluginFile));
    m_root = ModuleLoader::instance()->rootObject(m_name);
    if (m_root)
        connect(m_root, SIGNAL(logMessage(QString, CcMsgType)), this, SLOT(onLog(QString, CcMsgType)));
    return m_root;
}

AbstractDbUtil* SqlStoreFixture::util() const
{
    return qobject_cast<AbstractDbUtil*>(m_root);
}

int SqlStoreFixture::connectDb()
{
    return util()->connectDb(dbPath());
}

void SqlStoreFixture::onLog(const QString& text, CcMsgType type)
{
    logs.append(qMakePair(text, int(type)));
}

bool SqlStoreFixture::logged(const QString& text) const
{
    for (const auto& l : logs) {
        if (l.first == text)
            return true;
    }
    return false;
}

bool SqlStoreFixture::loggedStartingWith(const QString& prefix) const
{
    for (const auto& l : logs) {
        if (l.first.startsWith(prefix))
            return true;
    }
    return false;
}

QString SqlStoreFixture::testConnection(const QString& file)
{
    const QString name = QStringLiteral("test_") + file;
    if (!QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath() + file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        m_connections << name;
    }
    return name;
}

bool SqlStoreFixture::exec(const QString& file, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(testConnection(file)));
    if (!q.exec(sql)) {
        qWarning() << "test SQL failed:" << sql << q.lastError().text();
        return false;
    }
    return true;
}

QVariant SqlStoreFixture::scalar(const QString& file, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(testConnection(file)));
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

QList<QVariantList> SqlStoreFixture::rows(const QString& file, const QString& sql)
{
    QList<QVariantList> out;
    QSqlQuery q(QSqlDatabase::database(testConnection(file)));
    if (!q.exec(sql))
        return out;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}
