#pragma once

#include <QSqlDatabase>
#include <QString>

// A named QSQLITE connection on one file, closed and removed when it goes out
// of scope. Queries on it must end before it does.
class SqlConnection
{
public:
    SqlConnection(const QString& name, const QString& file);
    ~SqlConnection();

    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    bool open();
    bool isOpen() const { return m_db.isOpen(); }
    QSqlDatabase& db() { return m_db; }
    QString errorText() const;

private:
    QString m_name;
    QSqlDatabase m_db;
};
