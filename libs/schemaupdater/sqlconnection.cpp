#include "schemaupdater/sqlconnection.h"
#include "schemaupdater/schemaupdaterconstants.h"

#include <QSqlError>

SqlConnection::SqlConnection(const QString& name, const QString& file)
    : m_name(name)
{
    if (QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
    m_db = QSqlDatabase::addDatabase(SchemaUpdaterConstants::sqlDriver(), name);
    m_db.setHostName(QStringLiteral("localhost"));
    m_db.setDatabaseName(file);
}

SqlConnection::~SqlConnection()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool SqlConnection::open()
{
    return m_db.open();
}

QString SqlConnection::errorText() const
{
    return m_db.lastError().text();
}
