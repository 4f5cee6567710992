/*
 * Gathers what one schema update reports into plain fields a test can look at afterwards. The call
 * connects the updater's two text signals to lists, picks the transfer file, initializes, updates
 * and copies error text and events before the local updater is destroyed. count() then searches
 * the copied events for a code.
 */
#pragma once

#include <schemaupdater/schemaupdater.h>

#include <QObject>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>

// Runs one update and keeps what it said. The transfer file is the given one,
// else one in a folder of the run's own.
struct UpdateRun
{
    QTemporaryDir work;
    QStringList log;
    QStringList splash;
    QString error;
    QList<EventItem> events;
    bool result = false;

    bool operator()(const QString& dbPath, const QString& scriptRoot = QStringLiteral(":/xml"),
                    const QString& transferFile = QString())
    {
        SchemaUpdater updater;
        QObject::connect(&updater, &SchemaUpdater::writeToLog, [this](QString t, CcMsgType) { log << t; });
        QObject::connect(&updater, &SchemaUpdater::logToSplash, [this](QString t) { splash << t; });
        updater.transferData()->setTransferFile(
            transferFile.isEmpty() ? work.filePath(QStringLiteral("data_transfer.xml")) : transferFile);
        // A failed initialize leaves result, error and events as they were; lines logged until
        // then are still in log and splash.
        if (!updater.initialize(dbPath, scriptRoot, dbPath + QStringLiteral("backup")))
            return false;
        result = updater.updateDatabases();
        error = updater.lastTextError();
        events = updater.lastRunEvents();
        return result;
    }

    int count(int code) const
    {
        int n = 0;
        for (const EventItem& e : events)
            n += e.code == code ? 1 : 0;
        return n;
    }
};
