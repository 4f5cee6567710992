#pragma once

#include <common/ccmsgtype.h>
#include <schemaupdater/schemaupdater.h>

#include <QObject>
#include <QString>

namespace DatabaseTools {

// The name procwarden holds the schema updater by.
typedef SchemaUpdater DatabaseUpdater;

// A named relay of log lines: every SchemaUpdater forwards its own signals
// to logger("DatabaseUpdater"). Connect either the updater or this relay,
// never both, or every line arrives twice.
class Logger : public QObject
{
    Q_OBJECT
public:
    static Logger* logger(const QString& name);

signals:
    void writeToLog(QString text, CcMsgType type);
    void logToSplash(QString text);

private:
    Logger() = default;
};

}
