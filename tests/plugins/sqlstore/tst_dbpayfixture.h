#pragma once

#include "sqlstorefixture.h"

#include <support/testdatabases.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The payment store tests start each case on fresh databases: the schema
// updater makes them once per program and each case gets copies.
inline bool preparePayDatabases(SqlStoreFixture& f)
{
    static QTemporaryDir made;
    static bool ready = false;
    const QString folder = made.path() + QLatin1Char('/');
    if (!ready)
        ready = createCurrentDatabases(folder);
    if (!ready)
        return false;
    QDir().mkpath(f.dbPath());
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.dat")}, QDir::Files)) {
        QFile::remove(f.dbPath() + name);
        if (!QFile::copy(folder + name, f.dbPath() + name))
            return false;
    }
    return true;
}
