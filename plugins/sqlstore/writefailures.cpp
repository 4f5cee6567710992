/*
 * Runs prepared writes and picks the log level of their failures. execWrite() reports each
 * outcome: writeFailed() compares the line with the one remembered for that statement, and
 * writeDone() forgets it.
 */
#include "writefailures.h"

#include <dbinterfaces/abstractdbaccess.h>

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Statement name -> the line it last failed with; shared by every thread
// and connection of the plug-in.
QMutex failuresLock;
QHash<QString, QString>& failures()
{
    static QHash<QString, QString> map;
    return map;
}

} // namespace

void SqlStore::writeFailed(AbstractDbAccess* log, const QString& statement, const QString& line)
{
    bool repeated = false;
    {
        QMutexLocker lock(&failuresLock);
        auto it = failures().find(statement);
        // Only the last line is kept: errors A, A, B, A log at Warning, Debug, Warning, Warning.
        repeated = it != failures().end() && it.value() == line;
        failures().insert(statement, line);
    }
    // The mutex is already released here, so a slow or re-entrant log cannot hold up other
    // writers.
    if (log)
        log->writeToLog(line, repeated ? CcDebug : CcWarning);
}

void SqlStore::writeDone(const QString& statement)
{
    QMutexLocker lock(&failuresLock);
    if (!failures().isEmpty())
        failures().remove(statement);
}

bool SqlStore::execWrite(AbstractDbAccess* log, QSqlQuery& query, const char* statement)
{
    const QString name = QLatin1String(statement);
    if (!query.exec()) {
        writeFailed(log, name, name + QStringLiteral(" error: ") + query.lastError().text());
        return false;
    }
    writeDone(name);
    return true;
}
