#pragma once

#include <QString>

class AbstractDbAccess;
class QSqlQuery;

namespace SqlStore {

// A failed write or transaction reaches the default log: its line (the
// statement's name and SQLite's error) at Warning, once per fault. The same
// statement failing the same way again (a caller retrying it) goes to the
// debug log only, until it has gone through once; reads keep logging at Debug.
void writeFailed(AbstractDbAccess* log, const QString& statement, const QString& line);
// The statement went through: a later failure is a fault of its own.
void writeDone(const QString& statement);
// Runs the prepared write; a failure is logged as "<statement> error: <error>".
bool execWrite(AbstractDbAccess* log, QSqlQuery& query, const char* statement);

} // namespace SqlStore
