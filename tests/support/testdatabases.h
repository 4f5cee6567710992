#pragma once

// Databases for tests, made by the real schema updater from the embedded
// scripts. Header only: a test that includes it links schemaupdater and
// procwardenresources (DEPENDS schemaupdater procwardenresources).

#include <procwardenresources.h>
#include <schemaupdater/schemaupdater.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>

namespace TestDatabases {

// Runs one update of folder with the scripts of scriptRoot; the transfer file
// lives in a temporary folder of its own.
inline bool runUpdater(const QString& folder, const QString& scriptRoot)
{
    QTemporaryDir work;
    SchemaUpdater updater;
    updater.transferData()->setTransferFile(work.filePath(QStringLiteral("data_transfer.xml")));
    if (!updater.initialize(folder, scriptRoot, folder + QStringLiteral("backup")))
        return false;
    return updater.updateDatabases();
}

// Copies the embedded scripts into scriptFolder + "/xmlUpdate", keeping for
// each database named in versions ("base" -> "1.0.0.5") the scripts up to that
// version; databases not named are left out. Answers false when a version is
// not the target of any script.
inline bool copyScriptsUpTo(const QString& scriptFolder, const QMap<QString, QString>& versions)
{
    initProcwardenResources();
    const QString target = scriptFolder + QStringLiteral("/xmlUpdate");
    if (!QDir().mkpath(target))
        return false;
    QFile::copy(QStringLiteral(":/xml/transfer_regulations.xml"), scriptFolder + QStringLiteral("/transfer_regulations.xml"));
    QMap<QString, bool> reached;
    for (const ScriptFile& script : StepFromFile::listScripts(QStringLiteral(":/xml/xmlUpdate"))) {
        const QString db = QFileInfo(script.db).completeBaseName();
        if (!versions.contains(db))
            continue;
        if (TransferData::compareVersions(script.to, versions.value(db)) > 0)
            continue;
        if (script.to == versions.value(db))
            reached[db] = true;
        const QString name = QFileInfo(script.path).fileName();
        QFile::copy(script.path, target + QLatin1Char('/') + name);
        QFile::setPermissions(target + QLatin1Char('/') + name, QFile::ReadOwner | QFile::WriteOwner);
    }
    return reached.size() == versions.size();
}

// Every version the scripts give a database ("base"), oldest first.
inline QStringList versionsOf(const QString& db)
{
    initProcwardenResources();
    QStringList versions;
    for (const ScriptFile& script : StepFromFile::listScripts(QStringLiteral(":/xml/xmlUpdate")))
        if (QFileInfo(script.db).completeBaseName() == db)
            versions << script.to;
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return TransferData::compareVersions(a, b) < 0; });
    return versions;
}

}

// Creates base.dat, static.dat, advert.dat, command.dat and info.dat at their
// newest versions in folder (created when missing). The events the updater
// records of its own work are removed unless keepUpdaterEvents is set, so that
// a test starts with an empty events table.
inline bool createCurrentDatabases(const QString& folder, bool keepUpdaterEvents = false)
{
    initProcwardenResources();
    if (!TestDatabases::runUpdater(folder, QStringLiteral(":/xml")))
        return false;
    if (keepUpdaterEvents)
        return true;
    const QString name = QStringLiteral("testdatabases_clear_events");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("info.dat")));
        ok = db.open() && QSqlQuery(db).exec(QStringLiteral("DELETE FROM [events]"));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Creates the databases named in versions at those versions, as an old
// installation has them: {{"base", "1.0.0.5"}, {"info", "1.0.0.3"}}.
inline bool createDatabasesAt(const QString& folder, const QMap<QString, QString>& versions)
{
    QTemporaryDir scripts;
    if (!TestDatabases::copyScriptsUpTo(scripts.path(), versions))
        return false;
    return TestDatabases::runUpdater(folder, scripts.path());
}
